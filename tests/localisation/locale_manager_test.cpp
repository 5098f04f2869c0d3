/*
 * Exercises the manager that holds the current locale and the current interface locale, along with
 * the parsing of settings and the detection of the device's language. Handlers write each call to
 * a shared trace, which shows who was told, in what order and with which pair of locales. Refused
 * operations are matched by message, and the state is checked afterwards. Detection works on
 * settings of its own, without starting the services.
 */
#include "localisation/locales/default_locale_auto_detector.h"
#include "tests/localisation/locales_fixture.h"

namespace Yarv::Glocalization {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Trace = std::vector<std::string>;

// Records each call as "name locale interface-locale" and can run one action in the middle of a
// notification. The trace is held by reference, so it must outlive the handler.
struct Handler : ILocaleHandler, IPrioritizable {
    Handler(std::string handlerName, int handlerPriority, Trace& log)
        : name(std::move(handlerName)), priority(handlerPriority), trace(log)
    {}
    int Priority() const override { return priority; }
    void OnLocaleSet(const GlocalePtr& locale, const GlocalePtr& localeUI) override
    {
        trace.push_back(name + ' ' + locale->CultureName() + ' ' + localeUI->CultureName());
        // The action is taken out before it runs, so it runs once even if it sets off another
        // notification.
        if (const auto action = std::exchange(next, nullptr))
            action();
    }

    std::string name;
    int priority;
    Trace& trace;
    std::function<void()> next;
};

TEST_F(Locales, HandlersAreToldOfChangesByPriorityAndMayComeAndGoMeanwhile)
{
    Start();
    Trace trace;
    // Higher priority is told first and equal priorities keep the order of registration: late
    // registers first but, at -10, is told last.
    Handler late{"late", -10, trace}, first{"first", 0, trace}, second{"second", 0, trace}, added{"added", 0, trace};
    for (auto* handler : {&late, &first, &second})
        Manager().RegisterLocaleHandler(*handler);
    // Drops whatever registration itself wrote, so that the checks below see only the changes.
    trace.clear();

    // Neither call should notify: en-US is already the interface locale, and a new default does
    // not alter the current one.
    Manager().SetLocaleUI("en-US");
    Manager().SetDefaultLocaleUI(french);
    EXPECT_THAT(trace, IsEmpty());
    Manager().SetLocaleUI(french->CultureInfo());
    EXPECT_THAT(std::exchange(trace, {}), ElementsAre("first en-US fr-FR", "second en-US fr-FR", "late en-US fr-FR"));

    // Runs while the handlers are being told. Second is removed before its turn and must be left
    // out, added joins in the same round, and late is still reached although first has removed
    // itself.
    first.next = [&] {
        Manager().UnregisterLocaleHandler(first);
        Manager().UnregisterLocaleHandler(second);
        Manager().RegisterLocaleHandler(added);
    };
    Manager().SetLocale("fi-FI");
    EXPECT_THAT(trace, ElementsAre("first fi-FI fr-FR", "added fi-FI fr-FR", "late fi-FI fr-FR"));
}

TEST_F(Locales, RefusalsSayWhatIsWrongAndChangeNothing)
{
    Start();
    auto& manager = Manager();
    // English stays the current locale and French becomes the interface locale, so the two
    // refusals to unregister a locale in use each have their own case.
    manager.SetLocaleUI(french);
    // Shares its culture name with French but is another object. Locales are compared by identity
    // here, so twin can be neither chosen nor removed; names are matched with their case, so FR-fr
    // is unknown.
    const GlocalePtr twin = std::make_shared<Glocale>("Twin", "fr-FR");
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { manager.SetLocaleUI("FR-fr"); }, "The given locale (FR-fr) is not available in the current settings"},
        {[&] { manager.SetLocale(twin); }, "The given locale (fr-FR) is not available"},
        {[&] { manager.SetLocale("de"); }, "The given locale name (de) does not correspond to any existing locale"},
        {[&] { manager.SetDefaultLocale(Engine::Culture{"de"}); }, "The given culture info (de) does not"},
        {[&] { manager.RegisterLocale(french); }, "The given locale fr-FR was already added"},
        {[&] { manager.UnregisterLocale(twin); }, "cannot be removed: not found"},
        {[&] { manager.UnregisterLocale(english); }, "is the current locale"},
        {[&] { manager.UnregisterLocale(french); }, "is the current UI locale"},
        {[&] { manager.SetLocaleSettings({}); }, "default locale must be defined"},
        {[&] { manager.SetLocaleSettings({english}); }, "default locale UI must be defined"},
        {[&] { manager.RegisterLocaleHandler(Values()); }, "is already registered"},
    };
    for (const auto& [operation, message] : cases)
        EXPECT_THAT(operation, FailsWith(message));
    // After all the refusals the choice and the list are as they were, in the same order.
    EXPECT_EQ(manager.CurrentLocaleUI(), french);
    EXPECT_THAT(manager.AvailableLocales(), ElementsAre(english, french, finnish));
}

