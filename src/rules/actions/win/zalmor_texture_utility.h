#pragma once

#include <array>
#include <string>

namespace Glimmerax::Algebra::Core::Rules::ZalmorTextureUtility {

/// The pictures of the current chapter's creature, from its first stage on. The level menu fills them in.
inline std::array<std::string, 10> zalmorTextureNames;

} // namespace Glimmerax::Algebra::Core::Rules::ZalmorTextureUtility
