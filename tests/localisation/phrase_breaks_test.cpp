#include "engine/json.h"
#include "engine/text.h"
#include "localisation/bundles/phrase_breaks.h"
#include "localisation/plugins/resource_plugins.h"
#include "platform/qt_application.h"

#include <QFont>
#include <QRegularExpression>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Yarv::Glocalization {
namespace {

TEST(KeepPhrasesWhole, JoinsTheCharactersOfEachMarkedPhraseAndLeavesOtherTextsAlone)
{
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"削除しますか？", "削除しますか？"},
        {"Dieses Profil löschen?", "Dieses Profil löschen?"},
        {"この\u200b削除？", "こ\u2060の\u200b削\u2060除\u2060？"},
        {"ab cd\u200bé", "a\u2060b c\u2060d\u200bé"},
        {"\u200bab\u200b", "\u200ba\u2060b\u200b"},
        // A placeholder is one piece, joined to its phrase as a character is.
        {"{0} さんを\u200bこの", "{0} さ\u2060ん\u2060を\u200bこ\u2060の"},
        {"「{0}」の\u200bコード", "「\u2060{0}\u2060」\u2060の\u200bコ\u2060ー\u2060ド"},
        {"{\u200b{0", "{\u200b{\u20600"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeepPhrasesWhole(c.text), c.shown) << c.text;
    EXPECT_EQ(Glimmerax::Engine::FormatText(KeepPhrasesWhole("{0} さんを\u200bこの"), {"Ines"}),
              "Ines さ\u2060ん\u2060を\u200bこ\u2060の");
}

std::string ReadAsset(const std::string& path)
{
    std::ifstream file{std::filesystem::path{GLIMMERAX_SOURCE_DIR} / "assets" / path};
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The Japanese texts of both hosts that mark their phrases, as they are shown.
std::vector<std::string> MarkedJapaneseTexts()
{
    std::vector<std::string> marked;
    const auto account =
        Plugin::LocalizationTextBundleDotPropertiesParser::ParseText(ReadAsset("Screens/Account/Texts/ja-JP.txt"));
    for (const auto& [key, value] : account->localizations)
        marked.push_back(value);
    const auto family = Glimmerax::Engine::ParseJson(ReadAsset("StringTables/BrimloFamily/ja.json"));
    for (const auto& [key, value] : family.items()) {
        if (value.is_string())
            marked.push_back(KeepPhrasesWhole(value.get<std::string>()));
    }
    std::erase_if(marked, [](const std::string& text) { return text.find("\u200b") == std::string::npos; });
    return marked;
}

// Each line of a marked text, laid out as a screen lays it out, starts at a phrase: after a mark or a space, wherever
// the lines are wide enough for its longest phrase.
TEST(KeepPhrasesWhole, LinesOfAMarkedTextBreakBetweenItsPhrasesAlone)
{
    Glimmerax::Platform::EnsureQt();
    QFont font{"Andika"};
    font.setPixelSize(26);
    // The widest line of the text, and where each line after the first starts.
    const auto layOut = [&](const QString& text, double lineWidth, std::vector<int>* starts) {
        QTextLayout layout{text, font};
        layout.beginLayout();
        double widest = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(lineWidth);
            widest = std::max(widest, line.naturalTextWidth());
            if (starts && line.textStart() > 0)
                starts->push_back(line.textStart());
        }
        layout.endLayout();
        return widest;
    };
    const auto texts = MarkedJapaneseTexts();
    ASSERT_GT(texts.size(), 40U);
    for (const auto& text : texts) {
        const auto shown = QString::fromStdString(text);
        double longestPhrase = 0;
        for (const auto& phrase : shown.split(QRegularExpression{"[\u200b ]"}))
            longestPhrase = std::max(longestPhrase, layOut(phrase, 1e6, nullptr));
        for (int lineWidth = static_cast<int>(std::ceil(longestPhrase)) + 1; lineWidth < 700; lineWidth += 37) {
            std::vector<int> starts;
            layOut(shown, lineWidth, &starts);
            for (const int start : starts) {
                const QChar before = shown.at(start - 1);
                EXPECT_TRUE(before == u'\u200b' || before == u' ')
                    << text << " breaks before " << shown.mid(start, 3).toStdString() << " at a width of " << lineWidth;
            }
        }
    }
}

} // namespace
} // namespace Yarv::Glocalization
