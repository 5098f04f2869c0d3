#pragma once

#include "engine/canvas/draw_list.h"

#include <QImage>

#include <map>
#include <optional>

namespace Glimmerax::Platform {

/// Measures and paints labels. Text is set once at a large size and scaled, so its lines break alike at every scale.
class Typesetter {
public:
    Engine::Vector2 Measure(std::string_view text, const Engine::TextStyle& style, std::optional<float> wrapWidth);

    /// The label in pixels of the given size, with a margin of `Margin(style)` on every side for rims and accents.
    static QImage Paint(const Engine::LabelDrawing& label, std::optional<float> wrapWidth, float pixelsPerUnit);
    static float Margin(const Engine::TextStyle& style) { return std::ceil(style.size / 4); }

private:
    using Key = std::tuple<Engine::Font, float, std::optional<float>, std::string>;
    std::map<Key, Engine::Vector2> m_sizes;
};

/// The share of the spare room that lies left of and above a text.
Engine::Vector2 AlignmentShare(Engine::TextAlignment alignment);

} // namespace Glimmerax::Platform
