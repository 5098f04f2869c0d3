/*
 * Checks that a text with zero-width spaces gets a word joiner between neighbouring characters,
 * except beside a space or a zero-width space, and that a text without them comes back unchanged.
 */
#include "family/localisation/localization_provider.h"

#include <gtest/gtest.h>

namespace Family::Localization {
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
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeepPhrasesWhole(c.text), c.shown) << c.text;
}

} // namespace
} // namespace Family::Localization
