/*
 * Opens each overlay from its button in the gallery and ends the session 0.3 seconds later, in the
 * middle of the overlay's run.
 */
#include "app/development/overlays_scene.h"
#include "platform/headless/headless_session.h"

#include <gmock/gmock.h>

namespace Glimmerax::App {
namespace {

using namespace Engine;

TEST(OverlaysScene, TheProgramCanQuitInTheMiddleOfEachOverlay)
{
    for (const char* button : {"accountChoice", "accountProgress", "familyAlert", "familyDestructive", "spinner",
                               "reader", "fade", "clouds", "wall"}) {
        // Made anew for each button: its destruction at the end of the round is the quit.
        Platform::HeadlessSession session;
        Scenes().Define(OverlaysSceneDefinition());
        session.Await(Scenes().Load({"DevOverlays"}));
        session.StepFrames(2);
        // Taken before the click, so that a differing picture proves that the overlay has
        // appeared.
        const std::string before = session.GetRuntime().platform.Display().CapturePng();

        session.Click(Scenes().FindObject("Gallery")->GetComponent<ControlScreen>()->Find(button));
        session.RunFor(0.3);
        EXPECT_TRUE(session.GetRuntime().platform.Display().CapturePng() != before) << button;
        EXPECT_THAT(session.Problems(), testing::IsEmpty()) << button;
    }
}

} // namespace
} // namespace Glimmerax::App
