/*
 * Parses card text by recursive descent into a tree of cards. Text with a bracket is a group: its
 * operator picks a builder, which splits the inside into arguments and sends them back through
 * DecodeNested. Text without one is a leaf, translated by the bank. A group's sign travels in
 * Decoded.positive, a leaf's sign in its own name.
 */
#include "equations/notation/card_decoder.h"

#include "engine/errors.h"
#include "equations/cards.h"
#include "equations/log/logger.h"
#include "equations/notation/string_utility.h"

#include <charconv>

namespace Glimmerax::Algebra::Core::CardDecoder {
namespace {

using CardType = CardPrototype::CardType;

/// Far beyond any equation that fits the board, and far below what the recursive tree operations can bear.
constexpr int MaxNesting = 64;

// Has the default Error level and, being const, keeps it: the Debug line about an unknown code is
// filtered out, the Error about a quotient is written.
const Logger logger = LogManager::getLogger("CardDecoder");

bool TakeMinus(std::string_view& text)
{
    const bool hasMinus = text.starts_with('-');
    if (hasMinus)
        text.remove_prefix(1);
    return hasMinus;
}

// Cuts the style letter off the name and returns the style: "xL" becomes "x" with Letter, while a
// plain "x" stays whole and counts as Pokemon.
CardType TakeStyleSuffix(std::string& name)
{
    CardType style = CardType::Pokemon;
    for (const auto& [suffix, type] : {std::pair{'L', CardType::Letter}, {'T', CardType::Transparent}}) {
        if (name.ends_with(suffix)) {
            name.pop_back();
            style = type;
        }
    }
    return style;
}

float ParseNumber(const std::string& text)
{
    float value = 0;
    // Comparing the stop position with the end rejects trailing characters: "7a" would otherwise
    // pass as 7. A leading "-" is accepted, which turned numbers rely on.
    const char* const end = text.data() + text.size();
    if (const auto result = std::from_chars(text.data(), end, value); result.ec != std::errc{} || result.ptr != end)
        throw Engine::FormatException(fmt::format("Card name \"{}\" is not a number", text));
    return value;
}

CardPtr DecodeLeaf(const EquationCardBank& bank, std::string_view code)
{
    // The bank knows unsigned codes, so the minus comes off for the lookup and goes back on the
    // simple name: "-C2L" is looked up as "C2L", gives "-bL", and ends as "-b" in Letter style.
    const bool isTurned = TakeMinus(code);
    const auto simpleName = bank.CardExist(code);
    if (!simpleName) {
        logger.Debug("Card not found in : {0}", code);
        return std::make_shared<Card>();
    }

    std::string name = (isTurned ? "-" : "") + *simpleName;
    const CardType style = TakeStyleSuffix(name);
    if (code.find('N') != std::string_view::npos)
        return std::make_shared<CardElementNumber>(ParseNumber(name), style);
    return std::make_shared<CardElementString>(name, style);
}

// Declared ahead because the three builders and this function call one another.
Decoded DecodeNested(const EquationCardBank& bank, std::string_view text, int depth);

CardPtr DecodeAdd(const EquationCardBank& bank, std::string_view inside, int depth)
{
    auto sum = std::make_shared<CardGroupAdd>();
    for (const std::string_view argument : StringUtility::FindParam(inside)) {
        const Decoded term = DecodeNested(bank, argument, depth);
        // "-mult(N2;Key)" arrives here with positive false, but "-N3" as the card -3 with positive
        // true.
        sum->Add(term.card, term.positive);
    }
    return sum;
}

CardPtr DecodeMult(const EquationCardBank& bank, std::string_view inside, int depth)
{
    auto product = std::make_shared<CardGroupMult>();
    for (const std::string_view argument : StringUtility::FindParam(inside))
        product->Add(DecodeNested(bank, argument, depth).card);
    return product;
}

CardPtr DecodeDiv(const EquationCardBank& bank, std::string_view inside, int depth)
{
    const auto arguments = StringUtility::FindParam(inside);
    // Surplus arguments are logged and ignored; a missing one throws before anything is decoded.
    if (arguments.size() != 2)
        logger.Error("Div a {0} Params", arguments.size());
    if (arguments.size() < 2)
        throw Engine::ArgumentOutOfRangeException("A quotient needs a denominator");

    auto quotient = std::make_shared<CardGroupMult>();
    quotient->Add(DecodeNested(bank, arguments[0], depth).card, true);
    quotient->Add(DecodeNested(bank, arguments[1], depth).card, false);
    quotient->MultRemoveChildMult();
    return quotient;
}

Decoded DecodeNested(const EquationCardBank& bank, std::string_view text, int depth)
{
    // Depth counts the groups around this text. Leaves inside 64 nested groups are still read; a
    // 65th group makes its arguments throw.
    if (depth > MaxNesting)
        throw Engine::FormatException("Card text is nested too deeply");
    const auto bloc = StringUtility::FindBracketBloc(text);
    if (!bloc)
        return {DecodeLeaf(bank, text), true};

    std::string_view head = bloc->before;
    const bool positive = !TakeMinus(head);
    if (head == "add")
        return {DecodeAdd(bank, bloc->inside, depth + 1), positive};
    if (head == "mult")
        return {DecodeMult(bank, bloc->inside, depth + 1), positive};
    if (head == "div")
        return {DecodeDiv(bank, bloc->inside, depth + 1), positive};
    // The inside of an unknown operator is not decoded, so its codes are never looked up.
    return {std::make_shared<Card>(), positive};
}

} // namespace

Decoded Decode(const EquationCardBank& bank, std::string_view text)
{
    return DecodeNested(bank, text, 0);
}

} // namespace Glimmerax::Algebra::Core::CardDecoder
