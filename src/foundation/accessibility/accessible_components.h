#pragma once

#include "foundation/accessibility/accessibility_manager.h"
#include "foundation/views/view.h"

namespace Glimmerax::Accessibility {

/// Something that exists only for the screen reader: unless accessibility is live, it deactivates its own object.
template <class T = Engine::Control>
class AccessibleBypassComponent : public Engine::Component {
public:
    AccessibleBypassComponent(const AccessibilityManager* manager, T component)
        : component(std::move(component)), m_live(IsLive(manager))
    {}

    const T component;

protected:
    void Start() override
    {
        if (!m_live)
            Object().SetActive(false);
    }

private:
    void OnEnable() override { component.SetVisible(true); }
    void OnDisable() override { component.SetVisible(false); }

    bool m_live;
};

/// A text for the reader alone.
class AccessibleBypassLocalizedText : public AccessibleBypassComponent<Engine::Text> {
public:
    using AccessibleBypassComponent::AccessibleBypassComponent;

    /// The component that fills the text.
    Engine::Handle<Engine::Component> localizer;
};

/// Joins the reader's texts below an object into one label, whenever their number changes.
class AccessibleBypassLocalizedTextContainerLabel : public AccessibleBypassComponent<Engine::Text> {
public:
    AccessibleBypassLocalizedTextContainerLabel(const AccessibilityManager* manager, Engine::Text label,
                                                Engine::SceneObject& parent)
        : AccessibleBypassComponent(manager, std::move(label)), m_parent(parent)
    {}

private:
    void Update() override;

    Engine::Handle<Engine::SceneObject> m_parent;
    std::size_t m_localizedTextsCount = 0;
};

/// A control that the reader can stop at, and the object that it belongs to.
struct ReaderElement {
    Engine::Handle<Engine::SceneObject> object;
    Engine::Control control;
};

/// A button for the reader that passes its click on to a control of another object.
class AccessibleBypassPointerClickHandlerButton : public AccessibleBypassComponent<Engine::Button> {
public:
    AccessibleBypassPointerClickHandlerButton(const AccessibilityManager* manager, Engine::Button button,
                                              ReaderElement target)
        : AccessibleBypassComponent(manager, std::move(button)), m_target(std::move(target))
    {}

private:
    void Start() override;
    virtual void PointerClickHandlerTrigger(Engine::IScreenItem& target) const { target.Invoke("clicked"); }

    ReaderElement m_target;
    Engine::Subscription m_click;
};

/// The same for a control that listens to the press and the release.
class AccessibleByPassPointerDownUpHandlerButton : public AccessibleBypassPointerClickHandlerButton {
public:
    using AccessibleBypassPointerClickHandlerButton::AccessibleBypassPointerClickHandlerButton;

private:
    void PointerClickHandlerTrigger(Engine::IScreenItem& target) const override;
};

/// Lets the reader into a group only while a view is visible.
class AccessibleUIGroupRootViewAdapter : public Engine::Component {
public:
    /// The group belongs to the adapter's object, or outlives it.
    AccessibleUIGroupRootViewAdapter(const AccessibilityManager* manager, Yarv::ViewSystem::View& view,
                                     IReaderGroup& groupRoot)
        : m_live(IsLive(manager)), m_view(view), m_groupRoot(groupRoot)
    {}

    bool ShouldActivateContainer() const { return m_view && m_view->Visible() && m_enableGroup; }
    void EnableGroup(bool enable);

private:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool m_live;
    Engine::Handle<Yarv::ViewSystem::View> m_view;
    IReaderGroup& m_groupRoot;
    bool m_enableGroup = false;
    Engine::Subscription m_visibilityChange;
};

} // namespace Glimmerax::Accessibility
