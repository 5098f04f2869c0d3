/*
 * Checks how the game picks, compares and applies screen orientations, and how modals and views
 * react around them. The first two tests call pure functions through tables of cases. The others
 * share a fixture with a headless session, where a switch is a task that may need several frames,
 * so they await tasks or step frames before looking at the screen. Switches on one utility queue
 * behind each other, which is why both the order of calls and the elapsed time are checked.
 */
#include "engine/errors.h"
#include "family/orientation/screen_orientation_utility.h"
#include "family/orientation/ui_compatibility_manager.h"
#include "family/orientation/view_supporting_orientation_change.h"
#include "platform/headless/headless_session.h"

#include <gmock/gmock.h>

namespace Family {
namespace {

using namespace Engine;
using enum ScreenOrientation;
using Utility = ScreenOrientationUtility;
using testing::ElementsAre;

TEST(ScreenOrientation, TheFirstUsableOrientationAndWhichOrientationsMatch)
{
    // An empty `first` marks settings that must raise ArgumentException. LandscapeLeft with just
    // the right landscape allowed gives LandscapeRight, because the two share a shape; with just
    // portrait allowed nothing fits, so it throws. AutoRotation names no side itself and needs at
    // least one allowed turn, while PortraitUpsideDown with no turn flag set is returned as it is.
    const struct {
        Utility::ScreenOrientationSettings settings;
        std::optional<ScreenOrientation> first;
    } cases[] = {
        {{.autorotateToLandscapeRight = true, .orientation = LandscapeLeft}, LandscapeRight},
        {{.autorotateToPortrait = true, .orientation = LandscapeLeft}, std::nullopt},
        {{.autorotateToPortraitUpsideDown = true, .orientation = AutoRotation}, PortraitUpsideDown},
        {{.autorotateToLandscapeRight = true, .autorotateToPortrait = true, .orientation = AutoRotation},
         LandscapeRight},
        {{.orientation = AutoRotation}, std::nullopt},
        {{.orientation = PortraitUpsideDown}, PortraitUpsideDown},
    };
    for (const auto& c : cases) {
        if (c.first)
            EXPECT_EQ(Utility::FirstAvailableNonAmbiguousOrientation(c.settings), *c.first);
        else
            EXPECT_THROW(Utility::FirstAvailableNonAmbiguousOrientation(c.settings), ArgumentException);
    }
    EXPECT_TRUE(Utility::ScreenOrientationMatch(Portrait, PortraitUpsideDown));
    EXPECT_TRUE(Utility::ScreenOrientationMatch(LandscapeRight, LandscapeLeft));
    EXPECT_FALSE(Utility::ScreenOrientationMatch(Portrait, LandscapeLeft));
    // Matching compares portrait with portrait and landscape with landscape. AutoRotation and
    // Unknown have neither shape, so they do not match even themselves.
    EXPECT_FALSE(Utility::ScreenOrientationMatch(AutoRotation, AutoRotation));
    EXPECT_FALSE(Utility::ScreenOrientationMatch(Unknown, Unknown));
}

TEST(ScreenOrientation, TellsAPhoneFromATabletByTheDiagonalAndTheShapeOfTheScreen)
{
    // Both size and shape decide. 2000x1500 has a diagonal of 2500 pixels, which at 250 to the
    // inch is 10 inches, a tablet. 1252x626 comes to about 7 inches but is twice as long as it is
    // wide, so it is a phone. 960x720 has the tablet's 4:3 shape, yet 1200 / 200 is just 6 inches.
    // With a density of 0, 2048x1536 is 2560 / 160 = 16 inches, and an empty screen must still get
    // an answer.
    const struct {
        Vector2 size;
        float dpi;
        DeviceType type;
    } cases[] = {
        {{2000, 1500}, 250, DeviceType::Tablet}, // 10 inches, 4:3
        {{1252, 626}, 200, DeviceType::Phone},   // 7 inches, 2:1
        {{960, 720}, 200, DeviceType::Phone},    // 6 inches
        {{1080, 2340}, 450, DeviceType::Phone},  // a phone held upright
        {{2048, 1536}, 264, DeviceType::Tablet}, // a tablet
        {{2048, 1536}, 0, DeviceType::Tablet},   // a screen that tells no density counts 160 to the inch
        {{0, 0}, 0, DeviceType::Phone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utility::GetDeviceType(c.size, c.dpi), c.type) << c.size.x << "x" << c.size.y << " at " << c.dpi;
}

// The session is declared first so that it exists before the utility is built and outlives it.
struct Switches : testing::Test {
    Glimmerax::Platform::HeadlessSession session;
    Utility utility{OrientationSettings{}};
};

TEST_F(Switches, EachSwitchEndsOnceTheScreenHasTurnedAndTheyRunInTheOrderAsked)
{
    // The widths expected below rest on this starting size: 768 once upright, 1024 once turned
    // back.
    ASSERT_EQ(Screen::Size(), (Vector2{1024, 768}));
    std::vector<float> widths;
    // Both switches are asked for before any frame runs, so the second has to wait for the first.
    // Each callback reads the width at the moment its own switch ends; if the two ran together or
    // ended early, the list would not be 768 and then 1024.
    auto portrait = utility.ForcePortrait();
    auto landscape = utility.ForceLandscape();
    portrait.OnDone([&] { widths.push_back(Screen::Size().x); });
    landscape.OnDone([&] { widths.push_back(Screen::Size().x); });
    EXPECT_FALSE(portrait.IsDone());
    session.Await(landscape);
    EXPECT_THAT(widths, ElementsAre(768, 1024));
    // The first two flags are the landscapes and the last two the portraits, as the portrait test
    // below shows from the other side.
    EXPECT_EQ(Screen::Rotations(), (Screen::AllowedRotations{true, true, false, false}));

    // The product's own orientation lets the screen turn to either landscape.
    session.Await(utility.ForcePortrait());
    // The portrait switch just before makes this a real turn; from landscape the check would pass
    // without one.
    session.Await(utility.RestoreProductOrientation());
    EXPECT_EQ(Screen::CurrentOrientation(), LandscapeLeft);
}

TEST_F(Switches, AnUprightScreenAskedForEitherPortraitOnlyWidensItsTurns)
{
    // Starts from the upside-down portrait, so that the later request for portrait finds a screen
    // that already has the right shape.
    session.Await(utility.SetScreenOrientationSettings(
        {.autorotateToPortraitUpsideDown = true, .orientation = PortraitUpsideDown}));
    ASSERT_EQ(Screen::CurrentOrientation(), PortraitUpsideDown);
    // The frame count is taken before the request and compared after it. A switch that matches the
    // current shape must finish inside the call, changing just the allowed turns and leaving the
    // screen upside down.
    const auto frames = Time::FrameCount();
    auto portrait = utility.ForcePortrait();
    ASSERT_TRUE(portrait.IsDone()) << "no frame is waited for";
    EXPECT_EQ(Screen::CurrentOrientation(), PortraitUpsideDown);
    EXPECT_EQ(Screen::Rotations(), (Screen::AllowedRotations{false, false, true, true}));
    EXPECT_EQ(Time::FrameCount(), frames);

    // Allowing any turn keeps what the screen was asked for.
    session.Await(utility.AllowAny());
    EXPECT_EQ(Screen::RequestedOrientation(), PortraitUpsideDown);
    EXPECT_EQ(Screen::Rotations(), (Screen::AllowedRotations{}));
    // Storing takes the requested orientation, which is still the upside-down portrait although
    // any turn is now allowed. It has to run before the stored value is dereferenced.
    utility.StoreOrientation();
    EXPECT_EQ(utility.StoredOrientation()->orientation, PortraitUpsideDown);
}

/// A screen whose sides never change, as a window manager that refuses to turn the window would leave it.
struct StuckScreen : IOrientedScreen {
    Vector2 Size() const override { return {1024, 768}; }
    float Dpi() const override { return 0; }
    ScreenOrientation Current() const override { return LandscapeLeft; }
    ScreenOrientation Requested() const override { return requested; }
    // The request is recorded but `Size` and `Current` stay landscape, so a switch to portrait can
    // end just by running out of time.
    void Request(ScreenOrientation orientation) override { requested = orientation; }
    Screen::AllowedRotations Rotations() const override { return {}; }
    void SetRotations(Screen::AllowedRotations) override {}
    ScreenOrientation requested = AutoRotation;
};

// Three switches are queued on the stuck screen: one that times out, one whose settings name no
// usable orientation, and one more that times out. The last must still run after both.
TEST_F(Switches, AScreenThatNeverTurnsHoldsUpNoLaterSwitchAndAnUnusableRequestFailsAlone)
{
    StuckScreen stuck;
    Utility stuckUtility{OrientationSettings{}, stuck};
    const double started = Time::Now();
    auto portrait = stuckUtility.ForcePortrait();
    auto impossible = stuckUtility.SetScreenOrientationSettings({.orientation = AutoRotation});
    auto upsideDown =
        stuckUtility.SetScreenOrientationSettings({.autorotateToPortrait = true, .orientation = PortraitUpsideDown});
    session.Await(upsideDown, 10);
    EXPECT_TRUE(portrait.IsDone());
    // The two portrait requests each wait out the full limit, one after the other, hence twice the
    // limit. The small allowance below absorbs timing differences, and the second above it leaves
    // the unusable request next to no time of its own.
    EXPECT_GE(Time::Now() - started, 2 * Utility::TurnTimeLimit - 0.1);
    EXPECT_LT(Time::Now() - started, 2 * Utility::TurnTimeLimit + 1);
    // The error stays in the failed switch's own task and appears when its result is read. The
    // switch that timed out counts as done, and the timeout is reported in the log.
    EXPECT_THROW(impossible.Result(), ArgumentException);
    EXPECT_EQ(stuck.requested, PortraitUpsideDown);
    EXPECT_TRUE(session.Logged("did not turn"));
}

/// Counts its runs, and fails them while told to.
struct CountingCommand : Glimmerax::Commands::ICommand {
    Task<> Execute(CancellationToken = {}, Glimmerax::Commands::Progress = {}) override
    {
        // Counted before the failure check, so a run that throws is counted too.
        ++runs;
        if (fails)
            throw InvalidOperationException{"the game cannot quiet its screens"};
        co_return;
    }
    int runs = 0;
    bool fails = false;
};

TEST_F(Switches, TheGameHearsOfTheFirstModalToOpenAndTheLastToClose)
{
    const auto before = std::make_shared<CountingCommand>();
    const auto after = std::make_shared<CountingCommand>();
    UICompatibilityManager modals{before, after};
    // Sources are told apart by address, not value: both integers are 0 and still count as two
    // modals.
    const int first = 0, second = 0;
    session.Await(modals.ShowUIModal(&first));
    // Showing the same source again neither runs the command a second time nor adds a second
    // entry.
    session.Await(modals.ShowUIModal(&first));
    session.Await(modals.ShowUIModal(&second));
    EXPECT_EQ(before->runs, 1);
    EXPECT_THAT(modals.Sources(), ElementsAre(&first, &second));
    // One source is still open after this, so the closing command must wait for the other.
    session.Await(modals.CloseUIModal(&first));
    EXPECT_EQ(after->runs, 0);
    session.Await(modals.CloseUIModal(&second));
    EXPECT_EQ(after->runs, 1);
    // Closing what was never open, with nothing open, still tells the game.
    session.Await(modals.CloseUIModal(&second));
    EXPECT_EQ(after->runs, 2);
    EXPECT_TRUE(session.Logged("<color=#00FF00>Added source: "));

    // When the opening command throws, the error reaches whoever awaits the show, and the source
    // must not stay listed; otherwise the next modal would not count as the first.
    before->fails = true;
    EXPECT_THROW(session.Await(modals.ShowUIModal(&first)), InvalidOperationException);
    EXPECT_THAT(modals.Sources(), testing::IsEmpty());
}

} // namespace
} // namespace Family

namespace Family {
namespace {

/// Counts its layouts.
struct TurningView : ViewSupportingOrientationChange {
    void ChangeOrientation() override { ++layouts; }
    int layouts = 0;
};

TEST_F(Switches, AViewLaysItselfOutWhenItShowsAndWhenItsScreenTurns)
{
    // The view hangs under the persistent root and gets two frames to start before its layouts are
    // counted.
    auto& view = Engine::Scenes().Persistent().Root().CreateChild("View").AddComponent<TurningView>();
    session.StepFrames(2);
    EXPECT_EQ(view.layouts, 0) << "a landscape screen is how the view starts";
    session.Await(utility.ForcePortrait());
    session.StepFrames(1);
    EXPECT_EQ(view.Orientation(), Portrait);
    EXPECT_EQ(view.layouts, 1);
    // Hiding and showing again adds exactly one layout though the screen has not turned, so the
    // count goes from 1 to 2.
    view.SetVisible(false);
    view.SetVisible(true);
    EXPECT_EQ(view.layouts, 2);
    session.Await(utility.ForcePortrait());
    session.StepFrames(2);
    EXPECT_EQ(view.layouts, 2) << "no turn, no new layout";
}

} // namespace
} // namespace Family
