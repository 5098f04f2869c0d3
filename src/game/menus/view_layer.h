#pragma once

#include "foundation/views/view.h"

namespace Glimmerax::Algebra {

class ViewLayerElement;

/// Knows whether any of a group of pop-ups is showing, so that the screen beneath them can ignore presses.
class ViewLayer : public Engine::Component {
public:
    void AddElement(const ViewLayerElement& element) { m_layerElements.push_back(&element); }
    void RemoveElement(const ViewLayerElement& element);
    void Refresh();
    bool IsVisible() const { return m_isVisible; }

private:
    std::vector<const ViewLayerElement*> m_layerElements;
    bool m_isVisible = false;
};

/// Puts the view of its object into a layer. The view counts as hidden until its visibility first changes.
class ViewLayerElement : public Engine::Component {
public:
    explicit ViewLayerElement(ViewLayer& viewLayer) : m_viewLayer(viewLayer) {}

    bool IsVisible() const { return m_isVisible; }

private:
    void Awake() override;
    void OnDestroy() override;

    Engine::Handle<ViewLayer> m_viewLayer;
    Engine::Subscription m_visibility;
    bool m_isVisible = false;
};

} // namespace Glimmerax::Algebra
