/*
 * Drives the gate that asks a grown-up to tap the button of a named colour and shape. The fixture
 * puts a screen, its view and a controller on one object, and the tests start launches through the
 * controller and tap buttons in the view. A launch is a task: it waits for a delay, shows the
 * screen, and ends with a right tap or a cancellation. Time moves just when the session is
 * stepped, so each check follows a step or a run.
 */
#include "family/gates/parent_gate_view.h"
#include "family/localisation/localization_provider.h"
#include "tests/family/stub_environment.h"

namespace Family::Testing {
namespace {

using namespace Engine;
using testing::HasSubstr;

struct ColourAndShapeGate : StubEnvironment {
    ColourAndShapeGate()
    {
        // The manager is published through a global instance, which the destructor clears so that
        // no later test finds a pointer to a destroyed fixture.
        BrimloFamilyManager::Instance = &manager;
        texts.SetLocale("en");
        manager.localizedText = [this](const std::string& key) { return texts.LocalizeText(key); };
        auto& object = Root().CreateChild("ParentGate");
        screen = &object.AddComponent<ControlScreen>(ParentGateView::Screen);
        view = &object.AddComponent<ParentGateView>(*screen);
        // Set before the first step, so that the view is already hidden when a test launches it.
        view->invisibleOnStart = true;
        controller = &object.AddComponent<ParentGateController>();
        controller->screen = view;
        session.Step();
    }
    ~ColourAndShapeGate() override { BrimloFamilyManager::Instance = nullptr; }

    // With `right` true this returns the button that has both the requested shape and colour; with
    // false, the first that differs in at least one. The request is read from the view on every
    // call, so the answer stays correct if the view asks for something else after a tap.
    const ParentGateButton& Find(bool right) const
    {
        for (const auto& button : view->Buttons()) {
            const bool matches =
                button.Shape() == view->RequestedShape().shape && button.Color() == view->RequestedColor().color;
            if (matches == right)
                return button;
        }
        throw InvalidOperationException{"No such button"};
    }
    std::string Instruction() const { return screen->Find<Engine::Text>("instruction").Value(); }

    Localization::LocalizationProvider texts{"BrimloFamily", nullptr};
    const ControlScreen* screen = nullptr;
    ParentGateView* view = nullptr;
    ParentGateController* controller = nullptr;
};

TEST_F(ColourAndShapeGate, OnlyTheButtonOfTheNamedColourAndShapeLetsTheGrownUpThrough)
{
    auto launch = controller->Launch(manager, std::make_shared<ParentGateScreenLaunchData>(true));
    EXPECT_FALSE(view->Visible()) << "the screen shows only once its delay has passed";
    session.StepFrames(2);
    ASSERT_TRUE(view->Visible());
    EXPECT_THAT(Instruction(), HasSubstr("Tap the <b>"));

    // A wrong tap leaves the launch running and reports the new number of retries, 1 and then 2.
    // The latest event is checked, as other events may come before it.
    for (const char* retries : {"1", "2"}) {
        session.Click(Find(false).Control());
        session.StepFrames(1);
        EXPECT_FALSE(launch.IsDone());
        EXPECT_THAT(analytics->events.back(), HasSubstr(std::string{"Parental Gate Retry retries:="} + retries));
        EXPECT_THAT(analytics->events.back(), HasSubstr("requested_shape=Images/Family/Shapes/"));
    }
    session.Click(Find(true).Control());
    session.StepFrames(1);
    ASSERT_TRUE(launch.IsDone());
    EXPECT_TRUE(launch.Result());
    // Success resets the counter, so the next launch starts again from zero.
    EXPECT_EQ(view->Retries(), 0);
    EXPECT_FALSE(view->Visible());
}

TEST_F(ColourAndShapeGate, ALaunchCancelledBeforeItsDelayNeverShowsTheScreen)
{
    controller->delay = 1;
    const CancellationTokenSource leave;
    auto launch = controller->Launch(manager, std::make_shared<ParentGateScreenLaunchData>(false), leave.Token());
    // Cancelled halfway through the delay of 1, then run to 1.5, past the moment when the screen
    // would have appeared.
    session.RunFor(0.5);
    leave.Cancel();
    session.RunFor(1);
    EXPECT_FALSE(view->Visible());
    ASSERT_TRUE(launch.IsDone());
    EXPECT_TRUE(IsCancellation(launch.Error()));
    EXPECT_FALSE(session.Logged("ParentGateController launched"));
}

TEST_F(ColourAndShapeGate, ASecondLaunchCancelsTheFirstAndIsTheOneThatTheScreenEnds)
{
    controller->delay = 1;
    auto first = controller->Launch(manager, std::make_shared<ParentGateScreenLaunchData>(true));
    session.RunFor(0.5);
    // The second launch starts at 0.5 with its own full delay, so its screen is due at about 1.5;
    // the run of 1.5 below goes on to about 2.
    auto second = controller->Launch(manager, std::make_shared<ParentGateScreenLaunchData>(true));
    session.StepFrames(1);
    ASSERT_TRUE(first.IsDone());
    EXPECT_TRUE(IsCancellation(first.Error()));
    session.RunFor(1.5);
    ASSERT_TRUE(view->Visible());
    // The ending of the cancelled launch must not complete or hide the one that replaced it.
    EXPECT_FALSE(second.IsDone()) << "the first launch's end reaches only the first";
    session.Click(Find(true).Control());
    session.StepFrames(1);
    ASSERT_TRUE(second.IsDone());
    EXPECT_TRUE(second.Result());
}

} // namespace
} // namespace Family::Testing
