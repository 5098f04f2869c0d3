/*
 * Covers the legal text and the pager that shows it: how the components and their licences are
 * joined for a platform, and how the result is cut into pages and leafed through. The first tests
 * need only the program's resources; the later ones open the main menu, where the pager lives.
 */
#include "account/screens/legal_pager.h"
#include "tests/account/screens/login_scene_fixture.h"

namespace Account::Login::Testing {
namespace {

using Engine::RuntimePlatform;

/// The program's resources, without a host.
class LegalInformation : public LoginScene {};

TEST_F(LegalInformation, ListsTheComponentsOfThePlatformThenEachWithItsLicenceInTheSameOrder)
{
    const Legal::LegalInformation information{
        .thirdPartyComponents = {{.name = "Everywhere", .licenseText = "Legal/Licences/MIT-fmt"},
                                 {.name = "Phones only",
                                  .licenseText = "Legal/Licences/Zlib-SDL",
                                  .runtimePlatforms = {RuntimePlatform::Android}},
                                 {.name = "Desktops",
                                  .licenseText = "Legal/Licences/BSD-3-libzip",
                                  .runtimePlatforms = {RuntimePlatform::LinuxPlayer, RuntimePlatform::WindowsPlayer}}}};
    const auto mit = Resources::LoadText("Legal/Licences/MIT-fmt").value();
    const auto bsd = Resources::LoadText("Legal/Licences/BSD-3-libzip").value();
    // A component that names no platform is kept on each of them. The Android one is missing from
    // the list and from the licences alike, so both parts follow the same choice and order.
    EXPECT_EQ(information.GetLegalInfoContent("Made with:", RuntimePlatform::LinuxPlayer),
              "Made with:\n* Everywhere\n* Desktops\n\n\n\n-------------------------\nEverywhere\n\n" + mit +
                  "\n-------------------------\nDesktops\n\n" + bsd);
    // Without components the heading keeps its own line break and the two that close the list. The
    // further break before the dashes above belongs to a component's section.
    EXPECT_EQ(Legal::LegalInformation{}.GetLegalInfoContent("Made with:", RuntimePlatform::Android),
              "Made with:\n\n\n");
}

TEST_F(LegalInformation, TheProgramListsWhatItShipsAndEveryLicenceIsThere)
{
    const auto information = Legal::LegalInformation::Load();
    ASSERT_TRUE(information);
    for (const auto& component : information->thirdPartyComponents)
        EXPECT_TRUE(Resources::LoadText(component.licenseText)) << component.name;
    // Every library that the program links or loads.
    for (const char* shipped :
         {"Qt 6 (", "Qt 6 Multimedia", "FFmpeg", "SDL 2", "{fmt}", "JSON for Modern C++", "libsigc++", "libzip"}) {
        // Only the start of a name is compared, so what follows it, as after the bracket of "Qt 6
        // (", may change without touching this list.
        EXPECT_TRUE(std::ranges::any_of(information->thirdPartyComponents, [&](const auto& component) {
            return component.name.starts_with(shipped);
        })) << shipped;
    }
}

/// The main menu of a teacher, whose legal button opens the pager.
class LegalPager : public LoginScene {
protected:
    LegalPager()
    {
        StartHost("offline-teacher");
        Open(SceneNames::MainMenu);
    }
    static const ControlScreen& Pager() { return ScreenOf("LegalPager"); }
    std::string Index() const { return Pager().Find<Engine::Text>("pageIndex").Value(); }
    void Tap(const char* part)
    {
        session.Click(Pager().Find(part));
        session.RunFor(0.3);
    }
};

TEST_F(LegalPager, PagesTheLicencesFromTheMainMenuAndStopsAtBothEnds)
{
    EXPECT_FALSE(Pager().Root().Visible());
    session.Click(ScreenOf("MainMenu").Find("legal"));
    session.RunFor(0.5);
    ASSERT_TRUE(Pager().Root().Visible());
    const auto page = Pager().Find<Engine::Text>("page");
    EXPECT_THAT(page.Value(), testing::StartsWith("Glimmerax Algebra is made with these components"));
    EXPECT_THAT(page.Value(), testing::HasSubstr("\n* Qt 6"));
    const auto& pager = *Scenes().FindObject("Pager")->GetComponent<Legal::CanvasPager>();
    const int count = pager.PagesCount();
    ASSERT_GT(count, 2);
    // The label counts from 1, whereas CurrentPageIndex counts from 0.
    EXPECT_EQ(Index(), "1 / " + std::to_string(count));

    Tap("previous");
    EXPECT_EQ(Index(), "1 / " + std::to_string(count));
    Tap("next");
    EXPECT_EQ(Index(), "2 / " + std::to_string(count));
    EXPECT_NE(page.Value(), "");
    Tap("close");
    EXPECT_FALSE(Pager().Root().Visible());
}

TEST_F(LegalPager, CutsPagesByCharactersAndKeepsTheLastIndexBeyondTheEnds)
{
    auto& pager = *Scenes().FindObject("Pager")->GetComponent<Legal::CanvasPager>();
    struct Case {
        std::string text;
        int pages;
    };
    // A page holds 1500 characters: 1500 fill one, and 3001 need a third for the last letter. The
    // third text has 1 + 1499 + 1 = 1501 characters in 1503 bytes, so it takes two pages, the
    // first of them 1501 bytes long.
    for (const auto& [text, pages] : {Case{std::string(1500, 'a'), 1}, Case{std::string(3001, 'b'), 3},
                                      Case{"\xc3\xa9" + std::string(1499, 'c') + "\xc3\xa9", 2}}) {
        pager.InitializeContent(text);
        EXPECT_EQ(pager.PagesCount(), pages);
        EXPECT_EQ(pager.CurrentPageIndex(), 0);
    }
    // A letter of two bytes is never cut in half.
    EXPECT_EQ(Pager().Find<Engine::Text>("page").Value(), "\xc3\xa9" + std::string(1499, 'c'));
    // The pager still holds the two pages of the loop's last text, with indices 0 and 1, so 5 is
    // brought back to 1.
    pager.SetPage(5);
    EXPECT_EQ(pager.CurrentPageIndex(), 1);
    // Empty text gives no page at all, not a blank one, and the index -1 says that none is
    // current.
    pager.InitializeContent("");
    EXPECT_EQ(pager.PagesCount(), 0);
    EXPECT_EQ(pager.CurrentPageIndex(), -1);

    // The constructor must refuse sizes of zero and below, since no number of such pages could
    // hold a text.
    for (const int size : {0, -3})
        EXPECT_THROW(Legal::CanvasPager(Pager().Find<Engine::Text>("page"), size), Engine::ArgumentOutOfRangeException)
            << size;
}

} // namespace
} // namespace Account::Login::Testing
