/*
 * Translates between resource types and text: from a type to its name, and from the text in a
 * bundle asset to the resource, with one specialisation of ResourceNamed per type.
 */
#include "localisation/bundles/resource_types.h"

#include "foundation/core/type_names.h"

#include <map>

namespace Yarv::Glocalization {

std::string ResourceTypeName(std::type_index type)
{
    // Sprite and AudioClip are aliases of pointer types, and typeid does not see an alias, so
    // their names are listed here. A type outside the table, such as Font, gets its short name.
    static const std::map<std::type_index, std::string> names{{typeid(std::string), "String"},
                                                              {typeid(Sprite), "Sprite"},
                                                              {typeid(AudioClip), "AudioClip"},
                                                              {typeid(FontAsset), "FontAsset"}};
    const auto known = names.find(type);
    return known == names.end() ? Core::ShortNameOf(type) : known->second;
}

// clang-format off
template <> std::string ResourceNamed(const std::string& text) { return text; }
template <> Sprite ResourceNamed(const std::string& text) { return Engine::Resources::LoadPicture(text); }
template <> AudioClip ResourceNamed(const std::string& text) { return Engine::Resources::LoadSound(text); }
template <> Font ResourceNamed(const std::string& text) { return {text}; }
// Any text other than "Title" gives the body typeface.
template <> FontAsset ResourceNamed(const std::string& text) { return text == "Title" ? FontAsset::Title : FontAsset::Body; }
// clang-format on

} // namespace Yarv::Glocalization
