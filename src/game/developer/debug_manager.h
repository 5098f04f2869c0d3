#pragma once

#include "rules/game_services.h"

#include <deque>

namespace Glimmerax::Algebra {

class AudioManager;
class LevelBank;

/// Collects what the rules and the input have done lately, and shows it over the play scene on the D key, in a
/// development build.
class DebugManager : public Core::Rules::IRuleDiagnostics {
public:
    enum class ShowDebugStatus { Nothing, All, LevelOnly };

    DebugManager(const AudioManager& audioManager, const LevelBank& levelBank, Core::MouseController& mouseController);
    ~DebugManager() override;

    void RegisterRuleExecute(std::string_view ruleName, const Core::MouseController::Evt& evt,
                             std::string_view step) override;
    void RecordLastMovedCardPosition(const Core::Card& card) override;
    void NotifyBlockInput(bool blocked, std::string_view name) override { m_blockedInputId = blocked ? name : ""; }
    void RegisterIPhoneTouch(int count);

    ShowDebugStatus Status() const { return m_showDebug; }
    std::string_view StatusName() const;
    void ToggleDebug();
    /// Forgets all that belongs to one try at a level.
    void Clear();

    /// Listens for the D key in a development build, and draws the overlay.
    void OnGUI();

private:
    void DrawDetails() const;

    const AudioManager& m_audioManager;
    const LevelBank& m_levelBank;
    ShowDebugStatus m_showDebug = ShowDebugStatus::Nothing;
    Engine::Vector2 m_lastCardPos;
    std::deque<int> m_lastTouchCounts;
    std::deque<std::string> m_lastRuleExecutes;
    std::string m_blockedInputId;
    Engine::Subscription m_touchCounts;
};

} // namespace Glimmerax::Algebra
