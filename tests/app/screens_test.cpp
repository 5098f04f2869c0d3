/*
 * Holds the QML files of the assets against the code that uses them. A walk through the folders
 * gives the screens' names, which are compared with the contracts in both directions: the screen
 * of each contract must exist, and each screen of the account and family folders must have a
 * contract. The last test gives the contract check wrong pairs, to show that it reports them.
 */
#include "account/screens/account_screens.h"
#include "account/screens/profile_management.h"
#include "app/screen_table.h"
#include "family/screens/settings_page.h"
#include "localisation/menu/locale_selection_menu.h"
#include "platform/headless/headless_session.h"

#include <gmock/gmock.h>

#include <fstream>
#include <regex>

namespace Glimmerax::App {
namespace {

using namespace Engine;
namespace fs = std::filesystem;

/// Every QML file of the assets, by the path that a `ControlScreen` takes. The theme's parts and those in a screens'
/// `Parts` folder are no screens, and are loaded with those that use them.
std::vector<std::string> ScreensUnder(const fs::path& folder)
{
    std::vector<std::string> screens;
    for (const auto& entry : fs::recursive_directory_iterator{Application::DataPath() / folder}) {
        // Relative to the data path, not to the folder asked for, so the names match those in the
        // contracts: Screens/Family/A.qml becomes Screens/Family/A. The generic form has forward
        // slashes on every platform, which the test for the theme's folder needs.
        auto screen = fs::relative(entry.path(), Application::DataPath()).replace_extension().generic_string();
        const bool part = screen.starts_with("Screens/Theme/") || entry.path().parent_path().filename() == "Parts";
        if (entry.path().extension() == ".qml" && !part)
            screens.push_back(std::move(screen));
    }
    // A directory is walked in no fixed order; sorting makes the result the same everywhere.
    std::ranges::sort(screens);
    return screens;
}

struct Screens : testing::Test {
    void TearDown() override { EXPECT_THAT(session.Problems(), testing::IsEmpty()); }

    Platform::HeadlessSession session;
};

TEST_F(Screens, EveryScreenOfTheProgramLoadsAndHasAllThatItsControllersAskFor)
{
    const auto screens = ScreensUnder(".");
    for (const auto& screen : screens)
        EXPECT_NO_THROW(ControlScreen{screen}) << screen;

    for (const auto& contract : ScreenContracts()) {
        EXPECT_THAT(BreachesOf(contract), testing::IsEmpty());
        EXPECT_THAT(screens, testing::Contains(contract.screen));
    }
}

TEST_F(Screens, DeclareNoInlineComponentWhoseCompiledFormQtWouldRefuseAtEveryStart)
{
    // With multiline, the caret matches at the start of each line, so an indented "component Row:"
    // is found anywhere in the file, but not one behind a comment sign.
    const std::regex inlineComponent{R"(^\s*component\s+\w+\s*:)", std::regex::multiline};
    for (const auto& entry : fs::recursive_directory_iterator{Application::DataPath() / "Screens"}) {
        if (entry.path().extension() != ".qml")
            continue;
        std::ifstream file{entry.path()};
        const std::string text{std::istreambuf_iterator<char>{file}, {}};
        EXPECT_FALSE(std::regex_search(text, inlineComponent)) << entry.path();
    }
}

TEST_F(Screens, TheScreensThatAScenePreparesForItsLoadAreScreensOfTheProgram)
{
    const auto screens = ScreensUnder(".");
    for (const auto& scene :
         {Account::Login::Screens::LoginSceneDefinition(), Account::Login::Screens::MainMenuSceneDefinition(),
          Account::Login::Screens::ProfileManagementSceneDefinition(), Family::SettingsPageDefinition()}) {
        // Checked on its own, because the loop below would pass on an empty list without testing
        // anything.
        EXPECT_THAT(scene.screens, testing::Not(testing::IsEmpty())) << scene.name;
        for (const std::string_view screen : scene.screens)
            EXPECT_THAT(screens, testing::Contains(std::string{screen})) << scene.name;
    }
}

TEST_F(Screens, EveryScreenOfAHostHasAController)
{
    std::vector<std::string> contracted;
    for (const auto& contract : ScreenContracts())
        contracted.emplace_back(contract.screen);
    for (const char* host : {"Screens/Account", "Screens/Family"}) {
        // A host's folder may be absent, and the directory iterator would throw on it.
        if (fs::exists(Application::DataPath() / host)) {
            for (const auto& screen : ScreensUnder(host))
                EXPECT_THAT(contracted, testing::Contains(screen));
        }
    }
}

TEST_F(Screens, AScreenBreachesAContractByEveryItemThatItLacksOrHasOfAnotherKind)
{
    using Yarv::Glocalization::LocaleSelectionMenu;
    using Yarv::Glocalization::LocaleSelectionMenuButton;
    const auto menuOnAButton = LocaleSelectionMenu::Contract();
    // The button's screen has none of the menu's three items, which gives three breaches, and the
    // unknown property gives the fourth. The property label exists and adds none.
    EXPECT_THAT(BreachesOf({LocaleSelectionMenuButton::Screen, menuOnAButton.items, {"label", "nothing"}}),
                testing::ElementsAre(testing::HasSubstr("item title"), testing::HasSubstr("item buttons"),
                                     testing::HasSubstr("item close"), testing::HasSubstr("property nothing")));

    // Both names exist on the screens used below, so only the kind of the item can cause the
    // breach.
    constexpr ScreenPart<List> ButtonAsAList{"button"};
    constexpr ScreenPart<Button> ListAsAButton{"buttons"};
    EXPECT_THAT(BreachesOf({LocaleSelectionMenu::Screen, {ListAsAButton}}),
                testing::ElementsAre(testing::HasSubstr("item buttons")));
    EXPECT_THAT(BreachesOf({LocaleSelectionMenuButton::Screen, {ButtonAsAList}}),
                testing::ElementsAre(testing::HasSubstr("no Repeater")));
    // A screen that does not exist is reported as a breach with its name, not thrown.
    EXPECT_THAT(BreachesOf({"Screens/Nothing", {}}), testing::ElementsAre(testing::HasSubstr("Screens/Nothing")));
}

} // namespace
} // namespace Glimmerax::App
