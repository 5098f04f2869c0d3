/*
 * Turns short strings into cards, sums, equations and puzzles for the tests. ReadPuzzle calls
 * ReadEquation, which splits at the equals sign and hands each half to ReadSum, which builds its
 * terms from ReadCard.
 */
#pragma once

#include "levels/search/solver.h"

#include <sstream>

/// Reads equations as the tool prints them: "2*x/a + -b = 0".
namespace Glimmerax::Levels::Shorthand {

inline Card ReadCard(const std::string& text)
{
    const char face = text.back();
    // Only the last character gives the face, so a number has one digit; b becomes Letter(2).
    const Card card = face == 'x' ? Card::Box() : face <= '9' ? Card::Number(face - '0') : Card::Letter(face - 'a' + 1);
    return text.front() == '-' ? card.Flipped() : card;
}

inline Sum ReadSum(const std::string& text)
{
    Sum sum;
    std::istringstream words{text};
    // The step expression swallows the plus: "x + -b" gives x, skips +, then gives -b. Spaces must
    // therefore surround each plus and stay out of terms.
    for (std::string word, plus; words >> word; words >> plus) {
        Term& term = sum.emplace_back();
        std::istringstream rows{word};
        for (const Row row : Rows) {
            std::string rowText;
            std::getline(rows, rowText, '/');
            std::istringstream cards{rowText};
            for (std::string card; std::getline(cards, card, '*');)
                term.Add(row, ReadCard(card));
        }
    }
    return sum;
}

inline Equation ReadEquation(const std::string& text)
{
    // The text must contain '=', since both halves are cut around its position.
    const std::size_t equals = text.find('=');
    return {ReadSum(text.substr(0, equals)), ReadSum(text.substr(equals + 1))};
}

/// With every rule on.
inline Puzzle ReadPuzzle(const std::string& equation, const std::string& deck)
{
    Puzzle puzzle{.start = ReadEquation(equation)};
    std::istringstream cards{deck};
    for (std::string card; cards >> card;)
        puzzle.deck.push_back(ReadCard(card));
    for (std::size_t rule = 0; rule < RuleNames.size(); ++rule)
        puzzle.rules.Add(static_cast<Rule>(rule));
    return puzzle;
}

} // namespace Glimmerax::Levels::Shorthand
