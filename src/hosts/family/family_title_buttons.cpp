/*
 * Puts two picture buttons on the title page, a planet that opens the family's launchpad and a
 * button for its profile menu. Each `Create` builds an object with the picture on a child and the
 * behaviour on the parent; `Start` then finds the picture and the page again by name and type, and
 * hides the whole object when its conditions are not met. `Update` polls for presses through the
 * shared `Pressed` test and passes them on to the family manager.
 */
#include "hosts/family/family_title_buttons.h"

#include "engine/time.h"
#include "equations/input/mouse_finger.h"
#include "equations/screen/gui_element.h"
#include "family/app/family_manager.h"
#include "game/menus/scene_layout.h"
#include "game/menus/title/intro_menu.h"

namespace Hosts {

using namespace Engine;
using Glimmerax::Algebra::IntroMenu;
using Glimmerax::Algebra::Core::GUITexture;

namespace {

/// From the top left corner of the reference screen, with y upward, as the parents button hangs from the top right.
constexpr Vector2 TopLeft{0, 1};
// With y upward from the top edge, the bottom lies at -122 and the top at -122 + 104 = -18, so the
// planet hangs 18 units below the edge.
constexpr Rect PlanetInset{900, -122, 104, 104};
// Top edge at -84 + 72 = -12: the margin is 12 units both from the left and from the top.
constexpr Rect SettingsInset{12, -84, 72, 72};

GUITexture& AddButtonPicture(SceneObject& object, std::string_view picture, const Rect& inset)
{
    object.position = TopLeft;
    object.scale = {0, 0};
    object.depth = 1;
    auto& button = object.AddComponent<GUITexture>();
    button.texture = Resources::LoadPicture(picture);
    button.pixelInset = inset;
    Glimmerax::Algebra::SceneLayout::AdaptByHeight(button);
    return button;
}

// Searches the whole scene from its root, as the buttons are objects of their own outside the
// page. Null without an `IntroMenu`, and `Pressed` then refuses every press.
IntroMenu* TitlePageOf(const SceneObject& object)
{
    const auto pages = object.GetScene().Root().GetComponentsInChildren<IntroMenu>();
    return pages.empty() ? nullptr : pages.front();
}

/// A press that the title page would take.
bool Pressed(const GUITexture& button, const Handle<IntroMenu>& page)
{
    // The page is tested before it is dereferenced, and the finger only once the page takes
    // presses.
    return button.IsRunning() && page && page->TakesPresses() &&
           Glimmerax::Algebra::Core::MouseFinger::TestButtonDown(button);
}

} // namespace

BrimloFamilyAppsHubButton& BrimloFamilyAppsHubButton::Create(Scene& titlePage)
{
    SceneObject& object = titlePage.CreateObject("BrimloFamilyAppsHubButton");
    // `Start` looks these two names up again, so they must be changed in both places.
    AddButtonPicture(object.CreateChild("PlanetPivot").CreateChild("Planet"), "Images/Buttons/Planet", PlanetInset);
    return object.AddComponent<BrimloFamilyAppsHubButton>();
}

void BrimloFamilyAppsHubButton::Start()
{
    m_planetPivot = Object().Find("PlanetPivot");
    m_button = m_planetPivot ? m_planetPivot->Find("Planet")->GetComponent<GUITexture>() : nullptr;
    m_page = TitlePageOf(Object());
    const auto* manager = Family::BrimloFamilyManager::Instance;
    // The comparison is strict: with a setting of 3, a session count of 3 still hides the planet
    // and 4 shows it. It is made once, at the start of the component.
    const bool shown = manager && manager->session && manager->Settings &&
                       manager->Settings->sessionsBeforeShowingAppsHub < manager->session->Data.sessionCount;
    Object().SetActive(shown);
}

void BrimloFamilyAppsHubButton::Update()
{
    // The angle grows with every frame, also between beats, and wraps at a full turn: 359 + 2
    // becomes 1.
    m_pivotDegrees = std::fmod(m_pivotDegrees + PlanetDegreesPerSecond * Time::Delta(), 360.0f);
    if (!m_button)
        return;
    if (m_beat.Passed())
        m_button->degrees = m_pivotDegrees;
    // The page is left for the launchpad, with no way to stay.
    if (!m_pressed && Pressed(*m_button, m_page)) {
        // Nothing here clears the flag, so holding or repeating the press does not ask for the
        // launchpad again.
        m_pressed = true;
        OnButtonClick();
    }
}

void BrimloFamilyAppsHubButton::OnButtonClick()
{
    if (auto* manager = Family::BrimloFamilyManager::Instance)
        manager->GoToLaunchpadMenu(false);
}

BrimloFamilySettingsButton& BrimloFamilySettingsButton::Create(Scene& titlePage)
{
    SceneObject& object = titlePage.CreateObject("BrimloFamilySettingsButton");
    AddButtonPicture(object.CreateChild("Button"), "Images/Buttons/Settings", SettingsInset);
    return object.AddComponent<BrimloFamilySettingsButton>();
}

void BrimloFamilySettingsButton::Start()
{
    const auto button = Object().Find("Button");
    m_button = button ? button->GetComponent<GUITexture>() : nullptr;
    m_page = TitlePageOf(Object());
    // Unlike the planet, this button needs no session count, only a family host that exists by
    // now.
    Object().SetActive(Family::BrimloFamilyManager::Instance != nullptr);
}

void BrimloFamilySettingsButton::Update()
{
    // As the parents button: the parents gate may be left, and the page then takes presses again.
    if (m_button && Pressed(*m_button, m_page))
        OnButtonClick();
}

void BrimloFamilySettingsButton::OnButtonClick()
{
    if (auto* manager = Family::BrimloFamilyManager::Instance)
        manager->GoToProfileMenu();
}

} // namespace Hosts
