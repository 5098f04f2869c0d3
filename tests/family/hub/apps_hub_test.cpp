/*
 * Covers the apps hub from its single moving parts to the loaded page. Islands, clouds and stars
 * are plain objects stepped with chosen numbers, so their results can be worked out by hand. The
 * page tests load the hub's scene into the stub environment, tap islands in the carousel, and read
 * the view's closest index and the values of the carousel's entries. A tap has two meanings,
 * depending on whether its island is already in the middle.
 */
#include "family/hub/apps_hub.h"
#include "family/hub/hub_decoration.h"
#include "family/localisation/localization_provider.h"
#include "tests/family/stub_environment.h"

namespace Family::Testing {
namespace {

using namespace Hub;

TEST(HubIslands, TiltAndLetTheirLogoAndPlayButtonShrinkAndSinkAwayFromTheMiddle)
{
    const RadialCarouselItem island;
    // x counts places from the middle, to the right positive. On a canvas of 1024 each place turns
    // the island by -1.3 and lowers the logo by 200, while logo and button lose half their size.
    // At x = 3 the sizes stay at 0 instead of going negative, but turn and drop go on to -3.9 and
    // 600.
    const struct {
        float x;
        float rotation;
        float logo;
        float play;
        float drop;
    } cases[] = {
        {0, 0, 1, 1, 0},       {1, -1.3f, 0.5f, 0.5f, 200}, {-1, 1.3f, 0.5f, 0.5f, 200},
        {2, -2.6f, 0, 0, 400}, {3, -3.9f, 0, 0, 600},
    };
    for (const auto& c : cases) {
        const auto pose = island.Step(c.x, 1024, 1024);
        EXPECT_FLOAT_EQ(pose.rotation, c.rotation) << c.x;
        EXPECT_FLOAT_EQ(pose.logoScale, c.logo) << c.x;
        EXPECT_FLOAT_EQ(pose.playButtonScale, c.play) << c.x;
        EXPECT_FLOAT_EQ(pose.logoDrop, c.drop) << c.x;
    }
    EXPECT_FLOAT_EQ(island.Step(1, 1024, 2048).rotation, -1.8f) << "a wider canvas turns the planet more";
}

TEST(HubClouds, DriftAgainstTheScrollingAndComeRound)
{
    // The numbers make the steps easy to follow. One second of idling moves the cloud by -10;
    // scrolling at 500 adds 500 * 0.02 = 10 and cancels that. Ten more seconds lead to -110, past
    // -100, so the cloud comes in at 100. Scrolling at 10000 would add 190 and is held at 100.
    LinearCloud cloud{.offscreenX = 100, .idleMovementSpeed = 10, .scrollVelocityRatio = 0.02f, .x = 0};
    cloud.Step(1, 0);
    EXPECT_FLOAT_EQ(cloud.x, -10);
    cloud.Step(1, 500);
    EXPECT_FLOAT_EQ(cloud.x, -10) << "a swipe to the right holds it";
    cloud.Step(10, 0);
    EXPECT_FLOAT_EQ(cloud.x, 100) << "past the left edge it comes in on the right";
    cloud.Step(1, 10000);
    EXPECT_FLOAT_EQ(cloud.x, 100) << "and never beyond";

    RadialCloud circling;
    circling.angle = 350;
    circling.Step(0.5f, 0);
    // a = -10, t = -9.5, then half-way back: -9.75.
    EXPECT_FLOAT_EQ(circling.angle, -9.75f);
    // The other edge: a step past 18 degrees brings the cloud in again at -18.
    circling.angle = 17.9f;
    circling.Step(0.1f, -100);
    EXPECT_FLOAT_EQ(circling.angle, -18);
}

TEST(HubStars, TwinkleTowardsTheirTargetWithoutOvershooting)
{
    // At 0.1 per second, 0.2 seconds raise the alpha to 0.52; a full second would reach 0.62 and
    // stops at the target of 0.55. With the target at 0 it falls by the same rate to 0.45. The
    // next twinkle is 10 seconds off, so the star picks no new target meanwhile.
    SmallStar star{.alpha = 0.5f, .targetAlpha = 0.55f, .incrementSpeed = 0.1f, .untilNextTwinkle = 10};
    star.Step(0.2f);
    EXPECT_FLOAT_EQ(star.alpha, 0.52f);
    star.Step(1);
    EXPECT_FLOAT_EQ(star.alpha, 0.55f);
    star.targetAlpha = 0;
    star.Step(1);
    EXPECT_FLOAT_EQ(star.alpha, 0.45f);
}

class AppsHub : public StubEnvironment {
protected:
    AppsHub()
    {
        BrimloFamilyManager::Instance = &manager;
        texts.SetLocale("en");
        manager.localizedText = [this](const std::string& key) { return texts.LocalizeText(key); };
        // The instance and the texts are in place before the scene loads, because the view is
        // created by that load and can use them from its start.
        Scenes().Define(AppsHubDefinition());
        session.Await(Scenes().Load({"BrimloFamilyAppsHub"}));
        session.RunFor(1);
        view = Scenes().FindObject("AppsHub")->GetComponent<BrimloFamilyAppsHubView>();
    }
    ~AppsHub() override { BrimloFamilyManager::Instance = nullptr; }

