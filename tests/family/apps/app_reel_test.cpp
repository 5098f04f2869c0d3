/*
 * Steps the app reel and the learn-more drawer by hand with fixed frame times, so that each
 * position and fade can be worked out beforehand. The reel takes drags in screen pixels and places
 * its apps in its own units, and the fixture converts between the two and keeps the clock.
 * Movement begins with a press or a drag, goes on in Step, and ends once no transition runs and no
 * neighbour is held. The reel's index runs on without bound in both directions while the apps
 * repeat beneath it.
 */
#include "family/launchpad/app_reel.h"
#include "family/launchpad/learn_more_drawer.h"
#include "tests/foundation/fixture.h"

namespace Family::Testing {
namespace {

using namespace Glimmerax::Testing;
using Launchpad::LaunchpadAppReel;
using Launchpad::LearnMoreDrawer;

constexpr float Frame = 1.0f / 60;
/// The reel's content is 1000 units wide, as wide as the reel itself, on a screen of 2000 pixels.
constexpr float ReelWidth = 1000;
// Two pixels make one unit, so a mix-up of pixels and units in the reel would show as a distance
// wrong by a factor of two.
constexpr float ScreenPixels = 2000;
// The distance from one app to the next, gap included: the reel rests at minus this times its
// index.
constexpr float AppWidth = ReelWidth + LaunchpadAppReel::SPACING;

// Sets the same id for both platforms, so the tests hold whichever of the two the reel looks at.
std::vector<LaunchpadAppItem> Apps(std::initializer_list<const char*> ids)
{
    std::vector<LaunchpadAppItem> apps;
    for (const char* id : ids) {
        auto& app = apps.emplace_back();
        app.iOSBundleId = app.androidPackageName = id;
    }
    return apps;
}

class AppReel : public FoundationTest {
protected:
    void Start(std::initializer_list<const char*> ids)
    {
        reel.Initalize(Apps(ids), [](const std::string& scheme) { return scheme == "installed"; });
        Step();
    }
    void Step(int frames = 1)
    {
        for (int frame = 0; frame < frames; ++frame) {
            now += Frame;
            reel.Step(Frame, now);
        }
    }
    /// Steps until the reel is at rest again, at most two seconds.
    void Settle()
    {
        // The neighbour counts as movement too, since a reel at rest holds the current app alone.
        // Running into the limit raises no error here; the checks that follow have to notice it.
        for (int frame = 0; frame < 120 && (reel.Transitioning() || reel.Neighbour()); ++frame)
            Step();
    }
    /// A drag of that share of an app's width to the left (negative) or right, over that many seconds.
    void Drag(float share, float seconds)
    {
        const float from = ScreenPixels / 2;
        // Turns the share into pixels: half an app's width, for example, is 0.5 * AppWidth units
        // and therefore AppWidth pixels.
        const float to = from + share * AppWidth * ScreenPixels / ReelWidth;
        reel.OnDragStart(from, now);
        // At least one frame is run, so even a drag shorter than a frame moves the reel before it
        // is released.
        const int frames = std::max(1, static_cast<int>(seconds / Frame));
        for (int frame = 1; frame <= frames; ++frame) {
            reel.OnDrag(from + (to - from) * static_cast<float>(frame) / static_cast<float>(frames));
            Step();
        }
        // The clock has moved on with the frames, so the start and end times tell the reel how
        // quick the drag was.
        reel.OnDragEnd(to, now);
    }
    std::string Closest() const { return reel.GetClosestApp().iOSBundleId; }

