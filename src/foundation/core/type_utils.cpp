#include "foundation/core/type_utils.h"

#include "foundation/core/type_names.h"

namespace Yarv::Core {
namespace {

template <class Predicate>
bool AnyBase(const TypeInfo& type, Predicate matches)
{
    return type.baseType && (matches(*type.baseType) || AnyBase(*type.baseType, matches));
}

const MemberInfo* FindMember(MemberKind kind, const TypeInfo& type, std::string_view name, BindingFlags flags,
                             const TypeInfo* lastSearched)
{
    for (const MemberInfo& member : type.members) {
        const auto needed = member.visibility == Visibility::Public ? BindingFlags::Public : BindingFlags::NonPublic;
        if (member.kind == kind && member.name == name &&
            (flags == needed || flags == BindingFlags::PublicAndNonPublic))
            return &member;
    }
    if (&type == lastSearched || !type.baseType)
        return nullptr;
    return FindMember(kind, *type.baseType, name, flags, lastSearched);
}

template <class Predicate>
std::vector<const TypeInfo*> Select(const TypeTable& table, const ReflectionUtils::LibraryFilter& filter,
                                    Predicate matches)
{
    std::vector<const TypeInfo*> types;
    for (const TypeInfo& type : table.Types()) {
        if ((!filter || filter(type.library)) && matches(type))
            types.push_back(&type);
    }
    return types;
}

} // namespace

bool TypeUtils::Extends(const TypeInfo& type, const TypeInfo& baseType)
{
    return AnyBase(type, [&](const TypeInfo& base) { return base.id == baseType.id; });
}

bool TypeUtils::ExtendsGeneric(const TypeInfo& type, std::string_view genericDefinition)
{
    return AnyBase(type, [&](const TypeInfo& base) { return base.genericDefinition == genericDefinition; });
}

const MemberInfo* TypeUtils::GetField(const TypeInfo& type, std::string_view name, BindingFlags flags,
                                      bool includeParents, const TypeInfo* topParent)
{
    return FindMember(MemberKind::Field, type, name, flags, includeParents ? topParent : &type);
}

const MemberInfo* TypeUtils::GetProperty(const TypeInfo& type, std::string_view name, BindingFlags flags,
                                         bool includeParents, const TypeInfo* topParent)
{
    return FindMember(MemberKind::Property, type, name, flags, includeParents ? topParent : &type);
}

std::vector<const TypeInfo*> ReflectionUtils::GetAllTypesImplementing(const TypeTable& table,
                                                                      std::type_index requiredInterface,
                                                                      const LibraryFilter& filter)
{
    const TypeInfo* required = table.Find(requiredInterface);
    if (!required || !required->isInterface)
        throw Engine::ArgumentException{"The given type '" + ShortNameOf(requiredInterface) + "' is not an interface."};
    return Select(table, filter,
                  [&](const TypeInfo& type) { return !type.isInterface && type.Implements(requiredInterface); });
}

std::vector<const TypeInfo*> ReflectionUtils::GetAllTypesExtendingGeneric(const TypeTable& table,
                                                                          std::string_view genericDefinition,
                                                                          const LibraryFilter& filter)
{
    return Select(table, filter,
                  [&](const TypeInfo& type) { return TypeUtils::ExtendsGeneric(type, genericDefinition); });
}

} // namespace Yarv::Core