    // Looks the carousel up anew on each call, so a test reads the present entries and not those
    // from before a tap.
    Engine::List Carousel() const
    {
        return Scenes().FindObject("AppsHub")->GetComponent<ControlScreen>()->Find(
            BrimloFamilyAppsHubView::CarouselPart);
    }

    Localization::LocalizationProvider texts{"BrimloFamily", nullptr};
    BrimloFamilyAppsHubView* view = nullptr;
};

TEST(HubOrder, PutsTheRunningAppFirstAndKeepsTheOthersInTheirOrder)
{
    Glimmerax::Platform::HeadlessSession session;
    std::vector<LaunchpadAppItem> items(4);
    const char* ids[] = {"org.glimmerax.pathways", "org.glimmerax.letters", "org.glimmerax.algebra", "org.other"};
    for (int index = 0; index < 4; ++index)
        items[static_cast<std::size_t>(index)].iOSBundleId = ids[index];
    std::vector<std::string> sorted;
    for (const auto& item : BrimloFamilyAppsHubView::SortItemsToStartWithCurrentApp(items))
        sorted.push_back(item.iOSBundleId);
    EXPECT_THAT(sorted,
                ElementsAre("org.glimmerax.algebra", "org.glimmerax.pathways", "org.glimmerax.letters", "org.other"));
    // Removes the running app, which stood at index 2. With nothing to bring forward, the list
    // must keep its order.
    items.erase(items.begin() + 2);
    EXPECT_EQ(BrimloFamilyAppsHubView::SortItemsToStartWithCurrentApp(items).front().iOSBundleId,
              "org.glimmerax.pathways");
}

TEST_F(AppsHub, ATapOffTheMiddleBringsTheIslandThereAndATapOnThisAppGoesBackToTheGame)
{
    ASSERT_EQ(view->Items().size(), 4u);
    EXPECT_EQ(view->Items().front().iOSBundleId, "org.glimmerax.algebra");
    EXPECT_EQ(view->ClosestIndex(), 0);
    EXPECT_THAT(analytics->events, ElementsAre("Reach AppsHub"));
    EXPECT_EQ(Carousel().At(1).Entry().GetText("included"), "Tap to install");
    EXPECT_EQ(Carousel().At(0).Entry().GetText("included"), "");
    EXPECT_NEAR(Carousel().At(0).Entry().GetNumber("logoScale"), 1, 1e-6);
    EXPECT_NEAR(Carousel().At(1).Entry().GetNumber("logoScale"), 0, 1e-6);

    // Index 2 is not in the middle, so this tap only scrolls; the second of run time lets the
    // carousel arrive before the index is read.
    view->OnLinearCarouselItemClicked(2);
    session.RunFor(1);
    EXPECT_EQ(view->ClosestIndex(), 2);
    EXPECT_NEAR(Carousel().At(2).Entry().GetNumber("logoScale"), 1, 1e-6);
    EXPECT_THAT(session.device.openedUrls, IsEmpty()) << "the first tap only brings it to the middle";

    int closed = 0;
    // The subscription is held in a variable for the rest of the test, and it is made before both
    // taps, so the final count of 1 shows that only the second one closed the hub.
    const auto listening = view->OnClose().Subscribe([&] { ++closed; });
    view->OnLinearCarouselItemClicked(0);
    session.RunFor(1);
    EXPECT_EQ(view->ClosestIndex(), 0);
    view->OnLinearCarouselItemClicked(0);
    EXPECT_EQ(closed, 1);
}

} // namespace
} // namespace Family::Testing
