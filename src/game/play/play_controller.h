#pragma once

#include "foundation/storage/data_storage_manager.h"
#include "game/menus/menu.h"
#include "game/play/level_controller.h"
#include "game/play/level_result.h"
#include "game/play/play_button.h"
#include "game/play/win_menu.h"
#include "game/tutorials/mth_tuto_mgr.h"
#include "rules/actions/win/action_anim_explosion.h"
#include "rules/actions/win/action_anim_win_sub_level.h"
#include "rules/actions/win/action_anim_x.h"

namespace Glimmerax::Algebra {

class ChapterManager;
class CurrentIslands;
class DebugManager;
class LevelBank;
class ProgressionManager;

/// Drives the play scene: it takes the player through a chapter's levels, each from its tutorial to its score panel.
/// Its states advance while it draws, because the win sequence does.
class PlayController : public Menu, private ILevelTutorials, private ITutorialScene {
public:
    enum class State {
        AskLevelFile, ///< There is no usable level; the player can only go back.
        Play,
        ResetLevel,
        WaitingNext, ///< The box is alone and celebrates. The winning move can still be undone.
        AnimNext,    ///< The box eats the other cards.
        MenuScore
    };

    /// Takes its services from the scene's context, and shows backgrounds on `background`.
    PlayController(Engine::Scene& scene, Core::GUITexture& background);

    State GetState() const { return m_state; }
    LevelController& Level() override { return m_levelController; }
    const LevelResult& Result() const { return m_levelResult; }
    void RestartLevel() override;

private:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnGUI() override;
    void OnApplicationQuit() override;

    bool ShowsTutorials() const override;
    void StartTutorial(const std::string& name) override { m_tutorialManager.StartTuto(name); }
    void DrawCaption(const Engine::Rect& rect, const std::string& key) override;

    void LoadGameLevel(const std::string& levelName);
    void StartNewLevel(const std::string& levelId);
    void StartNextChapter();
    void ShowLevelBackground();
    void ShowCurrentZalmorOnDesk();
    /// The next level's id, or nothing after the chapter's last.
    std::optional<std::string> NextLevelId() const;

    void HandleGUIButtonClicks();
    void LeaveForLevelMenu();
    void UndoMove();
    void StateUpdate();

    void DrawState();
    void DrawZalmorOnDesk() const;
    void DrawButtons();
    void ResetLevel();
    void WatchForWin();
    void AwaitWinConfirmation();
    void OpenScorePanel();
    /// Once in each try at a level.
    void RecordWin();
    void MarkChapterComplete();

    LevelBank& m_levelBank;
    const ChapterManager& m_chapterManager;
    ProgressionManager& m_progression;
    AccountServices::Storage::IDataStorageManager& m_dataStorageManager;
    CurrentIslands& m_currentIslands;
    DebugManager& m_debugManager;
    Core::MouseController& m_mouseController;
    Engine::Handle<Core::GUITexture> m_background;

    Core::Rules::ActionManager m_actionManager;
    LevelController m_levelController;
    MthTutoMgr m_tutorialManager{*this};
    LevelResult m_levelResult{m_levelController};
    WinMenu m_winMenu;
    Core::Rules::ActionAnimX m_actionAnimX{m_levelController.GetBoard()};
    std::unique_ptr<Core::Rules::ActionAnimWinSubLevel> m_actionAnimWinSubLevel;
    Core::Rules::ActionAnimExplosion m_actionAnimExplosion;

    PlayButton m_replayButton{"Images/Fx/BTN04", CornerButtonSize(), 0};
    PlayButton m_undoButton{"Images/Fx/BTNUndo", CornerButtonSize(), 1};
    PlayButton m_hintButton{"Images/Fx/BTN05", CornerButtonSize(), 2};

    State m_state = State::AskLevelFile;
    int m_currentLevelIndex = 0;
    Core::Rules::Stopwatch m_timeSinceWin;
    bool m_winRecorded = false;
    const Engine::Picture* m_zalmorOnDesk = nullptr;
    int m_stageOnDesk = 0;
    /// What the last frame of play drew, shown unchanged while the level is being left.
    Engine::DrawList m_lastLook;
};

} // namespace Glimmerax::Algebra
