#pragma once

#include "engine/event.h"
#include "engine/scenes/scene_object.h"
#include "foundation/engine_names.h"

namespace Yarv::ViewSystem {

/// A screen element that can be shown and hidden.
class IView {
public:
    virtual ~IView() = default;
    virtual const Engine::Event<IView&>& OnVisibleChange() const = 0;
    virtual bool Visible() const = 0;
    /// Cuts short what the view is playing, activates its object, and plays the showing or hiding.
    virtual void SetVisible(bool visible) = 0;
    /// Ends when the change has been played. It stops nothing and activates nothing.
    virtual Engine::Routine SetVisibleAsync(bool visible) = 0;
};

/// Plays a part of the showing and hiding of the view on its object. The view steps the routine once a frame,
/// whatever it yields.
class IViewHandler {
public:
    virtual ~IViewHandler() = default;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual Engine::Routine SetVisibleAnimation(bool visible) = 0;
};

/// Gives the view on its object its first look, without playing anything.
class IViewInitializer {
public:
    virtual ~IViewInitializer() = default;
    virtual void Initialize(bool visible) = 0;
};

class ViewHandler : public Engine::Component, public IViewHandler {
public:
    bool Enabled() const override { return Component::Enabled(); }
    void SetEnabled(bool enabled) override { Component::SetEnabled(enabled); }
};

/// The base of screen components. The handlers beside it play its visibility; without any, it activates and
/// deactivates its root, which shows and hides a `ControlScreen` there.
class View : public ViewHandler, public virtual IView, public IViewInitializer {
public:
    const Engine::Event<IView&>& OnVisibleChange() const override { return m_onVisibilityChange; }
    bool Visible() const override { return m_visible; }
    void SetVisible(bool visible) override;
    Engine::Routine SetVisibleAsync(bool visible) override;

    /// Fixes the set of handlers. The first frame does this, unless the maker of the view has.
    void Initialize(bool visible) override;
    /// The view's own animation, which plays before those of its handlers.
    Engine::Routine SetVisibleAnimation(bool visible) override;

    /// The view's own object unless another is set.
    Engine::Handle<Engine::SceneObject> root;
    bool invisibleOnStart = false;

protected:
    /// A subclass calls this first.
    void Start() override;

private:
    void StoreVisible(bool visible);
    Engine::Routine PlayVisibility();

    Engine::Event<IView&> m_onVisibilityChange;
    std::vector<IViewHandler*> m_handlers;
    bool m_visible = true;
    bool m_initialized = false;
};

} // namespace Yarv::ViewSystem
