/*
 * Checks which text table a device's culture selects, and that every table has a translation for
 * each English text. Both tests go through LocalizationProvider: SetLocale picks the table, then
 * LocalizeText looks a key up in it.
 */
#include "engine/resources.h"
#include "family/localisation/localization_provider.h"
#include "hosts/family/locale_filter.h"
#include "platform/headless/headless_session.h"

#include <gmock/gmock.h>

namespace Hosts {
namespace {

TEST(FamilyTexts, SpeakTheGamesLanguagesAndFallBackToEnglish)
{
    Glimmerax::Platform::HeadlessSession session;
    Family::Localization::LocalizationProvider texts{"BrimloFamily", std::make_shared<GlimmeraxLocaleFilter>()};
    const struct {
        const char* culture;
        // A culture may land on another region of its language, as pt-PT does on pt-BR; id-ID and
        // el-GR must end at English.
        const char* locale;
    } cases[] = {{"nb-NO", "nb"}, {"pt-PT", "pt-BR"}, {"zh-TW", "zh-TW"}, {"id-ID", "en"}, {"el-GR", "en"}};
    for (const auto& c : cases) {
        texts.SetLocale(c.culture);
        EXPECT_EQ(texts.Locale(), c.locale) << c.culture;
    }
    texts.SetLocale("fr-FR");
    EXPECT_EQ(texts.Locale(), "fr");
    EXPECT_EQ(texts.LocalizeText("parents_gate_parents_only"), "Réservé aux parents");
    EXPECT_EQ(texts.LocalizeText("no_such_key"), std::nullopt);
}

TEST(FamilyTexts, EveryTableHasEveryText)
{
    Glimmerax::Platform::HeadlessSession session;
    // The English table sets the keys, so a text added there needs a translation in all the
    // others.
    const auto keys =
        Glimmerax::Engine::ParseJson(*Glimmerax::Engine::Resources::LoadText("StringTables/BrimloFamily/en"));
    for (const auto& locale : Family::Localization::LocalizationProvider::TableLocales()) {
        Family::Localization::LocalizationProvider texts{"BrimloFamily", nullptr};
        texts.SetLocale(locale);
        // Without this, a fallback to English could pass for the table under test.
        EXPECT_EQ(texts.Locale(), locale);
        for (const auto& [key, text] : keys.items()) {
            const auto translated = texts.LocalizeText(key);
            // Stops the test here, because the lines below dereference the result.
            ASSERT_TRUE(translated) << locale << " " << key;
            EXPECT_FALSE(translated->empty()) << locale << " " << key;
            // The apps' names and the quotes' authors are names, which some languages write as English does, and
            // so is an "Ok".
            const bool name = key.ends_with("_app_name") || key.ends_with("_quote_author");
            // The bare key needs its own comparison, since "ok" does not end with "_ok".
            const bool ok = key == "ok" || key.ends_with("_ok");
            // A text equal to the English one counts as untranslated.
            if (locale != "en" && !ok && !name)
                EXPECT_NE(*translated, text.get<std::string>()) << locale << " " << key;
        }
        // One error's title goes by two keys.
        EXPECT_EQ(texts.LocalizeText("tellora_error_unexpected_title"),
                  texts.LocalizeText("generic_error_unexpected_title"))
            << locale;
    }
    EXPECT_THAT(session.Problems(), testing::IsEmpty());
}

} // namespace
} // namespace Hosts
