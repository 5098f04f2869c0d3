/*
 * Tutorials that watch the equation while the player brings cards from the deck, and change their
 * texts and arrows to match. `StartAction` records the state to compare with, and each `DoAction`
 * looks at the sides afresh, so progress is read from the cards and not from events. The two that
 * derive from the error watcher share its clock and its error flag; the one for products and
 * fractions keeps two flags of its own.
 */
#include "game/tutorials/deck_tutorials.h"

#include "engine/time.h"
#include "equations/notation/card_prototype_bank.h"
#include "game/play/level_controller.h"

namespace Glimmerax::Algebra {

using namespace Core;

namespace {

constexpr double SecondsBeforeErrorShows = 1;
constexpr Vector2 ArrowToLeftSide{393, 402};
constexpr Vector2 ArrowToRightSide{532, 442};

// Looks at the terms of the side themselves and skips those that are no `CardElementString`,
// without searching inside them.
std::vector<std::string> LeafTexts(const CardGroup& side)
{
    std::vector<std::string> texts;
    for (const auto& term : side.elements) {
        if (const auto leaf = As<CardElementString>(term.card))
            texts.push_back(leaf->Text());
    }
    return texts;
}

std::string Opposite(const std::string& text)
{
    return text.starts_with('-') ? text.substr(1) : "-" + text;
}

// Takes away a single occurrence, so that lists with repeated texts can be matched card by card.
bool RemoveOne(std::vector<std::string>& texts, const std::string& text)
{
    const auto found = std::ranges::find(texts, text);
    if (found == texts.end())
        return false;
    texts.erase(found);
    return true;
}

} // namespace

// The only place that resets the clock. Overrides have to call it, or the error and the waiting
// time of an earlier run would carry over.
void MthTutoErrorWatcher::StartAction()
{
    ClearError();
    m_classicErrorStartTime.reset();
}

// Has to be called again as long as the error stands, since it shows nothing while the time runs.
// First called at 10.0, it still returns at 10.5 and shows the message at 11.1.
void MthTutoErrorWatcher::NoticeError(const char* textKey)
{
    const double now = Engine::Time::Now();
    if (!m_classicErrorStartTime)
        m_classicErrorStartTime = now;
    if (now - *m_classicErrorStartTime <= SecondsBeforeErrorShows)
        return;
    AddText(textKey, {400, 70});
    AddArrow("fl01NE", {724, 70});
    Show();
    m_hasDoneTheClassicError = true;
}

// Leaves the clock running, so that the same mistake after an undo is pointed out without a new
// wait.
void MthTutoErrorWatcher::ClearError()
{
    Clear();
    m_hasDoneTheClassicError = false;
}

bool MthTutoErrorWatcher::IsGuidedMovePending() const
{
    return m_scene.Level().GetRuleManager().IsInsideNonAutoState();
}

void MthTutoDeckToAdd::StartAction()
{
    MthTutoErrorWatcher::StartAction();
    m_termsOnRightAtStart = RightSide().Count();
    Enter(Step::FirstCard);
}

bool MthTutoDeckToAdd::DoAction()
{
    switch (m_step) {
    case Step::FirstCard:
        if (LeftHasCard())
            Enter(Step::SecondCardOnRight);
        else if (RightHasCard())
            Enter(Step::SecondCardOnLeft);
        break;
    case Step::SecondCardOnLeft:
    case Step::SecondCardOnRight:
        // Only the side still open is tested, as the other one was settled by the step before.
        if (m_step == Step::SecondCardOnLeft ? LeftHasCard() : RightHasCard())
            Enter(Step::BothPlaced);
        break;
    case Step::BothPlaced: WatchForError(); break;
    }
    return true;
}

// A card dropped on its opposite leaves a 0; dropped beside the terms, it is one term more.

bool MthTutoDeckToAdd::LeftHasCard() const
{
    // The 3 stands for one term more than two, so the left side is expected to start with two. The
    // right side is measured against its count at the start instead.
    return CountOnLeft(CardPrototypeBank::CardZero()) == 1 || LeftSide().Count() == 3;
}

bool MthTutoDeckToAdd::RightHasCard() const
{
    return CountOnRight(CardPrototypeBank::CardZero()) == 1 || RightSide().Count() == m_termsOnRightAtStart + 1;
}

void MthTutoDeckToAdd::Enter(Step step)
{
    // The old texts go before the new ones are added. `BothPlaced` adds none, which leaves the
    // screen empty until an error is noticed.
    m_step = step;
    Clear();
    switch (step) {
    case Step::FirstCard:
        AddText("MthTutoDeckToAdd", {545, 300});
        AddArrow("dktoad1", ArrowToLeftSide);
        AddArrow("dktoad2", ArrowToRightSide);
        break;
    case Step::SecondCardOnLeft:
        AddText("MthTutoDeckToAdd2", {150, 160});
        AddArrow("dktoad1", ArrowToLeftSide);
        break;
    case Step::SecondCardOnRight:
        AddText("MthTutoDeckToAdd2", {550, 210});
        AddArrow("dktoad2", ArrowToRightSide);
        break;
    case Step::BothPlaced: break;
    }
    Show();
}

// Runs only once both cards are placed. The message goes away by itself when the right side is
// back to two terms, even without an undo. A pending guided move holds back a new message, but not
// the removal of one.
void MthTutoDeckToAdd::WatchForError()
{
    const bool hasTooManyTerms = RightSide().Count() > 2;
    if (IsShowingError() && !hasTooManyTerms)
        ClearError();
    else if (!IsShowingError() && hasTooManyTerms && !IsGuidedMovePending())
        NoticeError("MthTutoDeckToAdd.Error");
}

void MthTutoAddOnWrongSide::StartAction()
{
    MthTutoErrorWatcher::StartAction();
    m_termsOnLeftAtStart = LeftSide().Count();
    m_termsOnRightAtStart = RightSide().Count();
    RecordAllowedCards();
}

bool MthTutoAddOnWrongSide::DoAction()
{
    // While the message shows, nothing is recorded; otherwise the bad card would count as allowed.
    // Only an undo or a new start ends this state.
    if (IsShowingError() || IsGuidedMovePending())
        return true;
    // The bad card is looked for before the counts are compared. The other way round, its arrival
    // would change the count and put it on the list.
    if (HasBadCardOnRight())
        NoticeError("MthTutoAddOnWrongSide");
    else if (LeftSide().Count() != m_termsOnLeftAtStart || RightSide().Count() != m_termsOnRightAtStart)
        RecordAllowedCards();
    return true;
}

// Allows what lies on the right now, plus one opposite for each card that has none yet. With "a"
// and "b" there, "-a" and "-b" may come; with "a" and "-a" there, the pair is complete and adds
// nothing.
void MthTutoAddOnWrongSide::RecordAllowedCards()
{
    const std::vector<std::string> present = LeafTexts(RightSide());
    std::vector<std::string> cancelling;
    for (const std::string& text : present) {
        if (!RemoveOne(cancelling, text))
            cancelling.push_back(Opposite(text));
    }
    // On top of the present cards, one "x" and two zeros are let through.
    m_allowedCards = {"x", "0", "0"};
    m_allowedCards.insert(m_allowedCards.end(), present.begin(), present.end());
    m_allowedCards.insert(m_allowedCards.end(), cancelling.begin(), cancelling.end());
}

bool MthTutoAddOnWrongSide::HasBadCardOnRight() const
{
    std::vector<std::string> unexplained = LeafTexts(RightSide());
    // Each allowed entry explains one card. With "a" on the right at the start, a first "-a" is
    // explained, but a second one is left over and counts as bad.
    for (const std::string& text : m_allowedCards)
        RemoveOne(unexplained, text);
    return !unexplained.empty();
}

MthTutoDeckToMultOrDiv::MthTutoDeckToMultOrDiv(ITutorialScene& scene, std::string key, Vector2 firstText,
                                               Vector2 secondText)
    : MthTutoTextArrow(scene), m_key(std::move(key)), m_firstText(firstText), m_secondText(secondText)
{}

void MthTutoDeckToMultOrDiv::StartAction()
{
    // Both flags are cleared so that the tutorial can be started again from its first text.
    m_firstCardOk = false;
    m_thirdCardOk = false;
    Clear();
    AddText(m_key, m_firstText);
    AddArrow("dktodiv1", {254, 246});
    Show();
}

bool MthTutoDeckToMultOrDiv::DoAction()
{
    // The gap that a product opens for a hovering card is no placed card: the player may yet drop it elsewhere.
    if (m_scene.Level().GetRuleManager().IsHoldingCard())
        return true;
    // The flags are never taken back within a run, so undoing the placed card does not bring the
    // first text back.
    if (!m_firstCardOk && IsFirstCardPlaced()) {
        m_firstCardOk = true;
        Clear();
        // The right side may be finished before the left. Then the hint for it would come too
        // late, and the screen is just cleared.
        if (!m_thirdCardOk) {
            AddText(m_key + "2", m_secondText);
            AddArrow("dktodiv2", {512, 247});
            AddArrow("dktodiv3", {512, 442});
            Show();
        }
    }
    // Two products on the right are not enough: the second count must have dropped to 0 as well.
    // This can hold in the same call that placed the first card, and then clears the hint just
    // added.
    if (!m_thirdCardOk && Line().CountGroupMultOnRightSide() == 2 &&
        Line().CountGroupMultWithGauffreOnRightSide() == 0) {
        m_thirdCardOk = true;
        Clear();
    }
    return true;
}

} // namespace Glimmerax::Algebra
