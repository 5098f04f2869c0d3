#pragma once

#include "foundation/core/type_table.h"

namespace Yarv::Core {

enum class BindingFlags { Public, NonPublic, PublicAndNonPublic };

namespace TypeUtils {

/// Whether `baseType` is in the chain of bases. No type extends itself.
bool Extends(const TypeInfo& type, const TypeInfo& baseType);
/// Whether an instance of the named template is in the chain of bases.
bool ExtendsGeneric(const TypeInfo& type, std::string_view genericDefinition);

/// Looks among the type's own members and, with `includeParents`, up the chain of bases as far as `topParent`.
const MemberInfo* GetField(const TypeInfo& type, std::string_view name, BindingFlags flags, bool includeParents,
                           const TypeInfo* topParent = nullptr);
const MemberInfo* GetProperty(const TypeInfo& type, std::string_view name, BindingFlags flags, bool includeParents,
                              const TypeInfo* topParent = nullptr);

} // namespace TypeUtils

namespace ReflectionUtils {

using LibraryFilter = std::function<bool(const std::string& library)>;

/// The classes, abstract ones too, in the table's order. Throws `ArgumentException` for a type that is no interface.
std::vector<const TypeInfo*> GetAllTypesImplementing(const TypeTable& table, std::type_index requiredInterface,
                                                     const LibraryFilter& filter = {});
std::vector<const TypeInfo*> GetAllTypesExtendingGeneric(const TypeTable& table, std::string_view genericDefinition,
                                                         const LibraryFilter& filter = {});

} // namespace ReflectionUtils
} // namespace Yarv::Core
