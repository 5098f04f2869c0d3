/*
 * Lists the moves that the enabled rules allow from one position, each with the equation that it
 * leads to. The finder first flattens the equation into a list of cards with their places, then
 * makes one pass per rule over single cards, ordered pairs or deck cards. A handler that finds its
 * conditions met copies the equation into a new move and edits the copy. The original stays
 * untouched throughout, so the stored places hold for every pass.
 */
#include "levels/model/legal_moves.h"

#include <cstdlib>
#include <set>

namespace Glimmerax::Levels {
namespace {

constexpr Card Zero{Card::Kind::Number, 0};
constexpr Card One{Card::Kind::Number, 1};
constexpr Card MinusOne{Card::Kind::Number, 1, true};

bool HasCardFor(int number)
{
    // A move whose result no card can show is not offered at all.
    return std::abs(number) <= LargestNumber;
}

void Erase(Sum& sum, std::size_t term)
{
    // Later terms shift down by one, so callers have to mind the order when they still need
    // another index.
    sum.erase(sum.begin() + static_cast<std::ptrdiff_t>(term));
}

/// A term seen as so many times something, which is how like terms are recognised.
struct Multiple {
    int times = 1;
    Term of;

    explicit Multiple(const Term& term) : of(term)
    {
        // A single card is kept whole: a lone 3 is one times 3, not three times an empty term.
        if (term.IsSingleCard())
            return;
        // The loop reads the original while the copy loses its numbers. For 2·3·a it ends with 6
        // times a; numbers below stay in the copy, so a/2 and a/3 are not alike.
        for (const Card card : term.Above()) {
            if (card.IsNumber()) {
                times *= card.Value();
                of.Remove(Row::Above, card);
            }
        }
    }
};

class MoveFinder {
public:
    MoveFinder(const Equation& equation, const RuleSet& rules) : m_equation(equation), m_rules(rules)
    {
        for (const Side side : Sides)
            for (std::size_t term = 0; term < equation[side].size(); ++term)
                for (const Row row : Rows)
                    for (const Card card : equation[side][term][row])
                        m_cards.push_back({side, term, row, card});
    }

    std::vector<Move> Find(const std::vector<Card>& deck) &&
    {
        // The search tries moves in the order of these passes, so reordering them can change which
        // of several equally cheap solutions it finds.
        ForEachCard(Rule::Kill0, &MoveFinder::RemoveZero);
        ForEachPair(Rule::XmXTo0, &MoveFinder::CancelOpposites);
        ForEachPair(Rule::XdivXTo1, &MoveFinder::CancelInFraction);
        ForEachCard(Rule::Kill1, &MoveFinder::RemoveOne);
        ForEachPair(Rule::NmultNToN, &MoveFinder::MultiplyNumbers);
        ForEachPair(Rule::NaddNToN, &MoveFinder::AddNumbers);
        ForEachPair(Rule::NAaddNAToNA, &MoveFinder::GatherLikeTerms);
        ForEachCard(Rule::TurnOnlyCard, &MoveFinder::TurnSingleCard);
        ForEachDeckCard(Rule::DeckToAdd, deck, &MoveFinder::AddToBothSides);
        ForEachDeckCard(Rule::DeckToMult, deck, &MoveFinder::MultiplyBothSides);
        ForEachDeckCard(Rule::DeckToDiv, deck, &MoveFinder::DivideBothSides);
        ForEachCard(Rule::TurnInMult, &MoveFinder::TurnFactor);
        return std::move(m_moves);
    }

private:
    void ForEachCard(Rule rule, void (MoveFinder::*tap)(const BoardCard&))
    {
        if (m_rules.Has(rule))
            for (const BoardCard& card : m_cards)
                (this->*tap)(card);
    }

    /// A drag never crosses to the other side, and one that starts on a zero pops it.
    void ForEachPair(Rule rule, void (MoveFinder::*drag)(const BoardCard&, const BoardCard&))
    {
        // Cards are told apart by address, so two equal cards in one term still make a pair. Each
        // pair comes up in both directions, and handlers that need just one have to turn the other
        // down.
        if (m_rules.Has(rule))
            for (const BoardCard& card : m_cards)
                for (const BoardCard& onto : m_cards)
                    if (&card != &onto && card.side == onto.side && card.value != Zero)
                        (this->*drag)(card, onto);
    }

    void ForEachDeckCard(Rule rule, const std::vector<Card>& deck, void (MoveFinder::*play)(const DeckCard&))
    {
        if (!m_rules.Has(rule))
            return;
        for (std::size_t index = 0; index < deck.size(); ++index) {
            (this->*play)({index, deck[index]});
            if (m_rules.Has(Rule::TurnInDeck))
                (this->*play)({index, deck[index].Flipped()});
        }
    }

    const Term& TermOf(const BoardCard& card) const { return m_equation[card.side][card.term]; }

