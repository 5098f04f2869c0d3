/*
 * Joins two sums into an equation and answers questions about the terms on each side. Create is
 * where the sides are set and linked to their line; the other methods use both without a null
 * check. The queries look at direct terms only, so a product or zero inside a bracket is not
 * found.
 */
#include "equations/cards/card_line.h"

#include <fmt/format.h>

#include <algorithm>

namespace Glimmerax::Algebra::Core {
namespace {

std::vector<std::shared_ptr<CardGroupMult>> ProductsOf(const CardGroup& side)
{
    std::vector<std::shared_ptr<CardGroupMult>> products;
    for (const auto& term : side.elements) {
        // The list shares ownership, so the products outlive a change to the side.
        if (auto product = Exactly<CardGroupMult>(term.card))
            products.push_back(std::move(product));
    }
    return products;
}

} // namespace

std::shared_ptr<CardLine> CardLine::Create(std::shared_ptr<CardGroupAdd> left, std::shared_ptr<CardGroupAdd> right)
{
    auto line = std::make_shared<CardLine>();
    line->m_LeftSide = std::move(left);
    line->m_RightSide = std::move(right);
    // Comes last because it goes through both sides. The null parent makes the line the root.
    line->ComputeParenthood(nullptr);
    return line;
}

std::shared_ptr<CardLine> CardLine::CloneLine() const
{
    // Create links the cloned sides to the new line rather than to this one.
    return Create(Exactly<CardGroupAdd>(m_LeftSide->Clone()), Exactly<CardGroupAdd>(m_RightSide->Clone()));
}

std::string CardLine::ToString() const
{
    return fmt::format("MthCardLine: Left: {0} Right {1}", m_LeftSide->ToString(), m_RightSide->ToString());
}

void CardLine::ComputeParenthood(Card* newParent)
{
    Card::ComputeParenthood(newParent);
    m_LeftSide->ComputeParenthood(this);
    m_RightSide->ComputeParenthood(this);
}

void CardLine::SetPhantom(bool phantom)
{
    Card::SetPhantom(phantom);
    m_LeftSide->SetPhantom(phantom);
    m_RightSide->SetPhantom(phantom);
}

bool CardLine::IsIdentical(const Card& card) const
{
    const auto* other = Exactly<CardLine>(card);
    // Sides are compared in place, so x = 3 is not identical to 3 = x.
    return other && m_RightSide->IsIdentical(*other->m_RightSide) && m_LeftSide->IsIdentical(*other->m_LeftSide);
}

bool CardLine::HasGroupOnLeftSideOneUnder() const
{
    return CountNbOverUnderInGroupOnLeftSide(false) > 0;
}

int CardLine::CountNbOverUnderInGroupOnLeftSide(bool positive) const
{
    int count = 0;
    // For a/b + c·d/e this gives 3 over and 2 under. A plain term outside a product counts for
    // neither.
    for (const auto& product : ProductsOf(*m_LeftSide))
        count += product->CountPositiv(positive);
    return count;
}

std::shared_ptr<CardGroupMult> CardLine::FindGroupMultOnLeftSide() const
{
    const auto products = ProductsOf(*m_LeftSide);
    return products.empty() ? nullptr : products.front();
}

std::vector<std::shared_ptr<CardElementNumber>> CardLine::FindZeroesOnLeftSide() const
{
    std::vector<std::shared_ptr<CardElementNumber>> zeroes;
    for (const auto& number : m_LeftSide->Numbers()) {
        // The flag is ignored, so a subtracted 0 is found too. The result holds the side's own
        // cards, not clones.
        if (number.card->Value() == 0)
            zeroes.push_back(number.card);
    }
    return zeroes;
}

int CardLine::CountGroupMultOnRightSide() const
{
    return m_RightSide->CountCard(CardKind::Mult);
}

int CardLine::CountGroupMultWithGauffreOnRightSide() const
{
    // A product counts once, however many such factors it has.
    return static_cast<int>(std::ranges::count_if(ProductsOf(*m_RightSide), &CardGroupMult::HasGauffre));
}

} // namespace Glimmerax::Algebra::Core
