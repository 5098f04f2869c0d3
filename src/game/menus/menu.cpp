/*
 * Handles the back button and the change of scene for the menus derived from it. LoadScene marks
 * the menu as leaving, starts the fade and lets LoadWhenDark wait for its end before loading. A
 * derived menu calls CreateBackButton before it draws or tests the button, then DrawBackButton
 * from its drawing and HandleBackButton from its update.
 */
#include "game/menus/menu.h"

#include "engine/canvas/canvas.h"
#include "engine/input.h"
#include "engine/tasks/waiting.h"
#include "equations/input/mouse_finger.h"
#include "equations/screen/gui_utility.h"
#include "game/menus/fade_in_out_transitioner.h"

namespace Glimmerax::Algebra {

using namespace Engine;
using namespace Core;

namespace {

FadeInOutTransitioner& SharedFader()
{
    // Shared by all menus, and created again whenever the handle is found empty.
    static Handle<FadeInOutTransitioner> fader;
    if (!fader)
        fader = FadeInOutTransitioner::Create();
    return *fader;
}

} // namespace

Menu::Menu(Container& services, std::string name)
    : m_sceneContextLoader(services.Resolve<SceneContexts::ISceneContextLoader>()),
      m_appStatusManager(services.Resolve<AppStatusManager>()),
      m_textManager(services.Resolve<TextManager>()),
      m_fontManager(services.Resolve<FontManager>()),
      m_audioManager(services.Resolve<AudioManager>()),
      m_gamingStatsManager(services.Resolve<GamingStatsManager>()),
      m_logger(LogManager::getLogger(std::move(name)))
{}

Handle<SceneObject> Menu::FindAndAdaptToScreenRect(std::string_view name)
{
    const auto object = Scenes().FindObject(name);
    // The inset is read and overwritten, so a second call on the same object would scale it twice.
    // Without the object or its picture nothing changes.
    if (auto* picture = object ? object->GetComponent<GUITexture>() : nullptr)
        picture->pixelInset = GUIUtility::AdaptToScreenR(picture->pixelInset);
    return object;
}

void Menu::LoadScene(const std::string& scene)
{
    if (std::exchange(m_unloading, true))
        return;
    SharedFader().FadeOut();
    LoadWhenDark(scene);
}

// Takes the name by value: the coroutine goes on after LoadScene has returned, when the caller's
// string may be gone.
Task<> Menu::LoadWhenDark(std::string scene)
{
    constexpr double PollSeconds = 0.05;
    while (!SharedFader().IsFadeCompleted())
        co_await Delay(PollSeconds);
    m_sceneContextLoader.LoadSceneAsync(scene, LoadSceneMode::Single, SceneContexts::SceneContextRelationship::Sibling);
}

float Menu::CornerButtonSize() const
{
    return m_appStatusManager.GetScreen() == ScreenKind::Small ? 72 : 48;
}

void Menu::CreateBackButton(std::string backScene)
{
    const float side = CornerButtonSize() * GUIUtility::AdaptScreenWidthFactor();
    m_backButtonTexture = Resources::LoadPicture("Images/Fx/BTNBackFull");
    // The margin is a fifth of the side: 9.6 pixels for a side of 48.
    m_backButtonRect = {side / 5, side / 5, side, side};
    m_backScene = std::move(backScene);
}

void Menu::DrawBackButton() const
{
    const Canvas::SavedState saved;
    Canvas::State().tint = m_backButtonColor;
    Canvas::DrawPicture(m_backButtonRect, m_backButtonTexture);
}

bool Menu::HasUserTriggeredBackButton() const
{
    return MouseFinger::TestButtonDown(m_backButtonRect) || Input::KeyPressed(Key::Escape);
}

bool Menu::HandleBackButton()
{
    if (!HasUserTriggeredBackButton())
        return false;
    // Nothing turns it white again, so the button stays black while the scene fades out.
    m_backButtonColor = Black;
    LoadScene(m_backScene);
    m_audioManager.PlayClick();
    return true;
}

} // namespace Glimmerax::Algebra
