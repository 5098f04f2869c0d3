#pragma once

#include "equations/input/mouse_controller.h"
#include "equations/screen/timer.h"
#include "game/levels/level_prototype.h"
#include "game/play/box_particles.h"
#include "rules/actions/action_manager.h"
#include "rules/level.h"
#include "rules/rl_rule_mgr.h"

namespace Glimmerax::Algebra {

/// How a level opens its tutorial.
class ILevelTutorials {
public:
    virtual ~ILevelTutorials() = default;

    virtual bool ShowsTutorials() const = 0;
    virtual void StartTutorial(const std::string& name) = 0;
};

/// Runs one level on the board: hands gestures to the rules, commits each finished move, lays the cards out again and
/// draws them. Its owner drives it, in each frame in this order:
///   every fixed step:  the action manager's `Update`, `FixedUpdate`, `EndFixedUpdate`
///   once:              the gesture recogniser's `Update`, `Update`
///   the drawing pass:  `OnGUI`, the action manager's `OnGUI`
class LevelController : public Core::Rules::ILevel {
public:
    enum class State {
        Intro,         ///< The level's tutorial is about to open.
        Waiting,       ///< For a gesture, or for the end of a drag.
        ActionRunning, ///< A move is being played out.
        MovingCards    ///< The move is committed, and the cards set off for their new places.
    };

    /// Without `tutorials`, no level opens one.
    LevelController(const Core::EquationCardBank& equationCardBank, Core::MouseController& mouseController,
                    Core::Rules::ActionManager& actionManager, ILevelTutorials* tutorials = nullptr);
    LevelController(const LevelController&) = delete;
    LevelController& operator=(const LevelController&) = delete;
    ~LevelController() override;

    /// Sets the level up. Nothing of the one before goes on, not even its animations.
    void Start(std::shared_ptr<const LevelPrototype> levelPrototype);

    /// A part of the reference screen that the layout keeps free of cards, in this level and all later ones.
    void AddObstacle(const Engine::Rect& obstacle) { m_obstacles.push_back(obstacle); }

    void Update();
    void FixedUpdate();
    void EndFixedUpdate();
    void OnGUI();

    /// Takes the last move back, or the first half of a guided one. While a card is in hand or a move is being played
    /// out, or with nothing to take back, it does nothing and answers false.
    bool Undo();

    /// Whether the only box stands alone and face up on its side, with no move under way.
    bool IsWon() const;
    static bool IsXAlone(const Core::CardGroupAdd& side);
    /// The first face-up box that is a term of its own, or null.
    static Core::CardPtr FindXOneSide(const Core::CardGroupAdd& side);
    Core::CardPtr FindX() const;
    /// Every box, turned or not, inside products too.
    std::vector<Core::CardPtr> FindAllX() const;

    State GetState() const { return m_state; }
    /// Only once a level has started.
    const LevelPrototype& GetLevelPrototype() const { return *m_levelPrototype; }
    const Core::Timer& GetTimer() const { return m_timer; }
    int GetNbMove() const { return m_cardLines.GetNbMove(); }
    bool CanUndo() const { return m_cardLines.CanUndo(); }
    Core::Rules::RlRuleMgr& GetRuleManager() { return m_ruleManager; }
    void XParticleHide() { m_boxParticles.Hide(); }

    const Core::Board& GetBoard() const override { return m_board; }
    Core::CardLineList& GetCardLines() override { return m_cardLines; }
    std::shared_ptr<Core::CardLine> GetEquationLine() const override { return m_cardLines.GetEquationLine(); }
    Core::CardGroupDeck& GetDeck() override { return *m_cardGroupDeck; }
    std::vector<Core::CardPtr>& GetFreeCards() override { return m_freeCards; }
    Core::Rules::ActionManager& GetActionManager() override { return m_actionManager; }
    void AddAMove() override { m_cardLines.AddOneMove(); }

    bool CardIsOnDeck(const Core::CardPtr& card) const override;
    bool CardIsOnLeftBoard(const Core::CardPtr& card) const override;
    bool CardIsOnRightBoard(const Core::CardPtr& card) const override;
    bool CardIsOnTopOfLeftBoard(const Core::CardPtr& card) const override;
    bool CardIsOnTopOfRightBoard(const Core::CardPtr& card) const override;
    bool CardIsOnTopOfBoard(const Core::CardPtr& card) const override;
    bool CardsAreOnSameSide(const Core::CardPtr& a, const Core::CardPtr& b) const override;
    Core::CardPtr FindNearestCardAtPos(Engine::Vector2 position, float limit) const override;

private:
    void PrepareRules();
    void CreateDeckPosition(bool turnCardsInDeck);
    void StartTimer();
    void UpdateWaiting();
    void HandleGesture(const Core::MouseController::Evt& evt);
    void CommitMove();
    void ComputeParentHood();
    /// Lays out each side that is not the box alone.
    void ActivateDplMgr();
    void DrawMoveCounter() const;

    const Core::EquationCardBank& m_equationCardBank;
    Core::MouseController& m_mouseController;
    Core::Rules::ActionManager& m_actionManager;
    ILevelTutorials* m_tutorials;
    Engine::Subscription m_actionUpdated;

    std::shared_ptr<const LevelPrototype> m_levelPrototype;
    State m_state = State::Waiting;
    Core::Timer m_timer;
    Core::Board m_board;
    std::vector<Engine::Rect> m_obstacles;
    Core::CardLineList m_cardLines;
    const std::shared_ptr<Core::CardGroupDeck> m_cardGroupDeck = std::make_shared<Core::CardGroupDeck>();
    std::vector<Core::CardPtr> m_freeCards;
    Core::Rules::RlRuleMgr m_ruleManager{*this};
    BoxParticles m_boxParticles;

    int m_passCount = 0;              ///< Frames since the level started.
    int m_guiPassCount = 0;           ///< Their number when the level was last drawn.
    int m_actionRunningPassCount = 0; ///< Frames since the last gesture ended.
    bool m_isLaidOut = false;
};

} // namespace Glimmerax::Algebra
