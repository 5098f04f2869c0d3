/*
 * Checks that the sounds and texts named in the sources exist, and that the translations agree
 * with the English texts. InSources pulls string literals out of the code with a regular
 * expression, and TextsOf loads one language through the game's own parser. The tests open a
 * headless session before they load sounds or texts.
 */
#include "engine/canvas/canvas.h"
#include "game/texts/text_manager.h"
#include "platform/headless/headless_session.h"
#include "tests/content/project_files.h"

#include <QFontDatabase>
#include <QRawFont>
#include <gmock/gmock.h>

namespace Glimmerax::Algebra {
namespace {

using testing::IsEmpty;

// The pattern needs one group, since Search keeps the first group of each match.
std::set<std::string> InSources(const char* pattern)
{
    return Search(Project / "src", {".cpp", ".h"}, std::regex{pattern});
}

TextManager::Dictionary TextsOf(Language language)
{
    return TextManager::Parse("Trad_" + TextManager::GetExtension(language));
}

/// Each key, with all the braces of its text and what stands between them.
std::map<std::string, std::string> PlaceholdersOf(const TextManager::Dictionary& texts)
{
    // A numbered placeholder is tried before a lone brace. "{0} of {1}" gives "{0}{1}", and a
    // stray brace also lands in the result, so an unbalanced translation differs from the English
    // one.
    const std::regex placeholder{R"(\{\d+\}|[{}])"};
    std::map<std::string, std::string> found;
    for (const auto& [key, text] : texts) {
        // Makes an entry even for a text without braces, so comparing two of these maps compares
        // their keys as well.
        std::string& braces = found[key];
        for (std::sregex_iterator match{text.begin(), text.end(), placeholder}, end; match != end; ++match)
            braces += match->str();
    }
    return found;
}

TEST(Sounds, EveryOneThatTheSourcesNameIsAnOggFile)
{
    Platform::HeadlessSession session;
    auto paths = InSources(R"re("(Sons/[^"{]+)")re");
    // Guards against a pattern that has stopped matching the way sounds are named.
    ASSERT_GT(paths.size(), 20);
    // These variants are added by hand to what the literals give.
    for (const char* chapterVariant : {"_v2", "_v3", "_v4"})
        paths.insert(std::string{"Sons/SndLoop_Game_WhilePlaying"} + chapterVariant);

    for (const std::string& path : paths) {
        const Engine::Sound* sound = Engine::Resources::LoadSound(path);
        // Ogg files begin with the bytes "OggS", so a file of another format under the right name
        // still fails.
        EXPECT_TRUE(sound && Read(sound->file).starts_with("OggS")) << path;
    }
}

// Keys reach the text manager along many ways. Asking in both directions finds a misspelling on either side.
TEST(Texts, TheSourcesAndTheEnglishFileNameTheSameKeys)
{
    Platform::HeadlessSession session;
    const auto english = TextsOf(Language::English);

    auto asked = InSources(R"re((?:AddText|NoticeError|Texts\(\)\.Get|m_textManager\.Get)\("([^"]+)")re");
    // Adds keys recognised by their prefix, such as "Goal.", wherever they stand as a literal, not
    // just in a direct call.
    asked.merge(InSources(R"re("((?:About|AgeGate|ChapterWin|Goal|MenuChap|MenuLevel|Option|Play|Win)\.[\w.]+)")re"));
    ASSERT_GT(asked.size(), 30);
    // Keys listed by hand, which count as asked for in both directions.
    const std::set<std::string> composed{"MthTutoDeckToMult2", "MthTutoDeckToDiv2"};
    asked.insert(composed.begin(), composed.end());
    for (const std::string& key : asked)
        EXPECT_TRUE(english.contains(key)) << key << " has no text";

    // Deliberately wide: a key counts as used when it appears as a whole literal anywhere in the
    // sources.
    const auto literals = InSources(R"re("([A-Z][\w.]*)")re");
    for (const auto& [key, text] : english)
        EXPECT_TRUE(literals.contains(key) || composed.contains(key)) << key << " is never asked for";
}

TEST(Texts, EveryLanguageHasTheKeysAndPlaceholdersOfEnglish)
{
    Platform::HeadlessSession session;
    const auto english = PlaceholdersOf(TextsOf(Language::English));
    for (const LanguageInfo& info : SupportedLanguages()) {
        const auto texts = TextsOf(info.language);
        // Placeholders are compared in order, so a translation that swaps {0} and {1} fails too.
        EXPECT_EQ(PlaceholdersOf(texts), english) << info.name;
        for (const auto& [key, text] : texts)
            EXPECT_FALSE(text.empty()) << info.name << " " << key;
    }
    EXPECT_THAT(session.Problems(), IsEmpty());
    EXPECT_FALSE(session.Logged("Failed to parse"));
}

TEST(Texts, EveryCharacterHasAGlyphInTheGamesFonts)
{
    Platform::HeadlessSession session;
    // Comes before the families are looked up, so that the font system has been started.
    Engine::Canvas::MeasureText("Starts the font system");
    std::vector<QRawFont> fonts;
    for (const char* family : {"Andika", "Comfortaa", "WenQuanYi Micro Hei"}) {
        ASSERT_TRUE(QFontDatabase::hasFamily(family)) << family << " is not installed";
        fonts.push_back(QRawFont::fromFont(QFont{family}));
    }

    for (const LanguageInfo& info : SupportedLanguages()) {
        for (const auto& [key, text] : TextsOf(info.language)) {
            // Works on whole code points, so a character beyond U+FFFF is one value and not two
            // surrogates. Line breaks are removed because they need no glyph.
            for (const uint character : QString::fromStdString(text).remove('\n').toUcs4()) {
                const auto has = [&](const QRawFont& font) { return font.supportsCharacter(character); };
                // One of the three fonts is enough for a character.
                EXPECT_TRUE(std::ranges::any_of(fonts, has))
                    << fmt::format("{} {}: U+{:04X}", info.name, key, character);
            }
        }
    }
}

} // namespace
} // namespace Glimmerax::Algebra
