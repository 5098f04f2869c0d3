/*
 * Looks types up by identifier and walks their listed supertypes, to convert an object's address
 * or to find an interface.
 */
#include "foundation/core/type_table.h"

#include "foundation/core/type_names.h"

namespace Yarv::Core {

void* ObjectRef::As(std::type_index wanted) const
{
    if (!address || type->id == wanted)
        return address;
    for (const auto& supertype : type->supertypes) {
        // Each step casts the address, since a base may lie elsewhere in the object, then searches
        // on from there, depth first.
        if (void* found = ObjectRef{supertype.cast(address), supertype.type}.As(wanted))
            return found;
    }
    return nullptr;
}

bool TypeInfo::Implements(std::type_index interface) const
{
    // The search starts at the supertypes, so an interface does not implement itself.
    return std::ranges::any_of(supertypes, [&](const Supertype& supertype) {
        return (supertype.type->isInterface && supertype.type->id == interface) ||
               supertype.type->Implements(interface);
    });
}

const TypeInfo* TypeTable::Find(std::type_index id) const
{
    const auto found = std::ranges::find(m_types, id, &TypeInfo::id);
    return found == m_types.end() ? nullptr : &*found;
}

const TypeInfo& TypeTable::Get(std::type_index id) const
{
    if (const TypeInfo* type = Find(id))
        return *type;
    throw Engine::KeyNotFoundException{"The type " + ShortNameOf(id) + " is not in the type table"};
}

TypeInfo& TypeTable::Mention(std::type_index id)
{
    const auto found = std::ranges::find(m_types, id, &TypeInfo::id);
    // A deque keeps its elements in place when it grows at the end, so pointers to earlier entries
    // stay valid.
    return found != m_types.end() ? *found : m_types.emplace_back(TypeInfo{.id = id, .name = ShortNameOf(id)});
}

} // namespace Yarv::Core
