#pragma once

#include "game/menus/button_captions.h"
#include "game/menus/title/scenery.h"

namespace Glimmerax::Algebra {

class IAppContextServiceLayer;

/// The looks of the title page: fits its scene to the screen and the host, moves the background, writes the captions.
class ActionFirstPage {
public:
    /// Makes the scene's pictures and buttons.
    static void BuildScenery(Engine::Scene& scene);
    ActionFirstPage(const Engine::Scene& scene, const IAppContextServiceLayer& host, bool showPracticeButton);

    /// False once the action has ended.
    bool Update();
    void DrawCaptions() const;
    void EndAction() { m_ended = true; }

    // A button that is not offered is not running.
    Core::GUITexture& play;
    Core::GUITexture& practice;
    Core::GUITexture& options;
    Core::GUITexture& quit;
    Core::GUITexture& parents;

private:
    /// Only where leaving a program by a button of its own is usual, and no host has a way out.
    bool CanShowQuit() const;
    void LayOutButtons(bool showPracticeButton);
    void MoveSecondPlane();

    const IAppContextServiceLayer& m_host;
    ButtonCaptions m_captions;
    SceneryPlane& m_swirl;
    SceneryPlane& m_rays;
    Engine::SceneObject& m_secondPlane;
    Engine::Vector2 m_secondPlaneHome;
    /// The island drifts by a pixel some eight times a second, seen on the background's beat.
    SceneryBeat m_secondPlaneBeat;
    float m_theta = 0;
    /// As a fraction of the screen.
    float m_radius = 0.01f;
    bool m_ended = false;
};

} // namespace Glimmerax::Algebra
