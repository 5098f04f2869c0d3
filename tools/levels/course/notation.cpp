/*
 * Translates between the card codes of level files and the cards and terms of the model. Reading
 * looks a code up in a table that is filled by running the writer, `Code`, over the cards of each
 * style, so a change to the notation there reaches both directions. `ReadTerm` splits a "div",
 * `ReadRow` a "mult", and `ReadCard` takes the single pieces and refuses what is not in the table.
 */
#include "levels/course/notation.h"

#include "levels/course/level_error.h"

#include <fmt/ranges.h>

#include <map>

namespace Glimmerax::Levels {
namespace {

/// The last two picture cards have no letter.
constexpr int LettersInEveryStyle = 10;

std::string Code(Card card, Style style)
{
    // In letter style a flipped letter 1 gives "-C1L" and the box "KeyL"; in picture style the
    // number 2 gives "N2".
    const char* suffix = style == Style::Picture ? "" : style == Style::Letter ? "L" : "T";
    const std::string name = card.IsBox() ? "Key" : fmt::format("{}{}", card.IsNumber() ? 'N' : 'C', card.index);
    return (card.negative ? "-" : "") + name + suffix;
}

std::vector<Card> CardsOf(Style style)
{
    std::vector<Card> cards;
    // Zero is never negative, so it is listed once and "-N0" is not a card.
    for (int number = -LargestNumber; number <= LargestNumber; ++number)
        cards.push_back(Card::Number(number));
    for (int letter = 1; letter <= (style == Style::Picture ? LetterCount : LettersInEveryStyle); ++letter)
        cards.insert(cards.end(), {Card::Letter(letter), Card::Letter(letter).Flipped()});
    cards.insert(cards.end(), {Card::Box(), Card::Box().Flipped()});
    return cards;
}

using CardsByCode = std::map<std::string, std::pair<Card, Style>, std::less<>>;

CardsByCode AllCards()
{
    // The style suffix keeps the codes apart, so no style overwrites the entries of another.
    CardsByCode cards;
    for (const Style style : {Style::Picture, Style::Letter, Style::Transparent})
        for (const Card card : CardsOf(style))
            cards[Code(card, style)] = {card, style};
    return cards;
}

/// The arguments of "name(a;b)", and none when the text has another form.
std::vector<std::string_view> Arguments(std::string_view text, const std::string& name)
{
    if (!text.starts_with(name + "(") || !text.ends_with(')'))
        return {};
    std::vector<std::string_view> arguments;
    std::size_t start = name.size() + 1;
    int depth = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        // Only a semicolon outside inner brackets separates. "div(mult(N2L;Key);-C1L)" gives
        // "mult(N2L;Key)" and "-C1L", the latter cut off at the closing bracket.
        if ((text[i] == ';' && depth == 0) || i == text.size() - 1) {
            arguments.push_back(text.substr(start, i - start));
            start = i + 1;
        }
        depth += (text[i] == '(') - (text[i] == ')');
    }
    return arguments;
}

std::string RowText(const std::vector<Card>& cards, Style style)
{
    std::vector<std::string> codes;
    codes.reserve(cards.size());
    for (const Card card : cards)
        codes.push_back(Code(card, style));
    // A lone card is written bare, because `ReadRow` does not unpack a "mult" of one.
    return codes.size() == 1 ? codes.front() : fmt::format("mult({})", fmt::join(codes, ";"));
}

} // namespace

Card CardTextReader::ReadCard(std::string_view text)
{
    static const CardsByCode cards = AllCards();
    const auto found = cards.find(text);
    Require(found != cards.end(), "\"{}\" is not a card", text);
    const auto [card, style] = found->second;
    // The first box sets the style and so passes. After "Key", a "KeyL" anywhere later in the
    // level is refused.
    if (card.IsBox() && !m_boxStyle)
        m_boxStyle = style;
    Require(style == (card.IsBox() ? m_boxStyle : m_style), "\"{}\" differs in style from the level's other cards",
            text);
    return card;
}

Term CardTextReader::ReadTerm(std::string_view text)
{
    Term term;
    // A "div" without exactly two parts goes on as a whole and fails as an unknown card.
    if (const auto rows = Arguments(text, "div"); rows.size() == 2) {
        ReadRow(rows[0], Row::Above, term);
        ReadRow(rows[1], Row::Below, term);
    } else {
        ReadRow(text, Row::Above, term);
    }
    Require(!term.Has(Row::Below, Card::Number(0)), "\"{}\" divides by 0", text);
    return term;
}

void CardTextReader::ReadRow(std::string_view text, Row row, Term& term)
{
    const auto factors = Arguments(text, "mult");
    for (const std::string_view code : factors.size() > 1 ? factors : std::vector{text})
        term.Add(row, ReadCard(code));
}

std::string CardText(const Term& term, Style style)
{
    // Rows are sorted with numbers first and the box last, so "mult(Key;N2)" comes back as
    // "mult(N2;Key)".
    const std::string above = RowText(term.Above(), style);
    return term.Below().empty() ? above : fmt::format("div({};{})", above, RowText(term.Below(), style));
}

} // namespace Glimmerax::Levels
