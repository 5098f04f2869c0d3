/*
 * Compares, simplifies and restructures a product whose factors each carry a flag for their row.
 * The flat list `elements` is what the comparisons and simplifications read and change.
 * `m_LNumDen` is a copy of it sorted by row, refreshed only by ComputeLNumDen, so it goes out of
 * date when a factor is added, removed or inverted. Number methods work from the snapshot that
 * Numbers() returns, which keeps the removed cards alive until they finish.
 */
#include "equations/cards/card_group_mult.h"

#include "equations/cards/card_element.h"
#include "equations/notation/card_prototype_bank.h"

#include <algorithm>

namespace Glimmerax::Algebra::Core {
namespace {

using Compared = Card::ComparedAbsoluteValue;

Compared SignAfter(int signChanges)
{
    return signChanges % 2 == 0 ? Compared::SameSign : Compared::OppositeSign;
}

std::string DescribeRow(const std::string& label, const std::vector<CardPtr>& row)
{
    std::string text = " " + label + " ";
    for (const CardPtr& card : row)
        text += (card == row.front() ? "" : ", ") + card->ToString();
    return text;
}

} // namespace

CardPtr CardGroupMult::Clone() const
{
    return FillClone(std::make_shared<CardGroupMult>());
}

// Prints the sorted rows, so a factor added since the last ComputeLNumDen is not shown.
std::string CardGroupMult::ToString() const
{
    return "CardGroup: " + Card::ToString() + DescribeRow("Num:", m_LNumDen[NumeratorRow]) +
           DescribeRow("Den:", m_LNumDen[DenominatorRow]);
}

void CardGroupMult::ComputeLNumDen()
{
    for (auto& row : m_LNumDen)
        row.clear();
    for (const auto& factor : elements)
        m_LNumDen[factor.positive ? NumeratorRow : DenominatorRow].push_back(factor.card);
}

// Compares addresses, not values, and needs rows that are up to date.
bool CardGroupMult::CardIsOnTheLeft(const Card& card) const
{
    return std::ranges::any_of(m_LNumDen, [&](const auto& row) { return !row.empty() && row.front().get() == &card; });
}

bool CardGroupMult::HasGauffre() const
{
    return std::ranges::any_of(elements, [](const auto& factor) {
        const auto* leaf = Exactly<CardElementString>(*factor.card);
        return leaf && leaf->IsGauffre();
    });
}

// Rows make no difference: x·(x·y)/x counts three times for x. A factor that matches as a whole is
// not searched further.
int CardGroupMult::CountCard(const Card& card) const
{
    int count = 0;
    for (const auto& factor : elements) {
        if (factor.card->IsIdentical(card))
            ++count;
        else if (const auto* nested = Exactly<CardGroupMult>(*factor.card))
            count += nested->CountCard(card);
    }
    return count;
}

Compared CardGroupMult::CompareAbsoluteValue(const Card& card) const
{
    if (const auto* leaf = dynamic_cast<const CardElementString*>(&card))
        return CompareAbsoluteValue_LL(*leaf);
    if (const auto* other = Exactly<CardGroupMult>(card)) {
        // One direction ignores surplus factors here: x·y contains all of x, but x lacks y. Only
        // agreement both ways proves a match.
        const Compared forward = CompareAbsoluteValue_LL(*other);
        if (forward == other->CompareAbsoluteValue_LL(*this))
            return forward;
    }
    return Compared::DifferentValue;
}

Compared CardGroupMult::CompareAbsoluteValue_LL(const CardElementString& leaf) const
{
    // Each −1 or opposite factor flips the sign, so (−1)·x against x has one change and gives
    // OppositeSign.
    int signChanges = 0;
    for (const auto& factor : elements) {
        if (IsNumber(*factor.card, 1))
            continue;
        if (IsNumber(*factor.card, -1)) {
            ++signChanges;
            continue;
        }
        if (!factor.positive)
            return Compared::SameSign;
        const Compared compared = factor.card->CompareAbsoluteValue(leaf);
        if (compared == Compared::DifferentValue)
            return compared;
        if (compared == Compared::OppositeSign)
            ++signChanges;
    }
    return SignAfter(signChanges);
}

Compared CardGroupMult::CompareAbsoluteValue_LL(const CardGroupMult& other) const
{
    const auto isMinusOne = [](const auto& factor) { return IsNumber(*factor.card, -1); };
    auto signChanges = std::ranges::count_if(elements, isMinusOne) + std::ranges::count_if(other.elements, isMinusOne);

    // Matched factors leave this copy, so each serves once: x·y can't match x·x, because the
    // second x finds no partner.
    auto unmatched = elements;
    for (const auto& wanted : other.elements) {
        if (IsNumber(*wanted.card, 1) || isMinusOne(wanted))
            continue;
        const auto match = std::ranges::find_if(unmatched, [&](const auto& factor) {
            return factor.positive == wanted.positive &&
                   wanted.card->CompareAbsoluteValue(*factor.card) != Compared::DifferentValue;
        });
        if (match == unmatched.end())
            return Compared::DifferentValue;
        // The sign has to be read before the erase, which invalidates `match`.
        if (wanted.card->CompareAbsoluteValue(*match->card) == Compared::OppositeSign)
            ++signChanges;
        unmatched.erase(match);
    }
    return SignAfter(static_cast<int>(signChanges));
}

bool CardGroupMult::VerifyGoodSolution(const Card& bestSolution) const
{
    // A −1 doesn't count towards the length: (−1)·x·y has 3 − 1 = 2 factors, as many as x·y. A
    // leftover 1 does count, so 1·x·y fails.
    if (const auto* best = Exactly<CardGroupMult>(bestSolution)) {
        const CardElementNumber minusOne{-1, CardPrototype::CardType::Letter};
        return Count() - CountCard(minusOne) == best->Count() - best->CountCard(minusOne);
    }
    return Count() == 2 && !bestSolution.isRecto && CountCard(CardPrototypeBank::CardMinusOne()) == 1;
}

void CardGroupMult::CheckBrackets()
{
    CardGroup::CheckBrackets();
    BracketCompoundElements(CardKind::Add);
}

CardPtr CardGroupMult::Negate()
{
    // One factor is enough, in either row. Negating both factors of a·b would cancel out.
    if (!elements.empty())
        elements.front().card = elements.front().card->Negate();
    return shared_from_this();
}

void CardGroupMult::Invert()
{
    for (auto& factor : elements)
        factor.positive = !factor.positive;
}

void CardGroupMult::ComputeNumbers()
{
    // For 6·x/3 the result is 2: it joins the numerator, then 6 and 3 go, leaving x·2. A result
    // other than 1 implies at least one number, so back() is valid.
    const auto numbers = Numbers();
    float product = 1;
    for (const auto& factor : numbers)
        product = factor.positive ? product * factor.card->Value() : product / factor.card->Value();

    // The new card comes first: if there is none for the result, the product stays whole.
    if (product != 1)
        Add(std::make_shared<CardElementNumber>(product, numbers.back().card->Type()));
    for (const auto& factor : numbers)
        RemoveChild(*factor.card);
}

void CardGroupMult::MultRemoveOne()
{
    CardGroup::MultRemoveOne();
    RemoveNumbers(1);
}

bool CardGroupMult::SimplifyOneIdenticNumberInMult()
{
    const auto numbers = Numbers();
    for (auto first = numbers.begin(); first != numbers.end(); ++first) {
        // The values must be equal and the rows different, so 3 over −3 is left alone.
        const auto second = std::find_if(first + 1, numbers.end(), [&](const NumberElement& factor) {
            return factor.positive != first->positive && factor.card->Value() == first->card->Value();
        });
        if (second == numbers.end())
            continue;
        RemoveChild(*second->card);
        first->card->SetValue(1);
        // The surviving card may come from the denominator, as in x/3·3, and the 1 belongs in the
        // numerator.
        FindElement(*first->card)->positive = true;
        return true;
    }
    return false;
}

void CardGroupMult::RemoveMultChild(int childNumber)
{
    const auto nested = Exactly<CardGroupMult>(Get(childNumber));
    if (!nested)
        return;
    auto factors = nested->elements;
    // A nested product in the denominator swaps its rows: a/(b/c) becomes a·c/b. This must come
    // before the erase, after which the index no longer means the nested product.
    for (auto& factor : factors)
        factor.positive = factor.positive == IsPositiv(childNumber);
    const auto place = elements.erase(elements.begin() + childNumber);
    elements.insert(place, factors.begin(), factors.end());
}

void CardGroupMult::MultRemoveChildMult()
{
    // The index stays put after unpacking, because the first factor moved there may itself be a
    // product. The loop ends only if this kind test agrees with the one in RemoveMultChild.
    for (int index = 0; index < Count();) {
        if (Get(index)->Kind() == CardKind::Mult)
            RemoveMultChild(index);
        else
            ++index;
    }
}

} // namespace Glimmerax::Algebra::Core
