#pragma once

#include "engine/ui/controls.h"
#include "foundation/transitions/transitioner.h"
#include "foundation/transitions/wall_camera.h"
#include "foundation/views/animation_curve.h"

namespace Glimmerax::Transitions::TumbixWall {

/// Covers the screen with number creatures. From left to right, one rises and one drops until they meet; each is as
/// many blocks tall as its value, and every pair makes ten.
class TumbixTransitioner : public MonoTransitioner {
public:
    /// Builds a new wall. Neither half can be cancelled.
    Engine::Task<> Intro(Engine::CancellationToken = {}) override { return StartRoutine(StartFadeIn()); }
    Engine::Task<> Outro(Engine::CancellationToken = {}) override { return StartRoutine(StartFadeOut()); }

    /// The sound of the creatures meeting, for an animation of the wall to play.
    void PlaySound() const;

    WallCamera cam;
    Views::AnimationCurve introEase = Views::EaseInOut;
    Views::AnimationCurve outroEase = Views::EaseInOut;
    const Engine::Sound* tumbixTogetherSound = nullptr;
    float tumbixTogetherSoundVolume = 0.1f;
    /// Shown from the start of the intro to the end of the outro, to keep input from what the wall hides.
    std::optional<Engine::Control> shield;

private:
    struct Pair {
        int lowerValue;
        /// From 0, with both off the screen, to 1, where they meet.
        float shown = 0;
    };
    enum class Direction { In, Out };

    void OnGUI() override;
    void DrawCreature(int value, Engine::Vector2 base) const;
    void CreateList();
    Engine::Routine StartFadeIn();
    Engine::Routine StartFadeOut();
    Engine::Routine MoveAll(Direction direction);
    Engine::Routine ColumnAnimation(std::size_t column, Direction direction);

    std::vector<Pair> m_pairs;
};

} // namespace Glimmerax::Transitions::TumbixWall
