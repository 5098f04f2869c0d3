#pragma once

#include "engine/geometry.h"
#include "family/settings/product_settings.h"
#include "foundation/views/view.h"

namespace Family {

/// A view that lays itself out again when its screen turns: upright, or on its side.
class ViewSupportingOrientationChange : public Yarv::ViewSystem::View {
public:
    /// How the view last laid itself out.
    ScreenOrientation Orientation() const { return m_orientation; }

    /// Called when the screen's sides change; lays the view out again when it has turned.
    void OnRectTransformDimensionsChange();
    Engine::Routine SetVisibleAnimation(bool visible) override;

protected:
    /// A subclass lays itself out for `Orientation()` here.
    virtual void ChangeOrientation() {}
    /// The engine tells a view of no change of its size, so the view looks once a frame.
    void LateUpdate() override;

private:
    ScreenOrientation m_orientation = ScreenOrientation::LandscapeLeft;
    Engine::Vector2 m_size;
};

} // namespace Family
