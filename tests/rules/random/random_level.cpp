/*
 * Writes a random equation as text, term by term, and adds the rules and a deck. One side is
 * plain, perhaps with a tempting pair at its end, and the other ends with the oracle's balance.
 * All choices come from the one Dice, so adding or reordering a draw changes the level of every
 * seed.
 */
#include "tests/rules/random/random_level.h"

#include "tests/rules/random/oracle.h"

namespace Glimmerax::Tests {

namespace {

// Repeated cards are drawn more often: x is 3 of the 13 entries.
constexpr const char* Cards[] = {"x", "x", "x", "a", "a", "b", "0", "1", "1", "2", "2", "3", "7"};

/// Terms that cancel, and terms that only look as if they did.
constexpr const char* Temptations[] = {" + a + -a",   " + x + -x",   " + 2 + -2",    " + x + -1*x", " + x + -x*x",
                                       " + a - -1*a", " + x + -1/x", " - 2*x + 3*x", " + a*x/a",    " + b + -b"};

std::string RandomCard(Dice& dice)
{
    const std::string card = dice.OneOf(Cards);
    // A zero never gets a minus.
    return card != "0" && dice.Percent(35) ? "-" + card : card;
}

// Declared early because rows hold bracketed sums and sums hold rows.
std::string RandomSum(Dice& dice, int termCount, int bracketChance);

std::string RandomRow(Dice& dice, int factorCount, int bracketChance)
{
    std::string row;
    for (int factor = 0; factor < factorCount; ++factor) {
        row += factor > 0 ? "*" : "";
        // The sum in a bracket gets a bracket chance of 0, which ends the recursion after one
        // level.
        row += dice.Percent(bracketChance) ? "(" + RandomSum(dice, 2, 0) + ")" : RandomCard(dice);
    }
    return row;
}

std::string RandomProduct(Dice& dice, int bracketChance)
{
    const bool isFraction = dice.Percent(35);
    // Without a denominator there are at least two factors, because a lone card would not be a
    // group and could not be subtracted. A numerator may be a single card.
    std::string product = RandomRow(dice, dice.Between(isFraction ? 1 : 2, dice.Percent(25) ? 3 : 2), bracketChance);
    if (isFraction)
        product += "/" + RandomRow(dice, dice.Between(1, 2), bracketChance);
    return product;
}

std::string RandomSum(Dice& dice, int termCount, int bracketChance)
{
    std::string sum;
    for (int term = 0; term < termCount; ++term) {
        // Level files can subtract only a group.
        const bool isProduct = dice.Percent(50);
        if (isProduct && dice.Percent(25))
            sum += term > 0 ? " - " : "- ";
        else
            sum += term > 0 ? " + " : "";
        sum += isProduct ? RandomProduct(dice, bracketChance) : RandomCard(dice);
    }
    return sum;
}

} // namespace

LevelText RandomLevel(Dice& dice)
{
    // Brackets are left out of most levels altogether, and in the others a factor is one with a
    // chance of 20 in 100.
    const int bracketChance = dice.Percent(30) ? 20 : 0;
    std::string plain = RandomSum(dice, dice.Between(1, 3), bracketChance);
    if (dice.Percent(60))
        plain += dice.OneOf(Temptations);
    const int companions = dice.Between(0, 2);
    // The balance is always added, alone and last on its side, as in x + a + j. That makes it a
    // whole term, as the oracle requires.
    const std::string balanced =
        (companions > 0 ? RandomSum(dice, companions, bracketChance) + " + " : "") + Oracle::Balance;

    LevelText level;
    level.equation = dice.Percent(50) ? plain + " = " + balanced : balanced + " = " + plain;
    level.rules = {"Kill0",     "Kill1",       "TurnInDeck", "TurnInMult", "TurnOnlyCard", "NaddNToN",
                   "NmultNToN", "NAaddNAToNA", "XmXTo0",     "XdivXTo1",   "MoveInBoard"};
    // With a rule off, the gestures that it would take reach the rules behind it.
    if (dice.Percent(25))
        level.rules.erase(level.rules.begin() + dice.Between(0, static_cast<int>(level.rules.size()) - 1));
    for (const std::string rule : {"DeckToAdd", "DeckToDiv", "DeckToMult"})
        level.rules.push_back(dice.Percent(50) ? rule : rule + ":guided");
    // At least one card, since the random player draws from the deck without asking whether it is
    // empty.
    for (int count = dice.Between(1, 3); count > 0; --count)
        level.deck.push_back(RandomCard(dice));
    return level;
}

} // namespace Glimmerax::Tests
