/*
 * Builds the title scene and turns presses on its buttons into scene changes or the end of the
 * program. Definition gives the menu its pop-up layer and age gate, and Start then creates the
 * page that holds the buttons. Until then the page is empty, so Update, OnGUI and Quit test for
 * it. Each frame handles presses first, then moves the background, then looks at the back button.
 */
#include "game/menus/title/intro_menu.h"

#include "equations/input/mouse_finger.h"
#include "equations/screen/gui_utility.h"
#include "foundation/platform/app_quit_utility.h"
#include "game/app/profile_context.h"
#include "game/host/app_context_service_layer.h"
#include "game/levels/level_bundle_manager.h"
#include "game/progression/progression_manager.h"

namespace Glimmerax::Algebra {

using namespace Engine;
using namespace Core;

namespace {

bool IsPressed(const GUITexture& button)
{
    return button.IsRunning() && MouseFinger::TestButtonDown(button);
}

/// For the small buttons, whose caption stands below them.
bool IsPressedWithCaption(const GUITexture& button)
{
    return button.IsRunning() && MouseFinger::TestButtonDown(GUIUtility::ExpandRectAtBottom(button.GetScreenRect()));
}

} // namespace

SceneDefinition IntroMenu::Definition()
{
    return ProfileContext::GameScene(SceneNames::Title, [](Scene& scene) {
        ActionFirstPage::BuildScenery(scene);
        auto& menu = scene.CreateObject("Menu").AddComponent<IntroMenu>(scene.GetContainer());
        // IsCovered and TakesPresses use the layer and the age gate without testing them, so both
        // are set while the scene is being built.
        menu.m_popupViewLayer = scene.CreateObject("PopupViewLayer").AddComponent<ViewLayer>();
        menu.m_ageGate = AgeGatePopUp::Create(scene);
        scene.Resolve<IAppContextServiceLayer>().AddTitlePageButtons(scene);
    });
}

IntroMenu::IntroMenu(Container& services)
    : Menu(services, "IntroMenu"),
      m_host(services.Resolve<IAppContextServiceLayer>()),
      m_progressionManager(services.Resolve<ProgressionManager>()),
      m_levelBundleManager(services.Resolve<LevelBundleManager>())
{}

void IntroMenu::Start()
{
    m_appStatusManager.Save();
    // The page finds its elements by name, so the scene must be complete by now. It takes
    // practiceUnlocked as it stands here; a later change shows only when the menu starts again.
    m_firstPageAction.emplace(Object().GetScene(), m_host, m_progressionManager.GetProgression().practiceUnlocked);
    m_audioManager.PlayMusic(Resources::LoadSound("Sons/SndLoop_Game_WhilePlaying"));
}

bool IntroMenu::TakesPresses() const
{
    return !IsUnloading() && m_firstPageAction && !m_quitting && !m_ageGate->IsOpened() && !IsCovered();
}

void IntroMenu::Update()
{
    if (IsUnloading() || !m_firstPageAction)
        return;
    if (TakesPresses())
        HandleClicks();
    // A press handled just above may have ended the action, and then this moves nothing.
    m_firstPageAction->Update();

    if (!HasUserTriggeredBackButton())
        return;
    // Back closes an open age gate first, and quits only when none is open.
    if (m_ageGate->IsOpened())
        m_ageGate->Reset();
    else
        Quit();
}

void IntroMenu::HandleClicks()
{
    const ActionFirstPage& page = *m_firstPageAction;
    // One chain, so a press sets off at most one button, the first that matches.
    if (IsPressedWithCaption(page.parents)) {
        m_audioManager.PlayClick();
        GoToParents();
    } else if (IsPressed(page.play)) {
        // Play and Practice lead to the same chapter menu and differ only in the bundle chosen
        // before it is loaded.
        m_levelBundleManager.SwitchToDefault();
        StartPlaying();
    } else if (IsPressed(page.practice)) {
        m_levelBundleManager.SwitchToPractice();
        StartPlaying();
    } else if (IsPressedWithCaption(page.quit)) {
        m_audioManager.PlayClick();
        Quit();
    } else if (IsPressed(page.options)) {
        m_audioManager.PlayClick();
        LoadScene(SceneNames::Options);
    }
}

void IntroMenu::GoToParents()
{
    if (m_host.HasOwnParentArea())
        m_host.GoToParentArea();
    else
        m_ageGate->Open([this] { LoadScene(SceneNames::About); });
}

void IntroMenu::StartPlaying()
{
    m_audioManager.PlayClick();
    m_gamingStatsManager.NotifyGamePlay();
    LoadScene(SceneNames::ChapterMenu);
    m_firstPageAction->EndAction();
}

void IntroMenu::OnApplicationQuit()
{
    Quit();
}

void IntroMenu::Quit()
{
    // The button, the back key and OnApplicationQuit all end up here. The exchange lets only the
    // first call through, so the quit is notified once.
    if (std::exchange(m_quitting, true))
        return;
    m_gamingStatsManager.NotifyGameQuit();
    if (m_firstPageAction)
        m_firstPageAction->EndAction();
    AppQuitUtility::Quit();
}

void IntroMenu::OnGUI()
{
    if (!IsCovered() && m_firstPageAction)
        m_firstPageAction->DrawCaptions();
}

} // namespace Glimmerax::Algebra
