/*
 * Checks the small helpers of the family screens by value: text, lists, avatars, app links, ages,
 * scrolling, layout and clouds. Tables put each input beside its expected result, while the moving
 * parts are stepped by hand and their position read back. Tests of code that works with the
 * running engine, such as its log or clock, open a HeadlessSession first.
 */
#include "engine/resources.h"
#include "family/apps/launchpad_app_item.h"
#include "family/menus/family_menus.h"
#include "family/profiles/profile_extensions.h"
#include "family/screens/avatars.h"
#include "family/screens/settings_page.h"
#include "family/screens/small_utilities.h"
#include "platform/headless/headless_session.h"

#include <gmock/gmock.h>

namespace Family {
namespace {

using namespace std::chrono;
namespace Extensions = Runtime::ProfileExtensions;
namespace Platform = Glimmerax::Platform;

// The limit counts code points, not bytes: three umlauts take six bytes and an emoji four, yet
// limits of 3 and 1 keep them whole. The ellipsis comes on top of the limit, so a cut text shows
// max + 1 characters.
TEST(Truncate, CutsLongTextsAfterWholeCharactersAndLeavesShortOnes)
{
    const struct {
        const char* text;
        int max;
        const char* shown;
    } cases[] = {{"abcdef", 3, "abc\u2026"},
                 {"abc", 3, "abc"},
                 {"Maximilianfritz", 15, "Maximilianfritz"},
                 {"Maximilianfritzi", 15, "Maximilianfritz\u2026"},
                 {"\u00c4\u00d6\u00dc\u00e4\u00f6", 3, "\u00c4\u00d6\u00dc\u2026"},
                 {"\U0001F600\U0001F601", 1, "\U0001F600\u2026"},
                 {"", 0, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(StringExtensions::Truncate(c.text, c.max), c.shown) << c.text;
}

TEST(Shuffle, KeepsTheElementsAndDrawsNothingForShortLists)
{
    Platform::HeadlessSession session;
    std::vector<int> many{1, 2, 3, 4, 5, 6, 7, 8};
    ListExtensions::Shuffle(many);
    EXPECT_THAT(many, testing::UnorderedElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
    // Lists of no or one element have a single order, so these can be compared exactly.
    for (std::vector<int> few : {std::vector<int>{}, std::vector<int>{7}}) {
        const auto before = few;
        ListExtensions::Shuffle(few);
        EXPECT_EQ(few, before);
    }
}

TEST(Avatars, TheCatalogueKeepsItsIdsAsSpeltAndFallsBackOnTheDefault)
{
    const auto store = AvatarStore::Family();
    std::vector<std::string> ids;
    for (const auto& bundle : store.Avatars())
        ids.push_back(bundle.Key());
    // The order matters too, as the animation numbers below follow it: Crab is fifth and has 5,
    // turkey tenth and has 10. Astronaut, the eleventh, has its own picture but 0, like an unknown
    // id.
    EXPECT_THAT(ids, testing::ElementsAre("chicken", "pumpkin", "sheep", "reindeer", "Crab", "moose", "robot", "panda",
                                          "pizza", "turkey", "astronaut"));
    const struct {
        std::optional<std::string> id;
        const char* sprite;
        int animation;
    } cases[] = {{"Crab", "Images/Family/Avatars/Crab", 5},           {"crab", "Images/Family/Avatars/default", 0},
                 {"chicken", "Images/Family/Avatars/chicken", 1},     {"turkey", "Images/Family/Avatars/turkey", 10},
                 {"astronaut", "Images/Family/Avatars/astronaut", 0}, {"", "Images/Family/Avatars/default", 0},
                 {std::nullopt, "Images/Family/Avatars/default", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(store.GetSprite(c.id), c.sprite) << c.id.value_or("none");
        EXPECT_EQ(GetIndexFromEmote(c.id.value_or("")), c.animation) << c.id.value_or("none");
    }
}

TEST(Avatars, IdleInTheirOwnRhythm)
{
    const AvatarContentBundle panda{"panda", "Images/Family/Avatars/panda"};
    AvatarIdleAnimation first{0};
    AvatarIdleAnimation other{8};
    std::vector<std::string> seen;
    int apart = 0;
    for (int frame = 0; frame < 600; ++frame) {
        first.Step(1.0f / 60);
        other.Step(1.0f / 60);
        apart += first.InPose() != other.InPose();
        // A sprite is noted only when it differs from the last one noted, so seen counts changes
        // of pose over 600 / 60 = 10 seconds, not frames.
        if (seen.empty() || seen.back() != first.Sprite(panda))
            seen.push_back(first.Sprite(panda));
    }
    EXPECT_GE(seen.size(), 6u) << "ten seconds hold several poses";
    EXPECT_THAT(seen, testing::Contains("Images/Family/Avatars/panda_idle"));
    EXPECT_GT(apart, 0);
}

TEST(AppItem, LinksAndTheInstalledCheckFollowTheLinksSchemeOffAndroid)
{
    Platform::HeadlessSession session;
    AppItem item{.iOSBundleId = "com.example.maths", .androidPackageName = "com.example.maths.android"};
    // Without a link of its own the item builds one from the iOS bundle id. Once a link is set,
    // the installed check compares what stands before "://".
    EXPECT_EQ(item.DeepLink(), "com.example.maths://");
    EXPECT_EQ(item.AppInstalledComparisonString(), "com.example.maths");
    item.SetDeepLink("brimlo-maths://open");
    EXPECT_EQ(item.DeepLink(), "brimlo-maths://open");
    EXPECT_EQ(item.AppInstalledComparisonString(), "brimlo-maths");
}

TEST(AppItem, AnAppWhosePictureIsMissingStaysInTheListAndTheLogNamesThePicture)
{
    Platform::HeadlessSession session;
    auto list = Glimmerax::Engine::ParseJson(*Glimmerax::Engine::Resources::LoadText("BrimloFamily/Apps"));
    list["apps"][1]["island"] = "Images/Family/Apps/NoSuchIsland";
    const auto apps = LaunchpadApps::FromJson(list);
    EXPECT_EQ(apps.size(), list["apps"].size());
    EXPECT_TRUE(session.Logged("The app list's island of org.glimmerax.pathways is missing: "
                               "Images/Family/Apps/NoSuchIsland"));
    EXPECT_EQ(session.Problems().size(), 1U) << "the shipped pictures are all there";
}

TEST(UnixTimestamps, CutTheFractionOfAMillisecond)
{
    const sys_time<microseconds> moment = sys_days{year{2026} / 3 / 1} + microseconds{1999};
    EXPECT_EQ(DateTimeExtensions::ToUnixTimestampMilliseconds(moment), 1772323200001);
    // The cut goes towards zero: -1.5 milliseconds give -1, where rounding down would give -2.
    EXPECT_EQ(DateTimeExtensions::ToUnixTimestampMilliseconds(sys_time<microseconds>{microseconds{-1500}}), -1);
}

TEST(ChildsAge, CountsWholeYearsOfDaysAndClampsADayThatTheMonthLacks)
{
    Platform::HeadlessSession session;
    session.clock.startedAt = sys_days{year{2026} / 3 / 10};
    // Months count from zero, so {2025, 2, 10} is 10 March, a year ago to the day, and the 11th
    // falls short of it. {2019, 1, 30} would be 30 February and is taken as the 28th. A list
    // without all three parts gives 0.
    const struct {
        std::vector<int> birthday;
        int age;
    } cases[] = {{{2025, 2, 10}, 1}, {{2025, 2, 11}, 0},  {{2019, 1, 30}, 7},
                 {{2019, 1, 31}, 7}, {{2027, 2, 10}, -1}, {{}, 0},
                 {{2019, 1}, 0}};
    for (const auto& c : cases) {
        Brimlo::Profiles::Profile child{"id", "Ann"};
        Extensions::SetBirthday(child, c.birthday);
        EXPECT_EQ(Extensions::GetAge(child), c.age) << testing::PrintToString(c.birthday);
    }
    Brimlo::Profiles::Profile child{"id", "Ann"};
    Extensions::SetAge(child, 7);
    EXPECT_EQ(Extensions::GetBirthday(child), (std::vector<int>{2019, 2, 10}));
    EXPECT_EQ(Extensions::GetAge(child), 7);
}

TEST(ChildsAge, BornOnTheTwentyNinthOfFebruaryGetsTheMonthsLastDayInOtherYears)
{
    Platform::HeadlessSession session;
    session.clock.startedAt = sys_days{year{2028} / 2 / 29};
    Brimlo::Profiles::Profile child{"id", "Ann"};
    Extensions::SetAge(child, 1);
    // 2027 has no 29 February, so the day drops to 28; month 1 is February.
    EXPECT_EQ(Extensions::GetBirthday(child), (std::vector<int>{2027, 1, 28}));
}

TEST(InfiniteScroll, AddsEnoughCopiesOnEachSideAndWrapsWithinOneCycle)
{
    // A cell of 100 and its gap of 20 make 120, so three cells are a cycle of 360. Covering 700
    // takes six cells (700 / 120 is 5.8), and the strip starts six to the left, at -720.
    InfiniteScroll strip{100, 20, 3, 700, 5};
    EXPECT_THAT(strip.CopiesBefore(), testing::ElementsAre(0, 1, 2, 0, 1, 2));
    EXPECT_THAT(strip.CopiesAfter(), testing::ElementsAre(0, 1, 2, 0, 1, 2));
    EXPECT_EQ(strip.X(), -720);
    EXPECT_EQ(strip.CycleWidth(), 360);
    // A step goes 5 to the left: 8 becomes 3, right of zero, and is set back a cycle to -357. From
    // -358 it reaches -363 and comes forward to -3.
    strip.SetX(8);
    strip.Step();
    EXPECT_EQ(strip.X(), -357);
    strip.SetX(-358);
    strip.Step();
    EXPECT_EQ(strip.X(), -3);
    // A finger's fling crosses cycles either way and still lands inside one.
    strip.Move(1000);
    // -3 + 1000 = 997, less three cycles, is -83; a single wrap would leave 637.
    EXPECT_EQ(strip.X(), -83);
    strip.Move(-1000);
    EXPECT_EQ(strip.X(), -3);
    InfiniteScroll empty{100, 20, 3, std::numeric_limits<float>::infinity(), 5};
    EXPECT_TRUE(empty.CopiesBefore().empty());
}

TEST(InfiniteScroll, WithoutLanguagesItMakesNoCopiesAndStandsStill)
{
    InfiniteScroll none{100, 20, 0, 700, 5};
    EXPECT_TRUE(none.CopiesBefore().empty());
    EXPECT_TRUE(none.CopiesAfter().empty());
    none.Step();
    none.Move(1000);
    EXPECT_EQ(none.X(), 0);
}

TEST(LayoutHelpers, AFitterWaitsForAWholeParentAndScalesOncePerEnabling)
{
    LayoutHelpers::ParentFitter fitter{400, 200};
    EXPECT_EQ(fitter.Step(800, 800), std::nullopt) << "not yet enabled";
    fitter.Enable();
    EXPECT_EQ(fitter.Step(0, 100), std::nullopt);
    // The smaller ratio wins so that both sides fit: 800 / 400 is 2, but 300 / 200 is 1.5. This
    // uses up the enabling, which the parent without width did not.
    EXPECT_EQ(fitter.Step(800, 300), 1.5f);
    EXPECT_EQ(fitter.Step(1600, 1600), std::nullopt);
    fitter.Enable();
    EXPECT_EQ(fitter.Step(1600, 1600), 4);
}

TEST(LayoutHelpers, PaddingKeepsContentWithinItsMaximumAndInsetsStayInsideTheSafeArea)
{
    // Half of the excess is 2.5 and goes up to 3; 2 on both sides would leave 101.
    EXPECT_EQ(LayoutHelpers::MaxSizePadding(105, 100), 3);
    EXPECT_EQ(LayoutHelpers::MaxSizePadding(100, 100), 0);
    EXPECT_EQ(LayoutHelpers::MaxSizePadding(60, 100), 0);
    // A bar anchored along the top of a 200 high screen wants 44 above it and 34 below.
    EXPECT_EQ(LayoutHelpers::SafeAreaInsets(44, 34, 0.875f, 1, 200), (LayoutHelpers::VerticalInsets{44, 0}));
    // This area ends 0.125 * 200 = 25 below the top, so only 44 - 25 = 19 is still needed there,
    // while its lower edge needs all 34.
    EXPECT_EQ(LayoutHelpers::SafeAreaInsets(44, 34, 0, 0.875f, 200), (LayoutHelpers::VerticalInsets{19, 34}));
}

TEST(FloatingCloud, DriftsEitherWayAndStartsAgainOnceItHasCrossed)
{
    FloatingCloud left{-100, 375, 200};
    left.Step(2);
    EXPECT_EQ(left.X(), -200);
    // -200 - 380 = -580 is past the 375 of the screen plus the cloud's own 200, so it starts again
    // at 0.
    left.Step(3.8f);
    EXPECT_EQ(left.X(), 0) << "575 crossed";
    FloatingCloud right{50, 375, 200};
    right.Step(1);
    EXPECT_EQ(right.X(), 50);
}

} // namespace
} // namespace Family
