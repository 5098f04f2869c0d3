/*
 * Maps the path that settings name to a function that builds the transition on an empty object.
 * Each function adds a screen, finds the parts it needs there, and returns the component that
 * plays intro and outro. The paths of the transitions and those of their screens are separate sets
 * of names.
 */
#include "foundation/transitions/transition_templates.h"

#include "foundation/transitions/screen_transitioners.h"
#include "foundation/transitions/tumbix_transitioner.h"
#include "foundation/views/canvas_group_view_animator.h"

namespace Glimmerax::Transitions::TransitionTemplates {

using namespace Engine;

namespace {

// The builders and Contracts share these names. A part that a builder starts to use has to be
// listed in Contracts as well.
constexpr std::string_view FadeScreen = "Screens/Transitions/Fade";
constexpr std::string_view CloudsScreen = "Screens/Transitions/Clouds";
constexpr std::string_view ShieldScreen = "Screens/Transitions/Shield";
constexpr ScreenPart<Control> VeilPart{"veil"};
constexpr ScreenPart<Yarv::ViewSystem::Animator> AnimatorPart{"animator"};
constexpr ScreenPart<Control> ShieldPart{"shield"};

MonoTransitioner& MakeFade(SceneObject& object)
{
    // The fade starts a frame late, and must still be over when the transitioner stops waiting.
    constexpr float FadeSeconds = 0.25f;
    // ViewTransitioner waits 0.3 seconds by default, which leaves 0.05 seconds for the late start
    // of a fade of 0.25.
    const Control veil = object.AddComponent<ControlScreen>(FadeScreen).Find(VeilPart);
    object.AddComponent<Views::Spinners::CanvasGroupViewAnimator>(veil, veil).duration = FadeSeconds;
    auto& view = object.AddComponent<Yarv::ViewSystem::View>();
    // The view starts hidden, so that the intro has a change to show.
    view.Initialize(false);
    return object.AddComponent<ViewTransitioner>(view);
}

MonoTransitioner& MakeClouds(SceneObject& object)
{
    const auto& screen = object.AddComponent<ControlScreen>(CloudsScreen);
    // The intro closes the clouds and the outro opens them, so "closed" has to be the first of the
    // two triggers.
    return object.AddComponent<AnimatorTransitioner>(screen.Find(AnimatorPart), "closed", "open");
}

MonoTransitioner& MakeWall(SceneObject& object)
{
    auto& wall = object.AddComponent<TumbixWall::TumbixTransitioner>();
    wall.shield = object.AddComponent<ControlScreen>(ShieldScreen).Find(ShieldPart);
    wall.tumbixTogetherSound = Resources::LoadSound("Sons/SndEff_WallTogether");
    return wall;
}

} // namespace

std::vector<ScreenContract> Contracts()
{
    return {{FadeScreen, {VeilPart}}, {CloudsScreen, {AnimatorPart}}, {ShieldScreen, {ShieldPart}}};
}

TransitionerTemplate Find(std::string_view resourcePath)
{
    if (resourcePath == Fade)
        return MakeFade;
    if (resourcePath == Clouds)
        return MakeClouds;
    if (resourcePath == Wall)
        return MakeWall;
    // SceneTransitioner turns this empty function into an ArgumentException.
    return {};
}

} // namespace Glimmerax::Transitions::TransitionTemplates
