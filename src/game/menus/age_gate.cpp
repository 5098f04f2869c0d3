/*
 * Shows a panel that must be held down before an action runs. Open stores the action, LateUpdate
 * then reveals the texts, and from that point Update times the hold while the locker watches for
 * presses around the panel. Each way of closing goes through Reset, which drops both the action
 * and the running time.
 */
#include "game/menus/age_gate.h"

#include "engine/canvas/canvas.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "equations/screen/gui_utility.h"
#include "game/menus/scene_layout.h"
#include "game/texts/font_manager.h"
#include "game/texts/text_manager.h"
#include "game/texts/text_mesh_localizer.h"

namespace Glimmerax::Algebra {

using namespace Engine;
using namespace Core;

namespace {

constexpr double InputDuration = 3;
constexpr Vector2 PanelSize{560, 380};
constexpr float TitleY = 254;
constexpr float ContentY = 330;
constexpr std::size_t MaxCharsPerLine = 34;
constexpr float ShadeOpacity = 0.5f;

void AddText(SceneObject& gate, const std::string& key, float y, const TextStyle& font)
{
    SceneObject& object = gate.CreateChild(key);
    SceneLayout::SetFont(SceneLayout::AddLabel(object, GUIUtility::AdaptToScreen({GUIUtility::RefScreen.x / 2, y})),
                         font);
    object.AddComponent<TextMeshLocalizer>(gate.GetScene().Resolve<TextManager>(), key, MaxCharsPerLine);
    // The texts start hidden to match m_isShown. LateUpdate touches them only when that flag
    // changes, so texts left active would show on a closed gate.
    object.SetActive(false);
}

} // namespace

AgeGatePopUp& AgeGatePopUp::Create(Scene& scene)
{
    SceneObject& object = scene.CreateObject("AgeGate");
    auto& gate = object.AddComponent<AgeGatePopUp>();
    object.AddComponent<AgeGateLocker>(gate);

    const auto& fonts = scene.Resolve<FontManager>();
    AddText(object, "AgeGate.Title", TitleY, fonts.GetFontTitle(3));
    AddText(object, "AgeGate.Content", ContentY, fonts.GetFontTuto(2));
    return gate;
}

// The hold, the locker and the drawing all use this rectangle, so they agree on what counts as
// inside.
Rect AgeGatePopUp::Bounds()
{
    return GUIUtility::AdaptToScreenResolutionBasedOnHeight(Rect::Around(GUIUtility::RefScreen / 2, PanelSize));
}

void AgeGatePopUp::Open(PassThroughAction action)
{
    m_action = std::move(action);
    m_isOpened = true;
}

void AgeGatePopUp::Reset()
{
    m_isOpened = false;
    m_startInputTime.reset();
    m_action = nullptr;
}

void AgeGatePopUp::Update()
{
    if (!TakesPresses())
        return;
    const bool isOver = Bounds().Contains(Input::PointerPosition());
    // A hold begins with a press on the panel. Sliding onto it with the pointer already down
    // starts nothing.
    if (isOver && Input::PointerPressed() && !m_startInputTime)
        m_startInputTime = Time::Now();

    // Over the panel, a release closes the gate. Off the panel, it closes only if a hold had
    // begun; a fresh press out there is the locker's business.
    if (isOver ? Input::PointerReleased() : m_startInputTime.has_value()) {
        Reset();
    } else if (m_startInputTime && Time::Now() > *m_startInputTime + InputDuration) {
        // The action is copied because Reset clears the member. Reset comes before the call, so
        // that an action which opens the gate again is not undone afterwards.
        const PassThroughAction action = m_action;
        Reset();
        if (action)
            action();
    }
}

void AgeGatePopUp::LateUpdate()
{
    // The exchange stores the new state and returns the old one; when they are equal there is
    // nothing to switch. This step is what makes m_isShown follow m_isOpened late, on which
    // TakesPresses relies.
    if (std::exchange(m_isShown, m_isOpened) == m_isOpened)
        return;
    for (SceneObject* text : Object().Children())
        text->SetActive(m_isShown);
}

void AgeGatePopUp::OnGUI()
{
    if (!m_isShown)
        return;
    Canvas::State().tint = White.WithAlpha(ShadeOpacity);
    Canvas::DrawPicture(Screen::Bounds(), Resources::LoadPicture("Images/Fx/black64"));
    // The shade's half opacity must not carry over to the panel.
    Canvas::State().tint = White;
    Canvas::DrawPicture(Bounds(), Resources::LoadPicture("Images/AgeGate/Panel"));
}

void AgeGateLocker::Update()
{
    if (m_ageGate->TakesPresses() && Input::PointerPressed() &&
        !AgeGatePopUp::Bounds().Contains(Input::PointerPosition()))
        m_ageGate->Reset();
}

} // namespace Glimmerax::Algebra
