#pragma once

#include "engine/canvas/draw_list.h"
#include "foundation/engine_names.h"

#include <string>
#include <typeindex>

/// The kinds of value that can be localised, beside texts.
namespace Yarv::Glocalization {

using Sprite = const Engine::Picture*;
using AudioClip = const Engine::Sound*;
/// The typeface of a label on a screen with controls.
struct Font {
    std::string family;
    bool operator==(const Font&) const = default;
};
/// The typeface of a label on the canvas.
using FontAsset = Engine::Font;

/// The name by which files and messages know a resource type: "String", "Sprite", "Font", "AudioClip", "FontAsset".
std::string ResourceTypeName(std::type_index type);

/// The resource that a bundle asset means by a text: the text itself, a path or the name of a typeface.
/// A missing picture or sound is null.
template <class T>
T ResourceNamed(const std::string& text);
template <>
std::string ResourceNamed(const std::string& text);
template <>
Sprite ResourceNamed(const std::string& text);
template <>
AudioClip ResourceNamed(const std::string& text);
template <>
Font ResourceNamed(const std::string& text);
template <>
FontAsset ResourceNamed(const std::string& text);

} // namespace Yarv::Glocalization
