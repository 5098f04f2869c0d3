#pragma once

#include "tests/rules/random/dice.h"
#include "tests/rules/random/oracle.h"
#include "tests/rules/support/player.h"

namespace Glimmerax::Tests {

/// Taps, drags, undoes and restarts at random, without waiting for animations and with uneven frames, through one
/// random level after another. After each frame it checks what must always be true, and throws at the first thing that
/// is not.
class RandomPlayer : private Algebra::Core::Rules::IRuleDiagnostics {
public:
    struct Tally {
        long gestures = 0;
        long frames = 0;
        long levels = 0;
        long linesChecked = 0;
        long undos = 0;
        /// How often each rule changed the equation.
        std::map<std::string, long> movesByRule;
    };

    RandomPlayer(std::uint64_t seed, Tally& tally);

    void Play(int gestureCount);

private:
    /// A committed line, as the history should hold it.
    struct Step {
        std::string equation;
        int moves;
    };

    void StartLevel();
    void MakeGesture();
    void Tap();
    void Drag();
    void TapUndoButton();
    void Undo();
    void Pause();

    CardPtr AnyCard();
    /// Most often one that has a look-alike.
    CardPtr PromisingCard();
    /// The cards with the same figure, on either face, that a drag from this one can reach.
    std::vector<CardPtr> LookAlikesOf(const CardPtr& card);
    CardPtr AnyDeckCard();
    Vector2 Near(const CardPtr& card);
    Vector2 Anywhere();
    Vector2 DropPointFor(const CardPtr& card);

    void RunFrame();
    void CheckCommittedLine();
    void CheckCardsAreAtRest();
    void Require(bool condition, std::string_view what);
    void RegisterRuleExecute(std::string_view ruleName, const Algebra::Core::MouseController::Evt& evt,
                             std::string_view step) override;

    std::uint64_t m_seed;
    Dice m_dice;
    Tally& m_tally;
    Player m_player;
    Algebra::Core::Rules::GameServices m_services{nullptr, nullptr, this};

    std::optional<Oracle> m_oracle;
    std::vector<Step> m_history;
    std::string m_lastRule;
    int m_gesturesLeftInLevel = 0;
    double m_usualFrameLength = 0;
    double m_busySince = 0;
};

} // namespace Glimmerax::Tests
