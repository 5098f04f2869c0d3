/*
 * Covers the screen with a black picture whose opacity follows the time since the last fade began.
 * FadeOut and FadeIn just restart that clock, and a loaded scene starts a fade-in or lifts the
 * black at once. OnGUI works out the progress, draws the cover and records when the fade is
 * complete.
 */
#include "game/menus/fade_in_out_transitioner.h"

#include "engine/canvas/canvas.h"
#include "engine/scenes/scene_manager.h"
#include "engine/screen.h"
#include "engine/time.h"

namespace Glimmerax::Algebra {

using namespace Engine;

namespace {

constexpr double FadeOutSeconds = 0.5;
constexpr double FadeInSeconds = 1;

/// A scene that shows nothing, such as the profile context, would flash black, since a fade-in starts from there.
bool FadesIn(const SceneDefinition& scene)
{
    return scene.hasLayout && scene.fadesIn;
}

} // namespace

FadeInOutTransitioner& FadeInOutTransitioner::Create()
{
    return Scenes().Persistent().CreateObject("FaderGO").AddComponent<FadeInOutTransitioner>();
}

void FadeInOutTransitioner::OnEnable()
{
    m_sceneLoaded = Scenes().sceneLoaded.Subscribe([this](const Scene& scene, LoadSceneMode) {
        const auto& definition = scene.Definition();
        // A scene without a layout matches neither branch, so the fade stays as it was and a black
        // screen remains black.
        if (FadesIn(definition))
            FadeIn();
        else if (definition.hasLayout)
            Uncover();
    });
}

void FadeInOutTransitioner::Restart(Direction direction)
{
    m_direction = direction;
    m_startTime = Time::Now();
    // Cleared at once, so that nobody who asks before the next drawing takes the previous fade's
    // end for this one's.
    m_fadeCompleted = false;
}

void FadeInOutTransitioner::Uncover()
{
    m_direction = Direction::In;
    // Dating the start a whole fade-in back makes OnGUI find it finished, with an opacity of 0.
    m_startTime = Time::Now() - FadeInSeconds;
    m_fadeCompleted = true;
}

void FadeInOutTransitioner::OnGUI()
{
    const bool fadingIn = m_direction == Direction::In;
    const double elapsed = Time::Now() - m_startTime;
    // After 0.25 seconds a fade-out is half done and has opacity 0.5, while a fade-in is a quarter
    // done and has 0.75. The clamp ends at exactly 1, so the comparison below is reliable.
    const auto done = static_cast<float>(std::clamp(elapsed / (fadingIn ? FadeInSeconds : FadeOutSeconds), 0., 1.));
    m_fadeCompleted = done == 1;

    const float alpha = fadingIn ? 1 - done : done;
    if (alpha == 0)
        return;
    Canvas::State().layer = Layer::Cover;
    Canvas::State().tint = White.WithAlpha(alpha);
    Canvas::DrawPicture(Screen::Bounds(), Resources::LoadPicture("Images/Fx/black64"));
}

} // namespace Glimmerax::Algebra
