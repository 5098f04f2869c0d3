/*
 * Loads the DevLocales scene in a headless session and drives its locale menu by clicks, then
 * reads back what the scene shows and plays. Each test gets a fixture with a session of its own,
 * starts from a Norwegian device, and fails at the end if the session has noted problems.
 * Components are reached by the names of their scene objects, and a locale's button goes by its
 * culture, such as fr-FR.
 */
#include "app/development/locales_scene.h"
#include "localisation/menu/locale_selection_menu_controller.h"
#include "platform/headless/headless_session.h"

#include <gmock/gmock.h>

namespace Glimmerax::App {
namespace {

using namespace Engine;
using namespace Yarv::Glocalization;

struct LocalesScene : testing::Test {
    LocalesScene()
    {
        // Set before the load, because the first test expects Norwegian texts without any click.
        session.device.culture = "nb-NO";
        Scenes().Define(LocalesSceneDefinition());
        session.Await(Scenes().Load({"DevLocales"}));
        session.StepFrames(2);
    }
    void TearDown() override { EXPECT_THAT(session.Problems(), testing::IsEmpty()); }

    // The name must belong to an object that carries a T, since both results are dereferenced at
    // once.
    template <class T>
    static T& On(const char* object)
    {
        return *Scenes().FindObject(object)->GetComponent<T>();
    }
    // The order counts: the tests compare by position, and the menu test takes the front entry as
    // the launcher's label. At least one sound effect must have been played before, as the last
    // one is read.
    std::vector<std::string> Showing() const
    {
        const auto& screen = On<ControlScreen>("Showcase");
        return {On<LocaleSelectionMenuButton>("Launcher").Label(),
                screen.Find<Text>("greeting").Value(),
                screen.Find("greeting").GetText("font.family"),
                screen.Find("creature").GetText("path"),
                session.audio.effects.back().path,
                screen.Find<Text>("inherited").Value()};
    }

