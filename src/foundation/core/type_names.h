#pragma once

#include <string>
#include <typeindex>

namespace Yarv::Core {

/// The name of a type without its namespaces and template arguments, for messages.
std::string ShortNameOf(std::type_index type);

} // namespace Yarv::Core
