/*
 * Hands the scene definitions of the program to a scene manager. The public function passes the
 * same manager to four local helpers in turn: the game, the family host, the account host and
 * development. Each definition comes from a factory in the scene's own header, so a new scene
 * needs its include and one Define call in the helper that fits. No state is kept here.
 */
#include "app/scene_table.h"

#include "account/screens/account_screens.h"
#include "account/screens/profile_management.h"
#include "app/development/cloud_storage_scenes.h"
#include "app/development/locales_scene.h"
#include "app/development/overlays_scene.h"
#include "app/development/translator_scenes.h"
#include "family/app/family_scenes.h"
#include "family/app/profile_management_test_installer.h"
#include "family/app/test_configuration.h"
#include "family/hub/apps_hub.h"
#include "family/launchpad/launchpad.h"
#include "family/login/login_menu.h"
#include "family/menus/family_menus.h"
#include "family/screens/profile_create_scene.h"
#include "family/screens/profile_sheet.h"
#include "family/screens/settings_page.h"
#include "family/video/video_screen.h"
#include "game/app/profile_context.h"
#include "game/menus/about_menu.h"
#include "game/menus/levels/chapter_menu.h"
#include "game/menus/levels/level_menu_controller.h"
#include "game/menus/option_menu.h"
#include "game/menus/title/intro_menu.h"
#include "game/menus/victory/win1_menu.h"
#include "game/menus/victory/win_all_menu.h"
#include "game/play/play_scene.h"
#include "hosts/family/family_host.h"

namespace Glimmerax::App {

using namespace Algebra;

namespace {

void DefineGameScenes(Engine::SceneManager& scenes)
{
    scenes.Define(ProfileContext::Definition());
    scenes.Define(IntroMenu::Definition());
    scenes.Define(OptionMenu::Definition());
    scenes.Define(AboutMenu::Definition());
    scenes.Define(ChapterMenu::Definition());
    scenes.Define(PlaySceneDefinition());
    // Each chapter adds two scenes, a level menu and a victory scene, so the table grows with
    // IslandCount. With a count of 3, chapters 0 and 1 would each get a Win1Menu and chapter 2 the
    // WinAllMenu; with a count of 1, only the WinAllMenu would be added.
    for (int chapter = 0; chapter < CurrentIslands::IslandCount; ++chapter) {
        const bool isLast = chapter + 1 == CurrentIslands::IslandCount;
        // Takes the index counted from 0. StartStandalone recognises level menus by looping over
        // the same range, so the two must stay in step.
        scenes.Define(LevelMenuController::Definition(chapter));
        // Win1Menu takes chapter + 1, so its argument runs from 1 to IslandCount - 1 and never
        // reaches the last chapter.
        scenes.Define(isLast ? WinAllMenu::Definition() : Win1Menu::Definition(chapter + 1));
    }
}

void DefineFamilyScenes(Engine::SceneManager& scenes)
{
    scenes.Define(Family::IntroDefinition(Hosts::FamilyProductSettings));
    scenes.Define(Family::OnboardingDefinition());
    scenes.Define(Family::CreateProfileDefinition());
    scenes.Define(Family::IslandsOverviewDefinition());
    scenes.Define(Family::QuickGameMenuDefinition());
    scenes.Define(Family::GameMenuDefinition());
    scenes.Define(Family::SettingsPageDefinition());
    scenes.Define(Family::LoginMenu::Definition());
    scenes.Define(Family::TestConfigurationDefinition(Hosts::FamilyTestSettings));
    scenes.Define(Family::Launchpad::LaunchpadDefinition());
    scenes.Define(Family::Hub::AppsHubDefinition());
    scenes.Define(Family::Video::VideoScreenDefinition());
    scenes.Define(Family::ProfileSheetDefinition());
}

void DefineAccountScenes(Engine::SceneManager& scenes)
{
    scenes.Define(Account::Login::Screens::LoginSceneDefinition());
    scenes.Define(Account::Login::Screens::MainMenuSceneDefinition());
    scenes.Define(Account::Login::Screens::ProfileManagementSceneDefinition());
}

// These are defined on the same footing as the other scenes, since a start may land on them by
// name.
void DefineDevelopmentScenes(Engine::SceneManager& scenes)
{
    scenes.Define(LocalesSceneDefinition());
    scenes.Define(OverlaysSceneDefinition());
    scenes.Define(SignedUrlDemoDefinition());
    scenes.Define(ProxyDemoDefinition());
    scenes.Define(ScreenshotTourDefinition());
    scenes.Define(LanguageSwitcherDefinition());
    scenes.Define(Family::ProfileManagementTestDefinition());
}

} // namespace

// Each helper needs its call here: without it, none of that helper's scenes would be defined by
// this function.
void DefineScenes(Engine::SceneManager& scenes)
{
    DefineGameScenes(scenes);
    DefineFamilyScenes(scenes);
    DefineAccountScenes(scenes);
    DefineDevelopmentScenes(scenes);
}

} // namespace Glimmerax::App
