/*
 * Runs a level from loading to the next one, through a state machine split between two callbacks.
 * Update handles the buttons, the level's input and the tap that leaves the score panel, while
 * OnGUI draws and, through DrawState, carries out a requested reset, notices the win and moves on
 * to the score panel. A confirmed win is first computed, then recorded, and m_winRecorded keeps
 * that to once until a level starts or is reset. A blocking tutorial holds back the level's
 * updates, and once the scene unloads, OnGUI only replays its last drawing.
 */
#include "game/play/play_controller.h"

#include "engine/canvas/canvas.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/screen.h"
#include "equations/input/mouse_finger.h"
#include "equations/notation/card_prototype_bank.h"
#include "equations/screen/gui_utility.h"
#include "foundation/storage/data_storage_manager.h"
#include "game/app/profile_context.h"
#include "game/developer/debug_manager.h"
#include "game/levels/chapter_bank.h"
#include "game/levels/level_bank.h"
#include "game/menus/current_islands.h"
#include "game/menus/zalmor_pictures.h"
#include "game/progression/progression_manager.h"

#include <array>

namespace Glimmerax::Algebra {

using namespace Core;
using namespace Core::Rules;
using namespace Engine;

namespace {

constexpr float SecondsToConfirmWin = 2;
/// A press this near the box confirms the win at once; in reference units.
constexpr float ConfirmReach = 100;

constexpr float DeskZalmorSize = 90;
constexpr float DeskZalmorInset = 100;

const Sound& FindChapterMusic(int chapter)
{
    // Indexed by chapter id, from 0 to 4. Any other id throws below instead of reading past the
    // array.
    constexpr std::array Variants{"", "_v2", "_v3", "_v4", ""};
    if (chapter < 0 || chapter >= std::ssize(Variants))
        throw InvalidOperationException(fmt::format("Unkown current chapter {}", chapter));
    const std::string path =
        fmt::format("Sons/SndLoop_Game_WhilePlaying{}", Variants[static_cast<std::size_t>(chapter)]);
    const Sound* music = Resources::LoadSound(path);
    if (!music)
        throw FileNotFoundException("Sound resource " + path + " not found");
    return *music;
}

} // namespace

PlayController::PlayController(Scene& scene, GUITexture& background)
    : Menu(scene.GetContainer(), "PlayController"),
      m_levelBank(scene.Resolve<LevelBank>()),
      m_chapterManager(scene.Resolve<ChapterManager>()),
      m_progression(scene.Resolve<ProgressionManager>()),
      m_dataStorageManager(scene.Resolve<AccountServices::Storage::DataStorageManager>()),
      m_currentIslands(scene.Resolve<CurrentIslands>()),
      m_debugManager(scene.Resolve<DebugManager>()),
      m_mouseController(scene.Resolve<MouseController>()),
      m_background(background),
      m_levelController(scene.Resolve<EquationCardBank>(), m_mouseController, m_actionManager, this),
      m_winMenu(scene, m_fontManager, m_levelResult)
{}

void PlayController::Awake()
{
    CreateBackButton();
    ZalmorPictures::SelectChapter(m_chapterManager.CurrentChapterId());
    // On a phone the buttons reach well into the board, and a tap on a card under one would press it.
    const Rect& undo = m_undoButton.ScreenRect();
    // The undo button is one place to the left of the replay button, so this span covers both and
    // the gap between them.
    const Rect undoAndReplay{undo.x, undo.y, m_replayButton.ScreenRect().Right() - undo.x, undo.height};
    for (const Rect& buttons : {BackButtonRect(), undoAndReplay}) {
        m_levelController.AddObstacle(
            Rect::At(GUIUtility::AdaptScreenToIpad(buttons.Position()), GUIUtility::AdaptScreenToIpad(buttons.Size())));
    }
    m_mouseController.AdaptToScreen();
    if (const auto& levelName = Object().GetScene().Resolve<ProfileContext>().LevelToLoad)
        LoadGameLevel(*levelName);
    else
        m_logger.Debug("LevelName = null");
    // Comes after the attempt to load, since a level may name its own picture. Without a level,
    // the chapter's picture shows.
    ShowLevelBackground();
}

void PlayController::Start()
{
    m_audioManager.PlayMusic(&FindChapterMusic(m_chapterManager.CurrentChapterId()), 1);
}

// Levels

void PlayController::LoadGameLevel(const std::string& levelName)
{
    // Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole name is the id.
    // "a/b/12" gives "12", and "a/" gives an empty id, which starts nothing.
    const std::string levelId = levelName.substr(levelName.rfind('/') + 1);
    if (!levelId.empty() && !levelId.starts_with('.'))
        StartNewLevel(levelId);
}

void PlayController::StartNewLevel(const std::string& levelId)
{
    m_tutorialManager.EndTuto();
    m_debugManager.Clear();
    try {
        // Whatever reads the loaded level waits until this has succeeded. On failure the state
        // becomes AskLevelFile, in which the level is neither updated nor drawn.
        m_levelBank.LoadLevelById(levelId);
    } catch (const Exception& error) {
        Log::Error(fmt::format("Level {}/{} cannot be loaded: {}", m_levelBank.fileName, levelId, error.what()));
        m_state = State::AskLevelFile;
        return;
    }
    CardPrototypeBank::FlushAllTexture();
    m_levelController.Start(m_levelBank.levelDebug);
    // The index and the state must be set before the two Show calls below: the first ignores the
    // level's own picture in AskLevelFile, and the second derives the stage from the index.
    m_currentLevelIndex = m_levelBank.FindLevelIdx(levelId);
    m_state = State::Play;
    m_winRecorded = false;
    ShowLevelBackground();
    ShowCurrentZalmorOnDesk();
    m_gamingStatsManager.NotifyLevelStart(m_levelController);
}

void PlayController::RestartLevel()
{
    // Only requests the reset, which DrawState performs at the next drawing. Leaving MenuScore
    // here also keeps StateUpdate, which comes later in the same Update, from taking the same
    // release as a wish for the next level.
    m_state = State::ResetLevel;
    m_actionAnimX.EndAction();
    m_tutorialManager.EndTuto();
    m_winMenu.Close();
}

void PlayController::ResetLevel()
{
    m_debugManager.Clear();
    m_gamingStatsManager.NotifyLevelReset(m_levelResult);
    // The level bank still holds the level, so a new try needs no loading. Clearing m_winRecorded
    // below lets a better try raise the stars.
    m_levelController.Start(m_levelBank.levelDebug);
    m_state = State::Play;
    m_winRecorded = false;
}

void PlayController::StartNextChapter()
{
    const int next = m_chapterManager.CurrentChapterId() + 1;
    MarkChapterComplete();
    m_currentIslands.SetCurrentIsland(m_progression.GetProgression().currentBundle, next);
    LoadScene(SceneNames::Victory(next));
}

std::optional<std::string> PlayController::NextLevelId() const
{
    // With 10 levels, index 9 is the last: 9 + 1 >= 10, so there is no next one.
    if (m_currentLevelIndex + 1 >= m_levelBank.NbLevels())
        return std::nullopt;
    return m_levelBank.FindLevelId(m_currentLevelIndex + 1);
}

void PlayController::ShowLevelBackground()
{
    std::string name = m_chapterManager.CurrentChapter().backgroundImage;
    // The state is tested first, so that levelDebug is not read when no level could be started.
    if (m_state != State::AskLevelFile && !m_levelBank.levelDebug->backgroundImage.empty())
        name = m_levelBank.levelDebug->backgroundImage;
    m_fontManager.boardIsPaper = name.starts_with("FondPapier");
    m_background->texture = Resources::LoadPicture("Images/fond/" + name);
    m_background->pixelInset = Rect::Around({0, 0}, Screen::Size());
}

void PlayController::ShowCurrentZalmorOnDesk()
{
    const int stage = LevelBank::GetLevel(m_levelBank.FindLevelId(m_currentLevelIndex)) + 1;
    // The exchange stores the new stage and returns the old one, so the picture is loaded only
    // when the stage changes. A level of group 2 shows stage 3.
    if (std::exchange(m_stageOnDesk, stage) != stage)
        m_zalmorOnDesk = ZalmorPictures::Load(ZalmorPictures::Size::Half, m_chapterManager.CurrentChapterId(), stage);
}

bool PlayController::ShowsTutorials() const
{
    return m_appStatusManager.GetShowTutorial();
}

// Input and steps

void PlayController::Update()
{
    m_mouseController.Update();
    // A click may start to leave the scene, hence the second test before the level or the tutorial
    // is touched.
    if (!IsUnloading())
        HandleGUIButtonClicks();
    if (IsUnloading())
        return;

    // Kept for the whole frame: a tutorial that begins to block during StateUpdate gets its first
    // update in the next frame, unless a drag has just ended.
    const bool isBlocked = m_tutorialManager.IsBlocking();
    if (!isBlocked)
        StateUpdate();
    if (isBlocked || m_mouseController.m_CurrentEvt.m_Type == MouseController::Type::DragEnd)
        m_tutorialManager.Update(BackButtonRect());
}

void PlayController::HandleGUIButtonClicks()
{
    // Tested before the held card, so that the player can leave even in the middle of a drag.
    if (HasUserTriggeredBackButton()) {
        LeaveForLevelMenu();
    } else if (m_levelController.GetRuleManager().IsHoldingCard()) {
        return; // A card that is dropped on a button does not press it.
    } else if (m_replayButton.IsClicked()) {
        m_audioManager.PlayClick();
        RestartLevel();
    } else if (m_undoButton.IsClicked()) {
        UndoMove();
    } else if (m_hintButton.IsClicked()) {
        m_tutorialManager.DoHintTuto();
        m_audioManager.PlayClick();
    }
}

void PlayController::LeaveForLevelMenu()
{
    m_gamingStatsManager.NotifyLevelQuit();
    m_tutorialManager.EndTuto();
    m_audioManager.PlayClick();
    CardPrototypeBank::FlushAllTexture();
    const int island = m_currentIslands.GetCurrentIsland(m_progression.GetProgression().currentBundle);
    LoadScene(SceneNames::LevelMenu(island));
}

void PlayController::UndoMove()
{
    // Undoing the winning move leaves the state at WaitingNext for the moment.
    // AwaitWinConfirmation finds at the next drawing that the level is no longer won, and returns
    // to Play.
    if (!m_levelController.Undo())
        return;
    m_gamingStatsManager.NotifyLevelUndo();
    m_audioManager.PlayClick();
    m_actionAnimX.EndAction();
    // With moves still left to undo, the tutorial reacts to the undo itself; back at the first
    // position, it starts again.
    if (m_levelController.CanUndo())
        m_tutorialManager.DoUndoTuto();
    else
        m_tutorialManager.RestartTuto();
}

void PlayController::StateUpdate()
{
    // The level goes on taking input in WaitingNext, because the win is not yet confirmed. In
    // MenuScore a release anywhere leads on, except over the back button.
    if (m_state == State::Play || m_state == State::WaitingNext) {
        m_levelController.Update();
    } else if (m_state == State::MenuScore && m_winMenu.HasFinished() && MouseFinger::TestButtonUp(Screen::Bounds()) &&
               !MouseFinger::TestButtonUp(BackButtonRect())) {
        Resources::UnloadUnused();
        m_winMenu.Close();
        if (const auto next = NextLevelId())
            StartNewLevel(*next);
        else
            StartNextChapter();
    }
}

void PlayController::FixedUpdate()
{
    // A blocking tutorial freezes the animations and the level together, but must itself go on, or
    // it could not reach its end.
    if (!m_tutorialManager.IsBlocking()) {
        m_actionAnimX.DoAction();
        m_actionManager.Update();
        m_levelController.FixedUpdate();
        m_levelController.EndFixedUpdate();
    }
    m_tutorialManager.FixedUpdate();
}

// Drawing

void PlayController::OnGUI()
{
    // Drawing moves the level on, which must stand still while the black covers it.
    if (IsUnloading()) {
        Canvas::Redraw(m_lastLook);
        return;
    }
    // Remembers where this controller's drawing begins, so that only its own part is copied at the
    // end. The copy is made in each frame, since the scene may start to unload before the next
    // one.
    const std::size_t first = Canvas::DrawnCount();
    if (!m_tutorialManager.IsBlocking())
        m_actionAnimX.OnGUI();
    DrawZalmorOnDesk();
    DrawState();
    if (!m_tutorialManager.IsBlocking())
        m_actionManager.OnGUI();
    m_tutorialManager.OnGUI();
    DrawButtons();
    m_debugManager.OnGUI();
    const auto drawn = Canvas::DrawnSince(first);
    m_lastLook.assign(drawn.begin(), drawn.end());
}

void PlayController::DrawState()
{
    switch (m_state) {
    case State::AskLevelFile: break;
    // ResetLevel sets the state to Play, and falling through draws the fresh level in the same
    // frame.
    case State::ResetLevel: ResetLevel(); [[fallthrough]];
    case State::Play:
        m_levelController.OnGUI();
        WatchForWin();
        break;
    case State::WaitingNext:
        m_levelController.OnGUI();
        AwaitWinConfirmation();
        break;
    case State::AnimNext:
        m_levelController.OnGUI();
        // A false result means that the animation is over. The state changes here, but the panel
        // is first drawn in the next frame.
        if (!m_actionAnimWinSubLevel->OnGUI())
            OpenScorePanel();
        break;
    case State::MenuScore:
        m_winMenu.OnGUI();
        m_actionAnimExplosion.OnGUI();
        break;
    }
}

void PlayController::DrawZalmorOnDesk() const
{
    if (m_state == State::AskLevelFile || m_state == State::MenuScore)
        return;
    const Vector2 square{1, 1 / GUIUtility::GetScreenRefRatio()};
    // The picture starts 100 units in from the reference screen's far corner and is 90 wide, which
    // leaves a margin of 10.
    const Rect place =
        GUIUtility::AdaptToScreenR(Rect::At(GUIUtility::RefScreen - square * DeskZalmorInset, square * DeskZalmorSize));
    Canvas::DrawPictureToFit(place, m_zalmorOnDesk);
    Canvas::DrawLabel(place, std::to_string(m_currentLevelIndex + 1), m_fontManager.GetFontTuto(2));
}

void PlayController::DrawButtons()
{
    // isShown also decides whether a button answers, so the values set here govern the clicks of
    // the next Update. The replay button stays through the win sequence and blocking tutorials,
    // while the other two need a level in play.
    const bool isPlaying = (m_state == State::Play || m_state == State::WaitingNext) && !m_tutorialManager.IsBlocking();
    m_replayButton.isShown = m_state != State::AskLevelFile;
    m_undoButton.isShown = isPlaying && m_levelController.CanUndo();
    m_hintButton.isShown = isPlaying && m_tutorialManager.HasHintTuto();

    DrawBackButton();
    for (const PlayButton* button : {&m_replayButton, &m_undoButton, &m_hintButton})
        button->Draw();
}

void PlayController::DrawCaption(const Rect& rect, const std::string& key)
{
    const Canvas::SavedState saved;
    m_fontManager.GUILabelCenteredInRect(rect, m_fontManager.Get(key), FontType::Title, 3);
}

// Winning

void PlayController::WatchForWin()
{
    // A won board counts only while the level is in its Waiting state. The check runs at each
    // drawing in Play, so a win that comes earlier is picked up later.
    if (m_levelController.GetState() != LevelController::State::Waiting || !m_levelController.IsWon())
        return;
    m_state = State::WaitingNext;
    m_actionAnimX.SetCard(m_levelController.FindX());
    m_actionAnimX.StartAction();
    m_timeSinceWin.Start();
}

void PlayController::AwaitWinConfirmation()
{
    // Checked again at each drawing, since an undo can take the win back until it is confirmed.
    if (!m_levelController.IsWon()) {
        m_actionAnimX.EndAction();
        m_state = State::Play;
        return;
    }
    const CardPtr box = m_levelController.FindX();
    m_actionAnimX.SetCard(box);
    // The box's position is in reference units, so the pointer is converted before the two are
    // compared. A press 80 units away confirms at once; one 120 units away does not, and the win
    // then waits until more than 2 s have passed.
    const Vector2 pointer = GUIUtility::AdaptScreenToIpad(Input::PointerPosition());
    const bool isTapped = Input::PointerPressed() && Distance(pointer, box->GetLocalPos()) < ConfirmReach;
    if (!isTapped && m_timeSinceWin.Elapsed() <= SecondsToConfirmWin)
        return;

    m_levelController.XParticleHide();
    m_actionAnimX.EndAction();
    // Must come before RecordWin, which stores starCount, and before the animation that is given
    // the result.
    m_levelResult.ComputeResult();
    if (m_levelController.GetLevelPrototype().bestSolution)
        m_actionAnimWinSubLevel = std::make_unique<ActionAnimWinSubLevel3>(m_levelController, m_levelResult);
    else
        m_actionAnimWinSubLevel = std::make_unique<ActionAnimWinSubLevel1>(m_levelController);
    m_actionAnimWinSubLevel->SetCard(box);
    m_actionAnimWinSubLevel->StartAction();
    m_tutorialManager.EndTuto();
    m_state = State::AnimNext;
    // The win is the player's from now on, whether or not the score panel is ever seen.
    RecordWin();
}

void PlayController::OnApplicationQuit()
{
    // A box that stands alone is a win, even while it could still be undone: quitting does not take it away.
    if (m_state == State::WaitingNext && m_levelController.IsWon()) {
        // The win has not been confirmed in this state, so its stars are not computed yet. In the
        // later states RecordWin has already run.
        m_levelResult.ComputeResult();
        RecordWin();
    }
}

void PlayController::OpenScorePanel()
{
    // The Zalmor grows when the next level belongs to another group.
    const std::string& id = m_levelBank.FindLevelId(m_currentLevelIndex);
    const int group = LevelBank::GetLevel(id);
    const int nextGroup = LevelBank::GetLevel(NextLevelId().value_or(id));
    // From group 2 to another level of group 2, the step is 3 without a transformation; from group
    // 2 to group 3, it is 3 with one. After the chapter's last level the group is compared with
    // itself, so nothing transforms.
    m_actionAnimExplosion.m_DoTransform = group != nextGroup;
    m_actionAnimExplosion.m_KneuStep = group == nextGroup ? group + 1 : nextGroup;
    m_actionAnimExplosion.StartAction();

    m_state = State::MenuScore;
    m_winMenu.Open();
    m_gamingStatsManager.NotifyLevelEnd(m_levelResult);
}

void PlayController::RecordWin()
{
    // Returns the old flag while setting it, so a second call in the same try changes nothing.
    if (std::exchange(m_winRecorded, true))
        return;
    auto& chapter = m_progression.CurrentBundle().GetOrCreateChapter(m_chapterManager.CurrentChapterId());
    bool hasChanged = false;

    const std::string& id = m_levelBank.FindLevelId(m_currentLevelIndex);
    auto& level = chapter.GetOrCreateLevel(id);
    // A stored result is only ever improved: a level won with 3 stars keeps them after a win with
    // 1.
    if (level.lockState != LockState::Won || level.stars < m_levelResult.starCount) {
        level.lockState = LockState::Won;
        level.stars = m_levelResult.starCount;
        hasChanged = true;
    }
    m_logger.Info("Won {0} {1}", id, level.ToString());

    if (const auto nextId = NextLevelId()) {
        auto& next = chapter.GetOrCreateLevel(*nextId);
        // Only a locked level is opened, so that one already won does not fall back to Opened when
        // its predecessor is played again.
        if (next.lockState == LockState::Locked) {
            next.lockState = LockState::Opened;
            m_logger.Info("Unlock {0} {1}", *nextId, next.ToString());
            hasChanged = true;
        }
        m_progression.Save();
    } else {
        MarkChapterComplete();
        hasChanged = true;
    }
    // Written at once: a child may well switch the device off at the sight of the stars.
    if (hasChanged)
        m_dataStorageManager.PersistChanges();
}

void PlayController::MarkChapterComplete()
{
    const int chapter = m_chapterManager.CurrentChapterId();
    auto& bundle = m_progression.CurrentBundle();
    // Set before the next chapter's unlocking is checked, so that the check finds this chapter
    // finished. Repeating the call, as StartNextChapter does after RecordWin, sets the same flag
    // again.
    bundle.GetOrCreateChapter(chapter).lastLevelWon = true;
    bundle.VerifyChapterUnlock(chapter + 1);
    m_progression.Save();
}

} // namespace Glimmerax::Algebra
