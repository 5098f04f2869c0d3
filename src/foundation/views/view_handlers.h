#pragma once

#include "engine/ui/controls.h"
#include "foundation/views/view.h"

namespace Yarv::ViewSystem {

/// The theme's `Animator`: the item through which a screen's own animations are driven.
class Animator : public Engine::Control {
public:
    using Control::Control;
    static void Check(const Engine::Control& control) { control.Item().Get("stateLength"); }
    void SetBool(const std::string& parameter, bool value) const { Set(parameter + "Parameter", value); }
    /// Goes to the state of that name.
    void SetTrigger(const std::string& trigger) const { Set("state", trigger); }
    /// In seconds.
    double CurrentStateLength() const { return GetNumber("stateLength"); }
};

/// Leaves the showing and hiding of its view to an animator, through the parameter "visible".
class ViewAnimator : public ViewHandler, public IViewInitializer {
public:
    explicit ViewAnimator(Animator animator) : animator(std::move(animator)) {}

    void Initialize(bool visible) override { animator.SetBool("visible", visible); }
    Engine::Routine SetVisibleAnimation(bool visible) override;

    const Animator animator;
};

/// Lets a control catch the pointer only while its view is visible.
class ViewColliderHandler : public ViewHandler, public IViewInitializer {
public:
    explicit ViewColliderHandler(Engine::Control collider) : m_collider(std::move(collider)) {}

    void Initialize(bool visible) override { m_collider.SetInteractable(visible); }
    Engine::Routine SetVisibleAnimation(bool visible) override;

private:
    Engine::Control m_collider;
};

/// Shows some views and hides others along with its own.
class ViewCompositor : public ViewHandler {
public:
    struct ViewComposite {
        enum class Mode {
            /// The view gets its former visibility back when the compositor hides.
            RespectState,
            ForceState,
        };

        Engine::Handle<View> view;
        Mode mode = Mode::RespectState;
        std::optional<bool> remembered;
    };

    Engine::Routine SetVisibleAnimation(bool visible) override;

    std::vector<ViewComposite> includes;
    std::vector<ViewComposite> excludes;

private:
    void Start() override { m_initialized = true; }

    bool m_initialized = false;
};

/// Hides the view on its object when a backdrop is clicked.
class ViewOverlay : public Engine::Component {
public:
    explicit ViewOverlay(Engine::Button overlay) : m_overlay(std::move(overlay)) {}

private:
    void Start() override;

    Engine::Button m_overlay;
    Engine::Subscription m_click;
};

/// Keeps a toggle and the visibility of a view in step, whichever changes.
class ViewToggler : public Engine::Component {
public:
    ViewToggler(View& target, Engine::Toggle toggle) : m_target(target), m_toggle(std::move(toggle)) {}

private:
    void Start() override;

    Engine::Handle<View> m_target;
    Engine::Toggle m_toggle;
    bool m_selfChange = false;
    Engine::Subscription m_visibilityChange;
    Engine::Subscription m_toggled;
};

/// Ties a part of a screen to an object of its own: the control is shown while that object is active.
class ShownWhileActive : public Engine::Component {
public:
    explicit ShownWhileActive(Engine::Control control) : m_control(std::move(control)) { m_control.SetVisible(false); }

private:
    void OnEnable() override { m_control.SetVisible(true); }
    void OnDisable() override { m_control.SetVisible(false); }

    Engine::Control m_control;
};

} // namespace Yarv::ViewSystem
