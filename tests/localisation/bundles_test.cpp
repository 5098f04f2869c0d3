/*
 * Follows text from bundle files to the values that callers read. The tests cover fallback along
 * the chain of base locales, what each policy loads and unloads, entries that make a change of
 * locale fail, types without a plugin, the line parser, and the static look-up. Most start the
 * services through the fixture, change the interface locale and then read values or ask which
 * locales are loaded.
 */
#include "localisation/bundles/legacy_localization_manager.h"
#include "tests/localisation/locales_fixture.h"

#include <fmt/format.h>

namespace Yarv::Glocalization {
namespace {

using Glimmerax::AccountServices::LegacyLocalizationManager;
using testing::ElementsAre;
using testing::IsEmpty;
using enum LocaleManagementPolicy;

TEST_F(Locales, AKeyThatALocaleLacksComesFromItsBase)
{
    Start();
    Manager().SetLocaleUI(french);
    EXPECT_EQ(Values().Get<std::string>("hello"), "Bonjour");
    // The French file holds only hello, so bye is taken from English, while GetKeys lists just
    // what French has itself.
    EXPECT_EQ(Values().Get<std::string>("bye"), "Bye {0}");
    EXPECT_THAT(Values().GetKeys(french), ElementsAre("hello"));
    EXPECT_THAT([&] { Values().Get<std::string>("none"); }, FailsWith("The key none was not found for locale French."));
    // Asking for an object reports a missing key by an empty result, where Get throws.
    EXPECT_FALSE(Values().GetObject("none", french).has_value());
    EXPECT_TRUE(session.Logged("Key none not found in locale fr-FR"));
}

TEST_F(Locales, BundlesLoadAndUnloadByThePolicy)
{
    // This makes a chain of three: French and Finnish rest on English, and English on nb-NO. Under
    // Manual the start loads English alone, so the inherited key is not there yet.
    const auto base = AddLocale("Base", "nb-NO", "inherited=Ja");
    english->SetBaseLocale(base);
    Start(Manual);
    EXPECT_FALSE(Values().ContainsKey("inherited", english));

    // The steps build on each other. Manual adds French and leaves English loaded; ManualCascade
    // adds Finnish with its whole chain and keeps French; AutoCascade also unloads what the new
    // chain does not use, so Finnish goes when French is chosen, and the reverse. The lists follow
    // the order of settings->locales, where nb-NO comes last.
    const struct {
        LocaleManagementPolicy policy;
        GlocalePtr chosen;
        std::vector<GlocalePtr> loaded;
    } steps[] = {
        {Manual, french, {english, french}},
        {ManualCascade, finnish, {english, french, finnish, base}},
        {AutoCascade, french, {english, french, base}},
        {AutoCascade, finnish, {english, finnish, base}},
    };
    for (const auto& step : steps) {
        Values().localeManagementPolicy = step.policy;
        Manager().SetLocaleUI(step.chosen);
        // A copy, so that erasing the unloaded locales leaves the settings untouched.
        auto loaded = settings->locales;
        std::erase_if(loaded, [&](const GlocalePtr& locale) { return !Values().IsLocaleLoaded(locale); });
        EXPECT_EQ(loaded, step.loaded);
    }
    // French was unloaded by the last step, so its hello now comes from English.
    EXPECT_EQ(Values().Get<std::string>("hello", french), "Hello");
    EXPECT_THAT(session.Problems(), IsEmpty());
}

TEST_F(Locales, AnEntryThatCannotBeLoadedFailsTheChangeOfLocale)
{
    using enum LocalizationBundleMode;
    Start();
    Engine::Files().Write(assets.Path() / "Odd.json", R"({"type": "Smell", "localizations": {}})");
    // The path is what follows the first Resources folder, without the extension:
    // a/Resources/b/Resources/c.json gives b/Resources/c. Without such a folder the path counts as
    // empty. The extension must match in case, as .TXT finds no parser, and a text file cannot
    // serve the type Sprite.
    const std::pair<LocalizationBundleEntry, const char*> cases[] = {
        {{Standard, "a/Resources/b/Resources/c.json"}, "The bundle with path b/Resources/c was not found"},
        {{Standard, "/Resources/Odd.json"}, "The bundle with path Odd was not found"},
        {{External, "/Resources/.", "String"}, "No compatible parser"},
        {{External, "fr-FR.txt", "String"}, "The path for bundle in module Broken is null or empty"},
        {{External, "/Resources/fr-FR.TXT", "String"}, "No compatible parser for external localization bundle"},
        {{External, "/Resources/fr-FR.txt", "Sprite"}, "No compatible parser"},
    };
    for (const auto& [entry, message] : cases) {
        french->localizationModules = {{"Broken", {entry}}};
        EXPECT_THAT([&] { Manager().SetLocaleUI(french); }, FailsWith(message));
        EXPECT_FALSE(Values().IsLocaleLoaded(french));
        // Going back to English makes the next SetLocaleUI(french) a real change, so each case
        // loads its own entry.
        Manager().SetLocaleUI(english);
    }
}

TEST_F(Locales, ATypeWithoutItsPluginIsLoggedAndSkipped)
{
    Engine::Files().Write(assets.Path() / "Fonts.json", R"({"type": "Font", "localizations": {"face": "Andika"}})");
    // Placed first, so that hello being found afterwards proves that the skipped module does not
    // stop the ones behind it.
    english->localizationModules.insert(english->localizationModules.begin(),
                                        {"Fonts", {{LocalizationBundleMode::Standard, "/Resources/Fonts.json"}}});
    Start(AutoCascade, {std::make_shared<Plugin::LocalizationTextInstaller>()});
    EXPECT_THAT(session.Problems(), ElementsAre(testing::StartsWith("The localization type 'Font' is not supported")));
    EXPECT_EQ(Values().Get<Font>("face"), Font{});
    EXPECT_EQ(Values().Get<std::string>("hello"), "Hello");
}

TEST_F(Locales, NoLineOfATextBundleMakesItFail)
{
    using Parser = Plugin::LocalizationTextBundleDotPropertiesParser;
    // A line splits at its first equals sign and spaces are kept, so "key = value" gives "key "
    // and " value". A lone \r ends a line too. Lines starting with # or // are skipped, but "  #
    // word" is not a comment and is logged for want of a key. The first of two equal keys wins,
    // the two characters \n become a line break while \t stays as written, and quotes are removed
    // only as a pair.
    const std::pair<const char*, const char*> cases[] = {
        {"a=b=c\r\nkey = value\r=x\nk=", "[a|b=c][key | value][|x][k|]"},
        {"#a=b\n//a=b\n/a=b\n  # word\n \t\n", "[/a|b]"},
        {"k=1\nk=2\nn=a\\nb\\t", "[k|1][n|a\nb\\t]"},
        {"\"q=say \"\"hi\"\"\"\n", "[q|say \"hi\"]"},
        {"\"q=lone", "[\"q|lone]"},
    };
    for (const auto& [text, expected] : cases) {
        std::string entries;
        // The initializer keeps the bundle alive while its localizations are walked.
        for (const auto bundle = Parser::ParseText(text); const auto& [key, value] : bundle->localizations)
            entries += fmt::format("[{}|{}]", key, value);
        EXPECT_EQ(entries, expected);
    }
    EXPECT_TRUE(session.Logged("Failed to parse <  # word>") && session.Logged("Key already in dictionary : k"));

    EXPECT_THAT(dynamic_cast<Plugin::LocalizationTextBundle&>(*Parser{}.Parse("Missing")).localizations, IsEmpty());
    EXPECT_THAT(session.Problems(), ElementsAre("No text found for resource: Missing"));
}

TEST_F(Locales, TheStaticLookUpFormatsAndFallsBackOnTheKey)
{
    // Must run before the installer does, since it checks that the fallback is used while no
    // manager is in place.
    EXPECT_EQ(LegacyLocalizationManager::GetWithFallback("hello", "Hi"), "Hi");
    Glimmerax::AccountServices::LegacyLocalizationManagerInstaller::Install(services);
    Start();
    EXPECT_EQ(LegacyLocalizationManager::GetWithFallback("hello", "Hi"), "Hello");
    EXPECT_EQ(LegacyLocalizationManager::Get("bye", {"Åse"}), "Bye Åse");
    // An empty value is treated like a missing one: the key comes back.
    EXPECT_EQ(LegacyLocalizationManager::Get("empty", {}), "empty");
    EXPECT_EQ(LegacyLocalizationManager::Get("none {0}", {}), "none {0}");
}

} // namespace
} // namespace Yarv::Glocalization