    /// Records the move and hands out its result, still to be edited.
    Equation& Offer(Move move)
    {
        move.result = m_equation;
        // The reference points into the vector and may dangle after the next Offer, so finish
        // editing one result before offering another.
        return m_moves.emplace_back(std::move(move)).result;
    }

    Sum& OfferOnSide(const Move& move) { return Offer(move)[move.card->side]; }
    Term& OfferInTerm(const Move& move) { return OfferOnSide(move)[move.card->term]; }

    void RemoveZero(const BoardCard& card)
    {
        // A side that is just 0 keeps it, since a side may not be empty. A 0 below is no reason to
        // drop the term.
        if (card.value != Zero || card.row == Row::Below || m_equation[card.side] == Sum{Term{Zero}})
            return;
        Sum& sum = OfferOnSide({.rule = Rule::Kill0, .card = card});
        // The whole term goes, not just the card: 0·a + b becomes b, while 0·a alone on its side
        // becomes a bare 0.
        Erase(sum, card.term);
        if (sum.empty())
            sum.emplace_back(Zero);
    }

    void RemoveOne(const BoardCard& card)
    {
        // A 1 above needs company to be removed, or the row would be left empty, as in 1/a. A 1
        // below can always go, because an empty row below just means there is no fraction.
        if (card.value == One && (card.row == Row::Below || TermOf(card).Above().size() > 1))
            OfferInTerm({.rule = Rule::Kill1, .card = card}).Remove(card.row, One);
    }

    void CancelOpposites(const BoardCard& card, const BoardCard& onto)
    {
        if (!TermOf(card).IsSingleCard() || !TermOf(onto).Is(card.value.Flipped()))
            return;
        Sum& sum = OfferOnSide({.rule = Rule::XmXTo0, .card = card, .onto = onto});
        // The higher index goes first. With terms 1 and 3, erasing 1 first would move the other to
        // index 2, and the second call would hit the wrong term.
        Erase(sum, std::max(card.term, onto.term));
        Erase(sum, std::min(card.term, onto.term));
        sum.emplace_back(Zero);
    }

    void CancelInFraction(const BoardCard& card, const BoardCard& onto)
    {
        // Only the drag from below to above counts, so a cancellation is not offered twice. The
        // signs have to agree too: -a does not cancel a.
        if (card.term != onto.term || card.row != Row::Below || onto.row != Row::Above || card.value != onto.value)
            return;
        Term& term = OfferInTerm({.rule = Rule::XdivXTo1, .card = card, .onto = onto});
        term.Remove(Row::Below, card.value);
        // The 1 that is left takes a further move to clear: a·b/a becomes 1·b, and only RemoveOne
        // makes it b.
        term.Replace(Row::Above, onto.value, One);
    }

    void MultiplyNumbers(const BoardCard& card, const BoardCard& onto)
    {
        const int product = card.value.Value() * onto.value.Value();
        if (card.term != onto.term || card.row != onto.row || !card.value.IsNumber() || !onto.value.IsNumber() ||
            !HasCardFor(product))
            return;
        // This costs nothing, so the search can chain it without using up its budget. The chain
        // still ends, because each step leaves one card fewer.
        Term& term = OfferInTerm({.rule = Rule::NmultNToN, .card = card, .onto = onto, .cost = 0});
        term.Remove(card.row, card.value);
        term.Replace(card.row, onto.value, Card::Number(product));
    }

    // Also asked by GatherLikeTerms, so that a pair of numbers that can be added is not offered
    // under both rules.
    bool CanAddNumbers(const BoardCard& card, const BoardCard& onto) const
    {
        return m_rules.Has(Rule::NaddNToN) && TermOf(card).IsSingleCard() && TermOf(onto).IsSingleCard() &&
               card.value.IsNumber() && onto.value.IsNumber() && HasCardFor(card.value.Value() + onto.value.Value());
    }

    void AddNumbers(const BoardCard& card, const BoardCard& onto)
    {
        if (CanAddNumbers(card, onto))
            OfferMerge(Rule::NaddNToN, card, onto, Term{Card::Number(card.value.Value() + onto.value.Value())});
    }

    /// The terms are held by a card that they share, which keeps the finger clear of the numbers' own targets.
    void GatherLikeTerms(const BoardCard& card, const BoardCard& onto)
    {
        // Two lone 3s are left to AddNumbers when it can take them. If its rule is off, or the sum
        // has no card, they are gathered as 2·3 instead.
        if (card.term == onto.term || card.row != onto.row || card.value != onto.value || CanAddNumbers(card, onto))
            return;
        const Multiple dragged{TermOf(card)};
        const Multiple target{TermOf(onto)};
        // The held card must belong to what the terms share once their numbers above are gone: 2·a
        // and 2·b do not match, and 2·a + 2·a can be held by a but not by 2.
        if (dragged.of != target.of || !dragged.of.Has(card.row, card.value) ||
            !HasCardFor(dragged.times + target.times))
            return;
        Term gathered = dragged.of;
        // 2·a + 3·a becomes a·5. Opposite counts give a 0 factor, as a + -1·a gives a·0, which
        // RemoveZero can then clear.
        gathered.Add(Row::Above, Card::Number(dragged.times + target.times));
        OfferMerge(Rule::NAaddNAToNA, card, onto, std::move(gathered));
    }

