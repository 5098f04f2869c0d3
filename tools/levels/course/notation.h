#pragma once

#include "levels/model/equation.h"

#include <optional>
#include <string_view>

namespace Glimmerax::Levels {

enum class Style : std::uint8_t { Picture, Letter, Transparent };

/// Reads the card texts of one level, such as "div(mult(N2L;Key);-C1L)". It is far stricter than the game, which makes
/// an empty card of whatever it does not know, and throws `LevelError`.
///
/// Cards of different styles never cancel. So all must be in the level's style, and all boxes in one style.
class CardTextReader {
public:
    explicit CardTextReader(Style style) : m_style(style) {}

    Card ReadCard(std::string_view text);
    /// A card, a "mult" of cards, or a "div" of two of those.
    Term ReadTerm(std::string_view text);

private:
    void ReadRow(std::string_view text, Row row, Term& term);

    Style m_style;
    std::optional<Style> m_boxStyle;
};

/// The term as a level file writes it.
std::string CardText(const Term& term, Style style);

} // namespace Glimmerax::Levels
