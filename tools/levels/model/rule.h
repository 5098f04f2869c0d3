/*
 * Names the rules and keeps sets of them as bits. A rule's enum value serves both as its index in
 * the name table and as its bit in a set.
 */
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string_view>

namespace Glimmerax::Levels {

/// The game's rules, under the names that level files use.
enum class Rule : std::uint8_t {
    Kill0,
    Kill1,
    TurnInDeck,
    TurnInMult,
    TurnOnlyCard,
    DeckToAdd,
    NaddNToN,
    NmultNToN,
    NAaddNAToNA,
    DeckToDiv,
    DeckToMult,
    XmXTo0,
    XdivXTo1,
    MoveInBoard,
};

// Keep this in the order of the enum and equally long: it also sizes the bitset, whose set and
// test throw for a rule beyond the end.
constexpr std::array<std::string_view, 14> RuleNames{
    "Kill0",     "Kill1",       "TurnInDeck", "TurnInMult", "TurnOnlyCard", "DeckToAdd", "NaddNToN",
    "NmultNToN", "NAaddNAToNA", "DeckToDiv",  "DeckToMult", "XmXTo0",       "XdivXTo1",  "MoveInBoard"};

constexpr std::string_view NameOf(Rule rule)
{
    return RuleNames[static_cast<std::size_t>(rule)];
}

class RuleSet {
public:
    void Add(Rule rule) { m_rules.set(static_cast<std::size_t>(rule)); }
    bool Has(Rule rule) const { return m_rules.test(static_cast<std::size_t>(rule)); }
    bool HasAll() const { return m_rules.all(); }
    // No rule of the other set may be missing here, so an empty set is always included.
    bool Includes(const RuleSet& other) const { return (other.m_rules & ~m_rules).none(); }

private:
    std::bitset<RuleNames.size()> m_rules;
};

} // namespace Glimmerax::Levels
