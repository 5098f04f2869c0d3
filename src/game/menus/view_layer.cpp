/*
 * Keeps a layer's visibility up to date: each element follows its view's changes and has the layer
 * recount.
 */
#include "game/menus/view_layer.h"

namespace Glimmerax::Algebra {

using Yarv::ViewSystem::IView;

void ViewLayer::RemoveElement(const ViewLayerElement& element)
{
    // The element removed may have been the last one visible, so a recount follows.
    std::erase(m_layerElements, &element);
    Refresh();
}

void ViewLayer::Refresh()
{
    m_isVisible = std::ranges::any_of(m_layerElements, &ViewLayerElement::IsVisible);
}

void ViewLayerElement::Awake()
{
    const auto* view = Object().GetComponent<IView>();
    if (!view)
        throw Engine::InvalidOperationException{Object().Name() + " has no view to put into a layer"};
    m_viewLayer->AddElement(*this);
    m_visibility = view->OnVisibleChange().Subscribe([this](const IView& changed) {
        m_isVisible = changed.Visible();
        if (m_viewLayer)
            m_viewLayer->Refresh();
    });
}

void ViewLayerElement::OnDestroy()
{
    // Ended first, so that no change of the view reaches an element on its way out.
    m_visibility.Dispose();
    if (m_viewLayer)
        m_viewLayer->RemoveElement(*this);
}

} // namespace Glimmerax::Algebra
