/*
 * Checks the way of a text from the translation file to the screen: parsing into keys and values,
 * looking up by language, breaking into lines, and choosing a font that fits. The parsing and line
 * breaking are plain functions. TextManager needs an AppStatusManager for the current language,
 * which one test builds by hand around a folder with only a few translation files. The font test
 * runs the whole game, because sizes depend on the screen.
 */
#include "engine/canvas/canvas.h"
#include "foundation/storage/memory_data_storage.h"
#include "foundation/text/key_value_lines.h"
#include "game/app/app_status_manager.h"
#include "game/audio/audio_manager.h"
#include "game/texts/font_manager.h"
#include "game/texts/text_manager.h"
#include "game/texts/text_mesh_localizer.h"
#include "hosts/standalone/default_service_layer.h"
#include "tests/game/running_game.h"

#include <fstream>

namespace Glimmerax::Algebra {
namespace {

using namespace Engine;
using testing::Contains;

TEST(TranslationFile, IsReadLineByLineAsItIsWritten)
{
    // Only the first equals sign separates, and spaces around it belong to key and value. Lines
    // that begin with # or // are skipped, but /a is a key. A written \n becomes a line break
    // while \t stays as it is. Quotes around the whole text are taken off and doubled ones halved;
    // a single opening quote stays part of the key.
    const std::pair<const char*, std::vector<KeyValueLines::Entry>> cases[] = {
        {"a=b=c\r\n k = v \r#x=y\n//x=y\n \n/a=\n", {{"a", "b=c"}, {" k ", " v "}, {"/a", ""}}},
        {R"(a=one\ntwo\t)", {{"a", "one\ntwo\\t"}}},
        {"\"a=say \"\"hi\"\"\nb=2\"\n", {{"a", "say \"hi\""}, {"b", "2"}}},
        {"\"a=1", {{"\"a", "1"}}},
        {"no separator\na=1", {{"a", "1"}}},
    };
    for (const auto& [text, entries] : cases)
        EXPECT_EQ(KeyValueLines::Parse(text), entries) << text;
}

TEST(TextManager, ReportsFilesThatDisagreeAndRefusesARepeatedKey)
{
    const Platform::TemporaryFolder assets;
    std::filesystem::copy(GLIMMERAX_SOURCE_DIR "/assets/BuildEnv.json", assets.Path());
    // Each file lacks a key that the other has, and there is none for German. The reports call a
    // dictionary by its LanguageName entry.
    std::ofstream{assets.Path() / "Trad_en-US.txt"} << "LanguageName=English\nPlay=Go";
    std::ofstream{assets.Path() / "Trad_fr-FR.txt"} << "LanguageName=Français\nExtra=x";
    std::ofstream{assets.Path() / "Twice.txt"} << "a=1\na=2";
    Platform::HeadlessSession session{{.runtime = {.assetsFolder = assets.Path()}}};
    // The status manager is built from these three and used by the texts, so they are declared
    // first and destroyed last.
    Yarv::Persistence::MemoryDataStorage store;
    AudioManager audio;
    Hosts::DefaultServiceLayer host;
    AppStatusManager status{store, audio, host};
    const TextManager texts{status};

    for (const char* problem : {"Dictionary Français missing key Play", "Dictionary English missing key Extra",
                                "No text found for resource: Trad_de-DE", "Dictionary Unknown Dico missing key Play"})
        EXPECT_THAT(session.Problems(), Contains(problem));
    status.SetCurrentLanguage(Language::French);
    // A key without a text is returned itself. It is asked for twice to show that the log mentions
    // it once only.
    EXPECT_EQ(texts.Get("Play"), "Play");
    EXPECT_EQ(texts.Get("Play"), "Play");
    EXPECT_EQ(std::ranges::count_if(
                  session.log, [](const auto& message) { return message.text == "Localization : Key unknown : Play"; }),
              1)
        << "once is enough";
    EXPECT_THAT([] { TextManager::Parse("Twice"); }, testing::ThrowsMessage<Exception>("Duplicated key a in Twice"));
}

TEST(TextManager, FindsTheLanguageOfALocaleOrCulture)
{
    using enum Language;
    // A full locale is matched before its language alone: zh-TW is Traditional, plain zh
    // Simplified. The bare se counts as Swedish here, while the culture se-NO below is Norwegian.
    const std::pair<const char*, std::optional<Language>> locales[] = {{"zh-TW", ChineseTraditional},
                                                                       {"zh", ChineseSimplified},
                                                                       {"pt-BR", Portuguese},
                                                                       {"nb", Norwegian},
                                                                       {"se", Swedish},
                                                                       {"ar-EG", std::nullopt}};
    for (const auto& [locale, language] : locales)
        EXPECT_EQ(TextManager::IsSupportedLocale(locale), language) << locale;

    // Max means that no language fits. This lookup does not fall back from fr-CA to French,
    // although a game started on such a device does.
    for (const auto& [culture, language] : {std::pair{"fr-FR", French}, {"se-NO", Norwegian}, {"fr-CA", Max}})
        EXPECT_EQ(TextManager::GetLanguageFromCultureInfo(culture), language) << culture;
}

TEST(TextMeshLocalizer, BreaksLinesByCharactersNotBytes)
{
    EXPECT_EQ(TextMeshLocalizer::BreakLine("one two three\nfour five", 10), "one two\nthree\nfour five");
    // The first two words are 7 characters but 13 bytes, so counting bytes against the limit of 8
    // would break after the first word. A single word longer than the limit is left whole.
    EXPECT_EQ(TextMeshLocalizer::BreakLine("раз два три", 8), "раз два\nтри");
    EXPECT_EQ(TextMeshLocalizer::BreakLine("unbreakable", 4), "unbreakable");
}

TEST(FontManager, TextKeepsItsProportionToTheScreenAndShrinksToFit)
{
    RunningGame game{{.display = {.size = {1920, 1080}}}};
    const auto& fonts = game.Resolve<FontManager>();
    // The size is 28 on a screen 768 high, so 39.375 at 1080. Steps past the last one, such as 99,
    // give step 4.
    EXPECT_FLOAT_EQ(fonts.GetFontTuto(3).size / 1080, 28.f / 768);
    EXPECT_EQ(fonts.GetFontTuto(99), fonts.GetFontTuto(4));

    // One unit more than the caption takes at step 2. The search starts at step 4 and must stop at
    // the first size that fits.
    const Vector2 roomAtStep2 = Canvas::MeasureText("A long caption", fonts.GetFontTitle(2)) + Vector2{1, 1};
    EXPECT_EQ(fonts.GetFontToFit(FontManager::Type::Title, 4, "A long caption", roomAtStep2), fonts.GetFontTitle(2));

    EXPECT_NE(fonts.GetFontTitle(2).font, fonts.GetFontTuto(2).font);
    // Titles and tutorials have different fonts until Russian is chosen, and then share one. The
    // change reaches the same font manager without a restart.
    game.Resolve<AppStatusManager>().SetCurrentLanguage(Language::Russian);
    EXPECT_EQ(fonts.GetFontTitle(2).font, fonts.GetFontTuto(2).font);
}

} // namespace
} // namespace Glimmerax::Algebra