    Platform::HeadlessSession session;
};

TEST_F(LocalesScene, StartsInTheDevicesLocaleAndAFlagChangesEverythingAtOnce)
{
    // Stands in both lists, so a change of locale must leave this one text as it was.
    const std::string inherited = "This line comes from the base locale.";
    EXPECT_THAT(Showing(), testing::ElementsAre("Norsk", "Hei, venn!", "Comfortaa", "Zalmors/L4_08",
                                                "Sons/SndEff_A_Victory", inherited));
    session.Click(On<LocaleSelectionMenuButton>("fr-FR").button);
    EXPECT_THAT(Showing(), testing::ElementsAre("Français", "Bonjour, toi !", "Andika", "Zalmors/L2_08",
                                                "Sons/win_chapter_alt", inherited));
}

TEST_F(LocalesScene, TheMenuOpensClosesAndHoldsOneButtonForEachCulture)
{
    auto& menu = On<LocaleSelectionMenu>("Menu");
    const auto& screen = On<ControlScreen>("Menu");
    session.Click(screen.Find("close"));
    EXPECT_FALSE(screen.Root().Visible());
    session.Click(On<LocaleSelectionMenuButton>("Launcher").button);
    EXPECT_TRUE(screen.Root().Visible());

    // Counts the rows anew at each call, so it can be used again after buttons were added or
    // removed.
    const auto shownLabels = [list = screen.Find(LocaleSelectionMenu::ButtonsPart)] {
        std::vector<std::string> labels;
        labels.reserve(static_cast<std::size_t>(list.Count()));
        for (int row = 0; row < list.Count(); ++row)
            labels.push_back(list.At(row).Entry().Find<Button>("button").GetText("Accessible.name"));
        return labels;
    };
    EXPECT_THAT(shownLabels(), testing::ElementsAre("English", "Français", "Norsk", "Suomi"));

    // The culture has a button already, so a second one is refused. Once the first is removed
    // below, fi-FI is accepted again.
    EXPECT_THROW(menu.AddLocaleSelectionButton("fi-FI", "", nullptr), ArgumentException);
    menu.RemoveLocaleSelectionButton("fr-FR");
    EXPECT_THROW(menu.RemoveLocaleSelectionButton("fr-FR"), ArgumentException);
    menu.RemoveLocaleSelectionButton("fi-FI");
    menu.AddLocaleSelectionButton("fi-FI", "Again", nullptr);
    session.Step();
    // Four buttons less fr-FR and fi-FI, plus the new fi-FI, make three. The new one stands last,
    // not where the old one was.
    EXPECT_EQ(menu.LocaleSelectionMenuButtons().size(), 3u);
    EXPECT_THAT(shownLabels(), testing::ElementsAre("English", "Norsk", "Again"));

    // The launcher's click has left the menu open, so it is the choice of a locale that must close
    // it now. The launcher then shows the locale's own label, Suomi, not the button's label,
    // Again.
    menu.closeOnLocaleSelection = true;
    session.Click(On<LocaleSelectionMenuButton>("fi-FI").button);
    EXPECT_EQ(Showing().front(), "Suomi");
    EXPECT_FALSE(screen.Root().Visible());
}

TEST_F(LocalesScene, AListTooLongForTheScreenLeavesTheCloseButtonInReach)
{
    auto& menu = On<LocaleSelectionMenu>("Menu");
    // Each culture differs, x-0 to x-11, since a repeated one would throw; the shared label does
    // no harm. With the four of the scene the list holds 16 buttons.
    for (int extra = 0; extra < 12; ++extra)
        menu.AddLocaleSelectionButton("x-" + std::to_string(extra), "Extra", nullptr);
    session.Step();
    const auto& screen = On<ControlScreen>("Menu");
    session.Click(screen.Find(LocaleSelectionMenu::ClosePart));
    EXPECT_FALSE(screen.Root().Visible());
}

TEST_F(LocalesScene, AScreenWithoutAnItemOfTheMenuIsRefusedByTheItemsName)
{
    auto& object = Scenes().Active().CreateObject("Wrong");
    const auto& screen = object.AddComponent<ControlScreen>(LocaleSelectionMenuButton::Screen);
    // The message itself is checked, so the exception is caught by hand. The failure after the
    // call is reached only when nothing is thrown.
    try {
        object.AddComponent<LocaleSelectionMenu>(screen.Root());
        ADD_FAILURE() << "A locale button's screen is no menu";
    } catch (const MissingReferenceException& refusal) {
        EXPECT_STREQ(refusal.what(), "The screen of the locale menu has no item named title");
    }
}

TEST_F(LocalesScene, AMenuThatIsMadeHiddenKeepsItsButtonsAndOneLocaleNeedsNoLauncher)
{
    auto& object = Scenes().Active().CreateObject("Hidden");
    // Comes before the components are added, so that the menu is made while its object is
    // inactive.
    object.SetActive(false);
    auto& menu = object.AddComponent<LocaleSelectionMenu>(
        object.AddComponent<ControlScreen>(LocaleSelectionMenu::Screen).Root());
    On<LocaleSelectionMenuController>("Controller").SetLocaleChoiceMenu(&menu);
    menu.SetVisible(true);
    session.Step();
    EXPECT_EQ(menu.LocaleSelectionMenuButtons().size(), 4u);

    auto& locales = Scenes().Active().Resolve<LocaleManager>();
    const auto& launcher = On<LocaleSelectionMenuButton>("Launcher");
    // Each round expects the launcher while 4, 3 and then 2 locales are left, and takes one away.
    // After the third only nb-NO remains, the one in use, and the launcher must be gone.
    for (const char* culture : {"en-US", "fr-FR", "fi-FI"}) {
        EXPECT_TRUE(launcher.button.Visible());
        locales.UnregisterLocale(locales.GetLocale(culture));
        On<LocaleSelectionMenuActivator>("Controller").RefreshActivation();
    }
    EXPECT_FALSE(launcher.button.Visible());
}

} // namespace
} // namespace Glimmerax::App
