/*
 * Ties the reader's own labels, buttons and groups to the ordinary screen. The label polls its
 * sources at each update, and the buttons forward a click to another control. The group adapter
 * follows a view's visibility, setting a flag that the group reads back through `shouldActivate`.
 */
#include "foundation/accessibility/accessible_components.h"

#include <fmt/format.h>

namespace Glimmerax::Accessibility {

using namespace Engine;

void AccessibleBypassLocalizedTextContainerLabel::Update()
{
    auto sources = m_parent->GetComponentsInChildren<AccessibleBypassLocalizedText>();
    std::erase_if(sources, [](const auto* source) { return !source->Object().ActiveInHierarchy(); });
    // Only the count of active texts is compared: going from 2 to 3 rebuilds the label, while new
    // wording with the same count does not.
    if (std::exchange(m_localizedTextsCount, sources.size()) == sources.size())
        return;

    std::vector<std::string> texts;
    texts.reserve(sources.size());
    for (const auto* source : sources)
        texts.push_back(source->component.Value());
    component.SetValue(fmt::to_string(fmt::join(texts, " ")));
}

void AccessibleBypassPointerClickHandlerButton::Start()
{
    // Checked before the base `Start`, so a wrong target throws even when accessibility is not
    // live.
    if (m_target.object.Get() == &Object())
        throw InvalidOperationException{"The target must be different from the button's own object"};
    AccessibleBypassComponent::Start();
    m_click = component.OnClick([this] { PointerClickHandlerTrigger(m_target.control.Item()); });
}

void AccessibleByPassPointerDownUpHandlerButton::PointerClickHandlerTrigger(IScreenItem& target) const
{
    target.Invoke("pressed");
    target.Invoke("released");
}

void AccessibleUIGroupRootViewAdapter::Awake()
{
    if (!m_live)
        return;
    m_visibilityChange = m_view->OnVisibleChange().Subscribe([this](auto& view) { EnableGroup(view.Visible()); });
    m_groupRoot.shouldActivate = [this] { return ShouldActivateContainer(); };
}

void AccessibleUIGroupRootViewAdapter::Start()
{
    if (m_live && m_view->Visible() && !m_view->invisibleOnStart)
        EnableGroup(true);
}

void AccessibleUIGroupRootViewAdapter::OnDestroy()
{
    m_visibilityChange.Dispose();
    // The predicate captures this adapter, and the group may outlive it.
    if (m_live)
        m_groupRoot.shouldActivate = nullptr;
}

void AccessibleUIGroupRootViewAdapter::EnableGroup(bool enable)
{
    // The flag is set before the refresh because the predicate reads it. Leaving takes effect at
    // once, while entering waits for the group.
    m_enableGroup = enable;
    m_groupRoot.RefreshNextUpdate();
    if (!enable)
        m_groupRoot.DeactivateContainer();
}

} // namespace Glimmerax::Accessibility