TEST_F(Locales, SettingsWithACircleOfBasesOrAnUnknownNameAreRefused)
{
    const auto withLocales = [](const std::string& locales) {
        // The text is copied into the returned callable, which therefore does not depend on the
        // lifetime of the argument.
        return [=] { ParseLocaleSettings(R"({"localeManagementPolicy": "Manual", "locales": [)" + locales + "]}"); };
    };
    // The message names cultures rather than locale names, and begins and ends with the same one.
    // A locale that is its own base is the shortest circle.
    EXPECT_THAT(withLocales(R"({"name": "A", "cultureName": "nb-NO", "baseLocale": "B"},
                               {"name": "B", "cultureName": "sv-SE", "baseLocale": "A"})"),
                FailsWith("circle: sv-SE -> nb-NO -> sv-SE"));
    EXPECT_THAT(withLocales(R"({"name": "A", "cultureName": "nb-NO", "baseLocale": "A"})"),
                FailsWith("nb-NO -> nb-NO"));
    EXPECT_THAT(withLocales(R"({"name": "A", "cultureName": "nb-NO", "baseLocale": "Z"})"),
                FailsWith("no locale named Z"));
    EXPECT_THAT(withLocales("3"), FailsWith("Invalid locale settings"));
}

TEST_F(Locales, DetectionPicksTheDevicesLocaleOrKeepsTheAuthoredOne)
{
    // A neutral culture beats the exact one, so fi wins over fi-FI. Otherwise the exact culture
    // wins wherever it stands in the list, as zh-TW does behind zh-CN. Failing that, another
    // region of the language will do: fr-CA takes fr-FR, and nn-NO takes nb-NO. A culture given as
    // the language's English name also matches, and with no match or no device culture the
    // authored default stays.
    const struct {
        const char* device;
        std::vector<const char*> offered;
        const char* chosen;
    } cases[] = {
        {"fr-CA", {"en-US", "fr-FR"}, "fr-FR"},
        {"nn-NO", {"en-US", "nb-NO"}, "nb-NO"},
        {"fi-FI", {"fi-FI", "fi"}, "fi"},
        {"de-DE", {"fr-FR", "de-DE", "en-US"}, "de-DE"},
        {"de-AT", {"en-US", "de-DE"}, "de-DE"},
        {"ja-JP", {"en-US", "ja-JP"}, "ja-JP"},
        {"zh-TW", {"en-US", "zh-CN", "zh-TW"}, "zh-TW"},
        {"zh-CN", {"en-US", "zh-CN", "zh-TW"}, "zh-CN"},
        {"de-DE", {"fr-FR", "German"}, "German"},
        {"de-DE", {"fr-FR"}, "authored"},
        {"", {"fr-FR"}, "authored"},
    };
    for (const auto& c : cases) {
        const auto authored = std::make_shared<Glocale>("", "authored");
        // Both defaults start as authored, which is not in the list of locales, so a kept default
        // cannot be mistaken for a detected one.
        LocaleSettings offered{authored, authored};
        for (const char* culture : c.offered)
            offered.locales.push_back(std::make_shared<Glocale>("", culture));
        session.device.culture = c.device;
        // The result is written into offered itself, which is why each case builds fresh settings.
        Glimmerax::AccountServices::DefaultLocaleAutoDetectorInstaller{offered}.InstallBindings();
        EXPECT_EQ(offered.defaultLocaleUI->CultureName(), c.chosen) << c.device;
        EXPECT_EQ(offered.defaultLocale, offered.defaultLocaleUI);
    }
}

} // namespace
} // namespace Yarv::Glocalization
