#pragma once

#include "platform/display/painting.h"

#include <QImage>
#include <QSGTexture>

#include <map>
#include <memory>

namespace Glimmerax::Platform {

/// An image, with the texture that shows it once it has been on the screen.
struct Raster {
    QImage image;
    std::unique_ptr<QSGTexture> texture;
    long lastUse = 0;
};

/// Keeps painted pictures and labels. Those that are not on the screen are dropped, longest unused first, when they
/// outgrow a budget.
class RasterCache {
public:
    using Shared = std::shared_ptr<Raster>;
    static constexpr QRgb NoTint = 0xffffffff;

    /// Paints, all at once, those of the pictures for which `Near` would have to.
    void Prepare(std::span<const SizedPicture> pictures);
    /// The picture painted for exactly this size.
    Shared Exact(const Engine::Picture& picture, QSize size, QRgb tint);
    /// The picture at any size that looks well when scaled to this one, for a picture that is changing its size.
    Shared Near(const Engine::Picture& picture, QSize size, QRgb tint);
    Shared Focused(const Engine::FocusedDrawing& drawing, QSize size, QRgb tint);
    Shared Label(const Engine::LabelDrawing& label, std::optional<float> wrapWidth, float pixelsPerUnit, QRgb tint);

    void KeepToBudget();
    void DropUnused();

private:
    struct Key {
        const Engine::Picture* picture;
        /// What else the image depends on; empty for a plain picture.
        std::string details;
        QRgb tint;
        int width;
        int height;
        auto operator<=>(const Key&) const = default;
    };

    std::optional<QSize> NearSize(const Engine::Picture& picture, QSize size) const;
    Shared Obtain(const Key& key, const std::function<QImage()>& paintUntinted);

    std::map<Key, Shared> m_rasters;
    long m_uses = 0;
    bool m_grown = false;
};

} // namespace Glimmerax::Platform
