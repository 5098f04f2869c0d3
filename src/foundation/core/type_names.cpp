/*
 * Shortens a type's full name to its last part for messages, with fixed names for three common
 * types.
 */
#include "foundation/core/type_names.h"

#include "engine/container.h"

namespace Yarv::Core {

std::string ShortNameOf(std::type_index type)
{
    if (type == typeid(bool))
        return "Boolean";
    if (type == typeid(int))
        return "Int32";
    if (type == typeid(std::string))
        return "String";

    std::string name;
    int templateDepth = 0;
    // Each colon outside angle brackets discards what came before: `A::B<C::D>` ends as `B`.
    for (const char character : Glimmerax::Engine::NameOf(type)) {
        if (character == '<')
            ++templateDepth;
        else if (character == '>')
            --templateDepth;
        else if (templateDepth == 0 && character == ':')
            name.clear();
        else if (templateDepth == 0)
            name += character;
    }
    return name;
}

} // namespace Yarv::Core