    void OfferMerge(Rule rule, const BoardCard& card, const BoardCard& onto, Term merged)
    {
        Sum& sum = OfferOnSide({.rule = rule, .card = card, .onto = onto});
        // Store the merged term before erasing, as erasing an earlier term would shift the
        // target's index.
        sum[onto.term] = std::move(merged);
        Erase(sum, card.term);
    }

    void AddToBothSides(const DeckCard& card)
    {
        for (const BoardCard& onto : m_cards) {
            if (!TermOf(onto).Is(card.value.Flipped()))
                continue;
            // Equal in result and price to adding the card and then cancelling it, one move each:
            // with a dropped on -a, -a + b = c becomes b + 0 = c + a. Doing it in one step avoids
            // the longer side in between and does not ask for the cancelling rule.
            Equation& result = Offer({.rule = Rule::DeckToAdd, .fromDeck = card, .onto = onto, .cost = 2});
            Erase(result[onto.side], onto.term);
            result[onto.side].emplace_back(Zero);
            result[Opposite(onto.side)].emplace_back(card.value);
        }
        // The plain addition is offered as well, whether or not an opposite was found.
        Equation& result = Offer({.rule = Rule::DeckToAdd, .fromDeck = card});
        for (const Side side : Sides)
            result[side].emplace_back(card.value);
    }

    void MultiplyBothSides(const DeckCard& card) { AddToEveryTerm(Rule::DeckToMult, Row::Above, card); }
    void DivideBothSides(const DeckCard& card) { AddToEveryTerm(Rule::DeckToDiv, Row::Below, card); }

    void AddToEveryTerm(Rule rule, Row row, const DeckCard& card)
    {
        Equation& result = Offer({.rule = rule, .fromDeck = card});
        // Every term on both sides gets the card, a 0 included, or the two sides would no longer
        // be equal.
        for (const Side side : Sides)
            for (Term& term : result[side])
                term.Add(row, card.value);
    }

    void TurnSingleCard(const BoardCard& card)
    {
        if (!TermOf(card).IsSingleCard() || card.value == Zero)
            return;
        Term& term = OfferInTerm({.rule = Rule::TurnOnlyCard, .card = card});
        // Two sign changes keep the value: a becomes -a·-1.
        term.Replace(Row::Above, card.value, card.value.Flipped());
        term.Add(Row::Above, MinusOne);
    }

    void TurnFactor(const BoardCard& card)
    {
        // With Kill1 enabled a tap on a 1 belongs to that rule, even where RemoveOne offers
        // nothing, as for the 1 of 1/a.
        const bool isTakenByKill1 = card.value == One && m_rules.Has(Rule::Kill1);
        if (TermOf(card).IsSingleCard() || TermOf(card).IsZero() || isTakenByKill1)
            return;
        const auto partners = TurnPartners(card);
        // In -a·-b·c a tap on c could turn either negative along, so no move is offered.
        if (partners.size() > 1)
            return;
        Term& term = OfferInTerm({.rule = Rule::TurnInMult, .card = card});
        term.Replace(card.row, card.value, card.value.Flipped());
        // Turning one partner as well keeps the product's value: a tap on b in -a·b gives a·-b.
        // With no partner a new -1 makes up for it, so a tap on a in a·b gives -a·b·-1.
        for (const auto& [row, partner] : partners)
            term.Replace(row, partner, partner.Flipped());
        if (partners.empty())
            term.Add(Row::Above, MinusOne);
    }

    /// The factors of which the game turns the first along with the tapped one.
    std::set<std::pair<Row, Card>> TurnPartners(const BoardCard& card) const
    {
        Term others = TermOf(card);
        // Just one copy is taken out, so the tapped card cannot be its own partner but an equal
        // card beside it can. The sets then count equal cards in a row once, as it makes no
        // difference which of them turns.
        others.Remove(card.row, card.value);
        const auto select = [&](auto isWanted) {
            std::set<std::pair<Row, Card>> found;
            for (const Row row : Rows)
                for (const Card other : others[row])
                    if (isWanted(other))
                        found.emplace(row, other);
            return found;
        };
        if (auto negatives = select([](Card other) { return other.negative; }); !negatives.empty())
            return negatives;
        // Reached only when no other factor is negative. A tapped unit then pairs with any other
        // factor and any other card with a 1, so 1·a becomes -1·-a.
        return select([&](Card other) { return card.value.IsUnit() || other == One; });
    }

    const Equation& m_equation;
    const RuleSet& m_rules;
    std::vector<BoardCard> m_cards;
    std::vector<Move> m_moves;
};

} // namespace

std::vector<Move> LegalMoves(const Equation& equation, const std::vector<Card>& deck, const RuleSet& rules)
{
    return MoveFinder{equation, rules}.Find(deck);
}

} // namespace Glimmerax::Levels
