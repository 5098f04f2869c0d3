/*
 * Ties a view's visibility to an animator, a control's input, other views, a backdrop or a toggle.
 * The handlers return routines for the view to step. The overlay and the toggler instead subscribe
 * in `Start` and call `SetVisible` on the view, so their changes take its usual path.
 */
#include "foundation/views/view_handlers.h"

namespace Yarv::ViewSystem {

using Engine::Routine;

namespace {

void Compose(ViewCompositor::ViewComposite& entry, bool compositorVisible, bool target)
{
    if (!entry.view)
        return;
    if (entry.mode == ViewCompositor::ViewComposite::Mode::ForceState) {
        entry.view->SetVisible(target);
    } else if (compositorVisible) {
        // Noted before the change, for the hiding to restore: an included view that was already
        // visible stays so afterwards, and one that was hidden is hidden again.
        entry.remembered = entry.view->Visible();
        entry.view->SetVisible(target);
    } else if (const auto remembered = std::exchange(entry.remembered, std::nullopt)) {
        entry.view->SetVisible(*remembered);
    }
}

} // namespace

Routine ViewAnimator::SetVisibleAnimation(bool visible)
{
    // The parameter goes first, and the length is read only after the end of the frame, so that it
    // is not taken in the moment of the change.
    Initialize(visible);
    co_yield Engine::WaitForEndOfFrame{};
    co_yield Engine::WaitForSeconds{animator.CurrentStateLength()};
}

Routine ViewColliderHandler::SetVisibleAnimation(bool visible)
{
    Initialize(visible);
    co_yield Engine::WaitForNextFrame{};
}

Routine ViewCompositor::SetVisibleAnimation(bool visible)
{
    if (m_initialized) {
        for (auto& entry : includes)
            Compose(entry, visible, visible);
        for (auto& entry : excludes)
            Compose(entry, visible, !visible);
    }
    co_yield Engine::WaitForNextFrame{};
}

void ViewOverlay::Start()
{
    IView* view = Object().GetComponent<IView>();
    if (!view)
        throw Engine::InvalidOperationException{"The overlay of " + Object().Name() + " has no view beside it"};
    m_click = m_overlay.OnClick([view] { view->SetVisible(false); });
}

void ViewToggler::Start()
{
    m_visibilityChange = m_target->OnVisibleChange().Subscribe([this](IView& view) {
        // A change that began at the toggle is not written back to it.
        if (!m_selfChange)
            m_toggle.SetOn(view.Visible());
    });
    m_toggled = m_toggle.OnToggled([this](bool on) {
        m_selfChange = true;
        const Engine::Subscription done{[this] { m_selfChange = false; }};
        m_target->SetVisible(on);
    });
}

} // namespace Yarv::ViewSystem