    LaunchpadAppReel reel{ReelWidth, ReelWidth, ScreenPixels};
    double now = 0;
};

TEST_F(AppReel, StepsRoundTheAppsForEverEitherWay)
{
    Start({"A", "B", "C"});
    std::vector<std::pair<std::string, int>> forward;
    for (int step = 0; step < 4; ++step) {
        reel.Right();
        Settle();
        forward.emplace_back(Closest(), reel.CurrentIndex());
    }
    // The index does not return to 0 after the last app: with three apps, index 3 is A again and
    // index 4 is B.
    EXPECT_THAT(forward, ElementsAre(std::pair{"B", 1}, std::pair{"C", 2}, std::pair{"A", 3}, std::pair{"B", 4}));
    EXPECT_FLOAT_EQ(reel.ReelX(), -4 * AppWidth);

    LaunchpadAppReel back{ReelWidth, ReelWidth, ScreenPixels};
    // To the left the apps wrap as well, index -1 being the last app, C.
    back.Initalize(Apps({"A", "B", "C"}), nullptr);
    std::vector<std::pair<std::string, int>> backward;
    for (int step = 0; step < 3; ++step) {
        back.Left();
        // Sixty frames are one second, well beyond the 0.3 seconds of a snap, so each press to the
        // left finds the reel at rest and is not ignored.
        for (int frame = 0; frame < 60; ++frame)
            back.Step(Frame, now += Frame);
        backward.emplace_back(back.GetClosestApp().iOSBundleId, back.CurrentIndex());
    }
    EXPECT_THAT(backward, ElementsAre(std::pair{"C", -1}, std::pair{"B", -2}, std::pair{"A", -3}));
}

TEST_F(AppReel, ASnapEasesOutOverAThirdOfASecondAndIgnoresASecondPress)
{
    Start({"A", "B", "C"});
    reel.Right();
    // The first step is taken at once with the frame's time: t = (1/60) / 0.3.
    const float t = Frame / LaunchpadAppReel::TRANSITION_DURATION;
    // With t = 0.0556 the curve t * (2 - t) gives about 0.108, so the reel has gone almost 11 % of
    // the way before any Step.
    EXPECT_FLOAT_EQ(reel.ReelX(), -AppWidth * t * (2 - t));
    reel.Right();
    Settle();
    EXPECT_EQ(reel.CurrentIndex(), 1) << "the second press came while the first snap ran";
    EXPECT_FLOAT_EQ(LaunchpadAppReel::OutQuad(0, 1, 0.5f), 0.75f);
}

TEST_F(AppReel, ASlowDragSnapsBackUnderHalfAnAppAndMovesOnFromHalf)
{
    // A drag to the left is negative and leads to the next app, so -0.6 gives index 1 and 0.6
    // gives -1. Each drag lasts a second, slow enough that only the distance decides.
    const struct {
        float share;
        int index;
    } cases[] = {{-0.4f, 0}, {-0.6f, 1}, {0.4f, 0}, {0.6f, -1}};
    for (const auto& c : cases) {
        LaunchpadAppReel fresh{ReelWidth, ReelWidth, ScreenPixels};
        // Puts an unused reel in the fixture's place, so every case starts at index 0; the clock
        // runs on.
        std::swap(reel, fresh);
        Start({"A", "B", "C"});
        Drag(c.share, 1);
        Settle();
        EXPECT_EQ(reel.CurrentIndex(), c.index) << c.share;
        EXPECT_FLOAT_EQ(reel.ReelX(), -AppWidth * static_cast<float>(c.index)) << c.share;
        EXPECT_EQ(reel.CurrentApp()->Position(), c.index) << c.share;
        EXPECT_EQ(reel.Neighbour(), nullptr) << c.share;
    }
}

TEST_F(AppReel, AReleaseBeforeTheFrameThatMakesTheNeighbourStillComesBackToRest)
{
    for (const float share : {-0.3f, 0.3f}) {
        LaunchpadAppReel fresh{ReelWidth, ReelWidth, ScreenPixels};
        std::swap(reel, fresh);
        Start({"A", "B", "C"});
        const float from = ScreenPixels / 2;
        reel.OnDragStart(from, now);
        const float to = from + share * AppWidth * ScreenPixels / ReelWidth;
        // No Step follows this drag, and the neighbour is made in Step, so the release below meets
        // a moved reel without one.
        reel.OnDrag(to);
        ASSERT_EQ(reel.Neighbour(), nullptr);
        // A second passes without a frame, which makes the release a slow one: 0.3 of an app then
        // snaps back instead of counting as a swipe.
        now += 1;
        reel.OnDragEnd(to, now);
        Settle();
        EXPECT_EQ(reel.CurrentIndex(), 0) << share;
        EXPECT_EQ(Closest(), "A") << share;
        EXPECT_FLOAT_EQ(reel.ReelX(), 0) << share;
        EXPECT_EQ(reel.Neighbour(), nullptr) << share;
    }
}

TEST_F(AppReel, AQuickFlickOfAFewUnitsIsASwipe)
{
    Start({"A", "B", "C"});
    // A twentieth of an app is far below the half that a slow drag needs, so only the short time
    // can carry the reel to the next app.
    Drag(-0.05f, 0.1f);
    Settle();
    EXPECT_EQ(reel.CurrentIndex(), 1);
    EXPECT_EQ(Closest(), "B");
}

TEST_F(AppReel, KeepsOnlyTheNeighbourOnTheSideOfTheMovement)
{
    Start({"A", "B", "C"});
    const float from = ScreenPixels / 2;
    reel.OnDragStart(from, now);
    reel.OnDrag(from - 200);
    Step();
    ASSERT_NE(reel.Neighbour(), nullptr);
    EXPECT_EQ(reel.Neighbour()->App().iOSBundleId, "B");
    // Positions are absolute, so this goes from 100 units left of the start to 100 units right of
    // it. The neighbour on the left must then replace B, and by wrapping round it is C at position
    // -1.
    reel.OnDrag(from + 200);
    Step();
    ASSERT_NE(reel.Neighbour(), nullptr);
    EXPECT_EQ(reel.Neighbour()->App().iOSBundleId, "C");
    EXPECT_EQ(reel.Neighbour()->Position(), -1);
}

TEST_F(AppReel, AOneAppReelHasItsOwnAppAsNeighbourOnBothSides)
{
    Start({"A"});
    reel.Right();
    Step();
    ASSERT_NE(reel.Neighbour(), nullptr);
    EXPECT_EQ(reel.Neighbour()->App().iOSBundleId, "A");
    // The neighbour shows the same app but is an element of its own, as both are on screen at two
    // places during the snap.
    EXPECT_NE(reel.Neighbour(), reel.CurrentApp());
    Settle();
    EXPECT_EQ(reel.CurrentIndex(), 1);
}

TEST_F(AppReel, TheLogoComesWithinOnePercentOfTheMiddleAndGoesBeyondSix)
{
    Start({"A", "B"});
    // Ninety frames are 1.5 seconds, longer than the one second that the logo takes to fade in.
    for (int frame = 0; frame < 90; ++frame)
        Step();
    auto& element = *reel.CurrentApp();
    EXPECT_TRUE(element.LogoShowing());
    EXPECT_FLOAT_EQ(element.Alpha(), 1);
    EXPECT_FLOAT_EQ(element.LogoY(), -85);
    EXPECT_FLOAT_EQ(element.LogoScale(), 1);
    EXPECT_FLOAT_EQ(reel.LaunchButtonAlpha(), 1) << "the logo's fade drives the launch buttons";

    // The order matters, because the two limits leave a band in which the logo keeps its state. On
    // 1000 units they lie at 10 and 60: 30 and 59 keep the logo, 61 hides it, 50 is inside the
    // band and leaves it hidden, and 9 brings it back.
    const struct {
        float units;
        bool showing;
    } cases[] = {{-30, true}, {-59, true}, {-61, false}, {-50, false}, {-9, true}};
    const float from = ScreenPixels / 2;
    reel.OnDragStart(from, now);
    for (const auto& c : cases) {
        reel.OnDrag(from + c.units * ScreenPixels / ReelWidth);
        Step();
        EXPECT_EQ(reel.CurrentApp()->LogoShowing(), c.showing) << c.units;
    }
}

TEST_F(AppReel, ALogoFadesOverASecondAndAHideReversesFromWhereItWas)
{
    LaunchpadAppItem app;
    Launchpad::LaunchpadAppElement element{app, 0, 0, nullptr};
    element.RevealLogo(0);
    element.Step(0.5, 0, ReelWidth);
    // Half of the fade also stands for half of the way: the logo is at -220 + 67.5 = -152.5 and at
    // a scale of 0.625.
    EXPECT_FLOAT_EQ(element.Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(element.LogoY(), -220 + 135 * 0.5f);
    EXPECT_FLOAT_EQ(element.LogoScale(), 0.25f + 0.75f * 0.5f);
    element.HideLogo(0.5);
    // Hiding starts from the alpha of 0.5 and falls at the same rate, so a quarter of a second
    // later 0.25 is left. The offset of 70 units lies beyond the 6 % limit, so the element has no
    // reason to show its logo again.
    element.Step(0.75, 0.07f * ReelWidth, ReelWidth);
    EXPECT_FLOAT_EQ(element.Alpha(), 0.25f);
    element.Step(1.5, 0.07f * ReelWidth, ReelWidth);
    EXPECT_FLOAT_EQ(element.Alpha(), 0);
    EXPECT_FALSE(element.Animating());
}

TEST_F(AppReel, KnowsWhichAppsAreInstalledAndRefusesAnUnknownOne)
{
    auto apps = Apps({"A", "B"});
    // The question is asked with the scheme alone, without "://"; A has no link and so counts as
    // not installed.
    apps[1].deepLink = "installed://";
    reel.Initalize(apps, [](const std::string& scheme) { return scheme == "installed"; });
    EXPECT_FALSE(reel.GetAppState("A"));
    EXPECT_TRUE(reel.GetAppState("B"));
    EXPECT_THROW(reel.GetAppState("Z"), KeyNotFoundException);
    EXPECT_THROW(LaunchpadAppReel(1, 1, 1).Initalize({}, nullptr), ArgumentException);
}

TEST(LearnMoreDrawer, SlidesUpInAThirdOfASecondWhileTheHomeFadesInItsFirstThird)
{
    LearnMoreDrawer drawer;
    int opened = 0;
    // Opening takes its first step at once: 0.03 of 0.3 seconds is t = 0.1. The home fades over
    // the first third of the time, leaving 1 - 0.333 = 0.667, and the position is 100 * 0.2 * 0.2
    // = 4.
    drawer.Open(0.03f, [&] { ++opened; });
    EXPECT_TRUE(drawer.MenuActive());
    EXPECT_FALSE(drawer.HomeInteractable());
    EXPECT_NEAR(drawer.HomeAlpha(), 1 - 0.1f / 0.3f, 1e-5);
    EXPECT_NEAR(drawer.LearnMoreButtonAlpha(), 0.1f, 1e-5);
    EXPECT_NEAR(drawer.Position(), 200 / 2.0f * 0.2f * 0.2f, 1e-4);
    drawer.OnScrolled(0, 1, 0.03f);
    EXPECT_TRUE(drawer.Animating()) << "scrolling while it opens does nothing";
    drawer.Step(0.03f);
    // Three steps make 0.09 seconds, t = 0.3, where the home is just fully faded while the drawer
    // is still on its way.
    drawer.Step(0.03f);
    EXPECT_NEAR(drawer.HomeAlpha(), 0, 1e-5);
    for (int frame = 0; frame < 10; ++frame)
        drawer.Step(0.03f);
    // Ten more steps run past the end of the opening, and the callback must still have come only
    // once.
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(drawer.AnimationFinished());
    EXPECT_TRUE(drawer.VerticalScrolling());
    EXPECT_FLOAT_EQ(drawer.Position(), LearnMoreDrawer::OpenPosition);

    drawer.OnScrolled(150, 0.5f, 0.03f);
    EXPECT_FALSE(drawer.Animating()) << "reading further down keeps it open";
    // Scrolling back up to 40 closes the drawer. It leaves from 40 and not from the open position,
    // running the curve backwards: after the first step t is 0.9, which gives 40 * 0.98 = 39.2.
    drawer.OnScrolled(40, 0.9f, 0.03f);
    ASSERT_TRUE(drawer.Animating());
    EXPECT_FALSE(drawer.VerticalScrolling());
    EXPECT_NEAR(drawer.Position(), LearnMoreDrawer::InOutQuad(0, 40, 0.9f), 1e-4);
    for (int frame = 0; frame < 10; ++frame)
        drawer.Step(0.03f);
    EXPECT_FALSE(drawer.MenuActive());
    EXPECT_TRUE(drawer.HomeInteractable());
    EXPECT_FLOAT_EQ(drawer.HomeAlpha(), 1);
    EXPECT_FLOAT_EQ(LearnMoreDrawer::InOutQuad(0, 200, 0.75f), 175);
}

} // namespace
} // namespace Family::Testing
