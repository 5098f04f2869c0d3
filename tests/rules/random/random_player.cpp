/*
 * Plays random gestures on random levels and checks the game in every frame. The finger's waits
 * run through RunFrame(), which hands a line to the oracle as soon as it is committed and puts it
 * on m_history, against which undo and resting cards are compared later. A broken rule throws from
 * Require() with the seed and frame, which is enough to play it again.
 */
#include "tests/rules/random/random_player.h"

#include "engine/time.h"
#include "tests/rules/random/random_level.h"

namespace Glimmerax::Tests {

using namespace Algebra::Core;
using Algebra::LevelController;
using Autoplay::LeavesOf;

namespace {

constexpr int MostCards = 40;
constexpr double LongestMoveSeconds = 5;
// The repeated lengths are drawn more often.
constexpr double FrameLengths[] = {0.004, 1.0 / 60, 1.0 / 60, 1.0 / 30, 1.0 / 30, 0.07, 0.07, 0.15};

} // namespace

// Neighbouring seeds get different looks, so a run over enough seeds goes through all of them.
RandomPlayer::RandomPlayer(std::uint64_t seed, Tally& tally)
    : m_seed(seed), m_dice(seed), m_tally(tally), m_player({"x = a", {}}, Look::All()[seed % Look::All().size()])
{
    // The hook holds this pointer, so the player must stay where it was built.
    m_player.runFrame = [this] { RunFrame(); };
}

void RandomPlayer::Play(int gestureCount)
{
    for (int gesture = 0; gesture < gestureCount; ++gesture, ++m_tally.gestures) {
        // Crowded lines are given up too, since divisions and additions keep making them longer.
        if (--m_gesturesLeftInLevel < 0 || std::ssize(LeavesOf(m_player.Level().GetEquationLine())) > MostCards)
            StartLevel();
        MakeGesture();
        Pause();
    }
}

void RandomPlayer::StartLevel()
{
    LevelText level;
    // Draws again while the level divides by zero or its balance would be 0.
    do {
        level = RandomLevel(m_dice);
        m_oracle = Oracle::For(level.equation, m_dice.Next());
    } while (!m_oracle);

    m_player.Start(level);
    // The lowest entry is the start, and undo must never take it off.
    m_history = {{level.equation, 0}};
    m_gesturesLeftInLevel = m_dice.Between(10, 50);
    m_usualFrameLength = m_dice.OneOf(FrameLengths);
    ++m_tally.levels;
    Require(m_player.Equation() == level.equation, "the level does not start as written");
    // Otherwise the first gesture comes while the level is still settling in.
    if (m_dice.Percent(80))
        m_player.Settle();
}

void RandomPlayer::MakeGesture()
{
    const int roll = m_dice.Between(1, 100);
    const bool isGuided = m_player.Level().GetRuleManager().IsInsideNonAutoState();
    // Out of 100 rolls, 8 are undos. Taps get 20 more, or only 7 while a guided move is open, and
    // the rest are drags.
    if (roll <= 8)
        TapUndoButton();
    else if (roll <= (isGuided ? 15 : 28))
        Tap();
    else
        Drag();
}

void RandomPlayer::Tap()
{
    const Vector2 point = m_dice.Percent(90) ? Near(m_dice.Percent(15) ? AnyDeckCard() : AnyCard()) : Anywhere();
    auto& finger = m_player.Finger();
    finger.Press(point);
    finger.Wait(m_dice.Percent(10) ? 8 : 0);
    finger.Release();
    // Sometimes a second tap follows at once, before the first has had a frame to take effect.
    if (m_dice.Percent(5)) {
        finger.Press(point);
        finger.Release();
    }
    finger.Wait();
}

void RandomPlayer::Drag()
{
    const bool isGuided = m_player.Level().GetRuleManager().IsInsideNonAutoState();
    const CardPtr card = m_dice.Percent(isGuided ? 90 : 20) ? AnyDeckCard() : PromisingCard();
    const Vector2 start = m_dice.Percent(95) ? Near(card) : Anywhere();
    auto& finger = m_player.Finger();
    // A quick flick: press, a short way up and release.
    if (m_dice.Percent(6)) {
        finger.Press(start);
        finger.MoveTo(start + Vector2{static_cast<float>(m_dice.Between(-30, 30)), -20});
        finger.Release();
        return;
    }

    finger.StartDragAt(start);
    // With no stop at all the card is let go right where the drag began.
    for (int stops = m_dice.Percent(70) ? 1 : m_dice.Between(0, 3); stops > 0; --stops) {
        finger.DragTo(DropPointFor(card));
        finger.Wait(m_dice.Between(0, 3));
        if (m_dice.Percent(2))
            Undo();
        // Now and then the level changes with a card in hand. The card variable then still belongs
        // to the old level and serves only to choose the next drop point.
        if (m_dice.Between(1, 500) == 1)
            StartLevel();
    }
    if (m_dice.Percent(10))
        finger.ReleaseAt(DropPointFor(card));
    else
        finger.Release();
}

// The level sees this tap too, as it does in the play scene.
void RandomPlayer::TapUndoButton()
{
    constexpr Vector2 UndoButton{932, 20};
    m_player.Finger().Press(UndoButton);
    m_player.Finger().Release();
    Undo();
    m_player.Finger().Wait();
}

void RandomPlayer::Undo()
{
    // Asked before the undo, which may itself end the guided state. Undoing within a guided move
    // takes back lines that were never put on m_history, so nothing is popped then.
    const bool wasGuided = m_player.Level().GetRuleManager().IsInsideNonAutoState();
    // A refusal is no error: a card may be in hand or in flight, or the history may be empty.
    if (!m_player.Level().Undo())
        return;
    ++m_tally.undos;
    if (!wasGuided) {
        Require(m_history.size() > 1, "there was something to undo before any move");
        m_history.pop_back();
    }
    Require(m_player.Equation() == m_history.back().equation, "undo did not restore the last line");
    Require(m_player.Moves() == m_history.back().moves, "undo did not restore the move count");
}

void RandomPlayer::Pause()
{
    const int roll = m_dice.Between(1, 100);
    if (roll <= 20) {
        m_player.Finger().Wait(m_dice.Between(0, 5));
    } else if (roll <= 80) {
        // Ends even if the game hangs, because RunFrame() throws once input has been blocked for
        // too long.
        while (m_player.Level().GetState() != LevelController::State::Waiting)
            RunFrame();
    } else {
        m_player.Settle();
        CheckCardsAreAtRest();
    }
}

CardPtr RandomPlayer::AnyCard()
{
    const auto leaves = LeavesOf(m_player.Level().GetEquationLine());
    const CardPtr leaf = m_dice.OneOf(leaves);
    return m_dice.Percent(10) && leaf->CountLevel() > 3 ? leaf->Parent() : leaf;
}

CardPtr RandomPlayer::PromisingCard()
{
    // Looks for a card that has a partner, but takes the fourth one drawn in any case.
    constexpr int Tries = 4;
    CardPtr card = AnyCard();
    for (int attempt = 1; attempt < Tries && LookAlikesOf(card).empty(); ++attempt)
        card = AnyCard();
    return card;
}

std::vector<CardPtr> RandomPlayer::LookAlikesOf(const CardPtr& card)
{
    auto& level = m_player.Level();
    auto cards = LeavesOf(level.GetEquationLine());
    std::erase_if(cards, [&](const CardPtr& other) {
        // Only the last character is compared, so -x is a look-alike of x. A card from the deck
        // may match on both sides, one from the board only on its own.
        return other == card || Describe(*other).back() != Describe(*card).back() ||
               !(level.CardIsOnDeck(card) || level.CardsAreOnSameSide(card, other));
    });
    return cards;
}

CardPtr RandomPlayer::AnyDeckCard()
{
    const auto& deck = m_player.Level().GetDeck().elements;
    // The card that a guided move waits for is the one that leans towards the board.
    const auto highest = std::ranges::min(deck, {}, [](const auto& entry) { return entry.card->localRect.y; });
    const bool isGuided = m_player.Level().GetRuleManager().IsInsideNonAutoState();
    return isGuided && m_dice.Percent(90) ? highest.card : m_dice.OneOf(deck).card;
}

Vector2 RandomPlayer::Near(const CardPtr& card)
{
    // A card without a point to grip is aimed at by its position instead.
    const Vector2 grip = Autoplay::GripPoint(m_player.Level(), card).value_or(card->GetGlobalPos());
    const int spread = m_dice.Percent(75) ? 0 : 60;
    return grip + Vector2{static_cast<float>(m_dice.Between(-spread, spread)),
                          static_cast<float>(m_dice.Between(-spread, spread))};
}

Vector2 RandomPlayer::Anywhere()
{
    // Reaches 20 beyond each edge of the 1024 by 768 screen.
    return {static_cast<float>(m_dice.Between(-20, 1044)), static_cast<float>(m_dice.Between(-20, 788))};
}

Vector2 RandomPlayer::DropPointFor(const CardPtr& card)
{
    if (m_dice.Percent(15))
        return Anywhere();

    auto likely = LeavesOf(m_player.Level().GetEquationLine());
    // While the line holds a ?, only those places are likely. Otherwise the choice is between
    // neighbours in the same group and look-alikes.
    if (m_player.Equation().find('?') != std::string::npos)
        std::erase_if(likely, [](const CardPtr& other) { return Describe(*other) != "?"; });
    else if (m_dice.Percent(30))
        std::erase_if(likely, [&](const CardPtr& other) { return other == card || other->Parent() != card->Parent(); });
    else
        likely = LookAlikesOf(card);
    if (!likely.empty() && m_dice.Percent(80))
        return Near(m_dice.OneOf(likely));

    // Two in five drops go straight for the card; the others land one card size to its left, to
    // its right or below it.
    constexpr Vector2 Directions[] = {{0, 0}, {0, 0}, {-1, 0}, {1, 0}, {0, 1}};
    const Vector2 point = Near(AnyCard());
    return point + m_dice.OneOf(Directions) * CardMetrics::Current().cardSize;
}

void RandomPlayer::RunFrame()
{
    ++m_tally.frames;
    m_player.session.Step(m_dice.Percent(85) ? m_usualFrameLength : m_dice.OneOf(FrameLengths));

    const auto state = m_player.Level().GetState();
    // Restarted in each waiting frame, so the limit applies to one unbroken stretch of being busy.
    if (state == LevelController::State::Waiting)
        m_busySince = Engine::Time::Now();
    Require(Engine::Time::Now() - m_busySince < LongestMoveSeconds, "input stays blocked");
    // Lines within a guided move are skipped, because they may have changed on one side only and
    // would fail the oracle.
    if (state == LevelController::State::MovingCards && !m_player.Level().GetRuleManager().IsInsideNonAutoState())
        CheckCommittedLine();
}

void RandomPlayer::CheckCommittedLine()
{
    const std::string equation = m_player.Equation();
    // The flight lasts several frames, but only the first one finds a new line. Moves that leave
    // the text alone are not recorded either.
    if (equation == m_history.back().equation)
        return;
    Require(m_oracle->IsEquivalent(equation), "the algebra is wrong");
    ++m_tally.linesChecked;
    ++m_tally.movesByRule[m_lastRule];
    m_history.push_back({equation, m_player.Moves()});
}

void RandomPlayer::CheckCardsAreAtRest()
{
    auto& level = m_player.Level();
    Require(level.GetFreeCards().empty(), "a card stays in hand");
    // An open guided move shows a line that is not on m_history yet.
    if (!level.GetRuleManager().IsInsideNonAutoState())
        Require(m_player.Equation() == m_history.back().equation, "the equation changed after it was committed");

    auto cards = LeavesOf(level.GetEquationLine());
    for (const auto& element : level.GetDeck().elements)
        cards.push_back(element.card);
    for (const auto& card : cards) {
        const Rect rect = card->GetVisibleCardRect();
        Require(card->showCard && !card->isPhantom && !card->isSnapSelected && !card->isSnapPossible &&
                    card->percentageBehindX == 0 && card->percentageBehindY == 0,
                "a card stays hidden, ghosted or highlighted");
        Require(std::isfinite(rect.x) && std::isfinite(rect.y) && rect.width > 0, "a card has no proper place");
        Require(std::abs(rect.width / rect.height - 1) < 0.05F, "a card stays distorted");
        // Only the centre has to be on the screen, so a card may stick out over the edge.
        Require(
            Rect{0, 0, 1024, 768}.Contains(rect.Center()),
            fmt::format("{} lies off the screen, at {}, {} and {} wide", Describe(*card), rect.x, rect.y, rect.width));
    }
}

void RandomPlayer::Require(bool condition, std::string_view what)
{
    if (condition)
        return;
    throw Engine::Exception{
        fmt::format("Seed {}, frame {}: {}.\n  start: {}\n  last:  {}\n  now:   {}\n  deck {}, rule {}", m_seed,
                    Engine::Time::FrameCount(), what, m_history.front().equation, m_history.back().equation,
                    m_player.Equation(), m_player.Deck(), m_lastRule)};
}

void RandomPlayer::RegisterRuleExecute(std::string_view ruleName, const MouseController::Evt& /*evt*/,
                                       std::string_view /*step*/)
{
    // These two leave the equation as it is, so the next changed line is credited to the last rule
    // that could have caused it.
    if (ruleName != "MoveInBoard" && ruleName != "TurnInDeck")
        m_lastRule = ruleName;
}

} // namespace Glimmerax::Tests
