/*
 * Converts between the paper notation of the tests and the game's cards, in both directions.
 * ToLevelConfig runs a Translator over the sides, the deck and the best solution; it eats the text
 * from the front by recursive descent, and the terms it finds are packed with positions and
 * display settings into the level's JSON. Describe goes the other way and walks live cards to
 * write text, so that a test can compare an equation with the one it expects.
 */
#include "tests/rules/support/notation.h"

#include "engine/text.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace Glimmerax::Tests {

using namespace Algebra::Core;

namespace {

/// Translates to the prefix notation of level files.
class Translator {
public:
    Translator(std::string_view text, CardStyle style) : m_rest(text), m_suffix(Suffixes.at(static_cast<int>(style))) {}

    // Stops at the end of the text or where no sign follows, such as at the ")" of a group, which
    // is left for Factor to take. Empty text gives no terms.
    std::vector<std::string> Terms()
    {
        std::vector<std::string> terms;
        // The space matters: "- " subtracts a term, while the "-" in "-a" touches its card and is
        // left for Factor.
        for (bool subtracted = Take("- "); !m_rest.empty(); subtracted = Take(" - ")) {
            if (!subtracted && !terms.empty() && !Take(" + "))
                break;
            const std::string term = Term();
            const bool isGroup = term.ends_with(')');
            // A bare "-" before a card would mean its back face, so a subtracted card is wrapped:
            // "x - a" gives Key and -mult(C1), but "x + -a" gives Key and -C1.
            terms.push_back(!subtracted ? term : isGroup ? "-" + term : "-mult(" + term + ")");
        }
        return terms;
    }

private:
    static constexpr std::array Suffixes{"", "L", "T"};

    bool Take(std::string_view token)
    {
        const bool found = m_rest.starts_with(token);
        m_rest.remove_prefix(found ? token.size() : 0);
        return found;
    }

    std::string Term()
    {
        // The upper row has to be read first, since both rows come off the same text: "2*x/a*b"
        // gives div(mult(N2;Key);mult(C1;C2)).
        const std::string above = Row();
        return Take("/") ? fmt::format("div({};{})", above, Row()) : above;
    }

    std::string Row()
    {
        std::vector factors{Factor()};
        while (Take("*"))
            factors.push_back(Factor());
        return factors.size() == 1 ? factors.front() : fmt::format("mult({})", fmt::join(factors, ";"));
    }

    std::string Factor()
    {
        if (Take("(")) {
            const auto terms = Terms();
            Take(")");
            return fmt::format("add({})", fmt::join(terms, ";"));
        }
        const std::string sign = Take("-") ? "-" : "";
        const char name = m_rest.at(0);
        m_rest.remove_prefix(1);
        // A placeholder drops both the sign and the style suffix.
        if (name == '#')
            return "Unknown";
        if (name == 'x')
            return sign + "Key" + m_suffix;
        // Letters are numbered from 1, so c becomes C3, while a digit is kept, so -2 becomes -N2,
        // before the style suffix.
        return name >= 'a' ? fmt::format("{}C{}{}", sign, name - 'a' + 1, m_suffix) : sign + "N" + name + m_suffix;
    }

    std::string_view m_rest;
    std::string m_suffix;
};

Engine::Json PlaceTerms(const std::vector<std::string>& terms, int left, bool inLine)
{
    auto placed = Engine::Json::array();
    for (int index = 0; const auto& term : terms) {
        // On two boards the terms zigzag downwards in two columns: with left at 50 they lie at
        // (110, 100), (300, 230), (110, 360).
        const int x = inLine ? left + 130 * index : left + 60 + 190 * (index % 2);
        const int y = inLine ? 284 : 100 + 130 * index;
        placed.push_back({{"elt", term}, {"position", {x, y}}});
        ++index;
    }
    return placed;
}

std::string DescribeProduct(const CardGroupMult& product)
{
    std::vector<std::string> above;
    std::vector<std::string> below;
    for (const auto& [isAbove, factor] : product.elements)
        (isAbove ? above : below).push_back(factor->IsAGroup() ? "(" + Describe(*factor) + ")" : Describe(*factor));
    return fmt::format("{}{}{}", fmt::join(above, "*"), below.empty() ? "" : "/", fmt::join(below, "*"));
}

std::string DescribeSum(const CardGroup& sum)
{
    std::string text;
    for (const auto& [isAdded, term] : sum.elements) {
        // Empty text marks the first term, which may show a minus but no plus. A sum without terms
        // stays empty, so a cleared right side reads "x = ".
        if (text.empty())
            text += isAdded ? "" : "- ";
        else
            text += isAdded ? " + " : " - ";
        text += Describe(*term);
    }
    return text;
}

} // namespace

Engine::Json ToLevelConfig(const LevelText& level, CardStyle style, bool inLine)
{
    // Trimming matters because Factor would take a leading space, as after the "=", for the name
    // of a card.
    const auto translate = [&](std::string_view text) { return Translator{Engine::Trim(text), style}.Terms(); };
    const auto sides = Engine::Split(level.equation, '=');

    auto rules = Engine::Json::array();
    for (const auto& rule : level.rules) {
        const auto parts = Engine::Split(rule, ':');
        rules.push_back({{"name", parts.front()}, {"config", parts.size() > 1 ? parts.back() : "auto"}});
    }
    auto deck = Engine::Json::array();
    for (const auto& card : level.deck)
        deck.push_back(translate(card).front());

    return {{"expressionLeft", PlaceTerms(translate(sides.at(0)), 50, inLine)},
            {"expressionRight", PlaceTerms(translate(sides.at(1)), 560, inLine)},
            {"deck", deck},
            {"rules", rules},
            {"timer", nullptr},
            {"displayRemainingMoves", false},
            {"preferedCardType", std::array{"pokemon", "letter", "transparent"}.at(static_cast<int>(style))},
            {"formatInLine", inLine},
            {"bestCount", level.bestCount},
            {"bestSolution", translate(level.bestSolution)},
            {"backgroundImage", nullptr}};
}

std::string Describe(const Card& card)
{
    if (const auto* leaf = dynamic_cast<const CardElementString*>(&card))
        return leaf->IsGauffre() ? "?" : leaf->Text() == "InterMult" ? "_" : leaf->Text();
    if (const auto* line = Exactly<CardLine>(card))
        return Describe(*line->m_LeftSide) + " = " + Describe(*line->m_RightSide);
    // Products are picked out before the last line, which reads whatever group is left as a sum.
    if (const auto* product = Exactly<CardGroupMult>(card))
        return DescribeProduct(*product);
    return card.IsAGroup() ? DescribeSum(static_cast<const CardGroup&>(card)) : "#";
}

} // namespace Glimmerax::Tests
