/*
 * Puts word joiners into a marked text in one pass: it cuts the text into pieces and joins two
 * neighbours when neither is a place to break.
 */
#include "localisation/bundles/phrase_breaks.h"

#include "engine/text.h"

#include <string_view>

namespace Yarv::Glocalization {

namespace {

constexpr std::string_view PhraseBreak = "\u200b";
constexpr std::string_view WordJoiner = "\u2060";

/// The piece of the text that starts at the byte and takes no joiner inside: a placeholder "{...}", or else one
/// character.
std::string_view PieceAt(std::string_view text, std::size_t at)
{
    const auto rest = text.substr(at);
    // In "{{0}" the first brace is a piece by itself, as another opens before the closing one;
    // "{0}" then follows whole.
    if (const auto closing = rest.find('}'); rest.starts_with('{') && closing != std::string_view::npos &&
                                             rest.substr(1, closing - 1).find('{') == std::string_view::npos)
        return rest.substr(0, closing + 1);
    return Glimmerax::Engine::FirstCharacters(rest, 1);
}

} // namespace

std::string KeepPhrasesWhole(const std::string& text)
{
    if (text.find(PhraseBreak) == std::string::npos)
        return text;
    std::string joined;
    bool joinsBefore = false;
    for (std::size_t at = 0; at < text.size();) {
        const auto piece = PieceAt(text, at);
        // With | for the mark and + for the joiner, "ab|cd" becomes "a+b|c+d". Spaces and line
        // feeds likewise stay, with no joiner on either side.
        const bool breaks = piece == PhraseBreak || piece == " " || piece == "\n";
        if (joinsBefore && !breaks)
            joined += WordJoiner;
        joined += piece;
        joinsBefore = !breaks;
        at += piece.size();
    }
    return joined;
}

} // namespace Yarv::Glocalization
