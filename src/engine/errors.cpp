/*
 * Builds readable text from errors, the two Describe overloads calling each other down the chain
 * of inner causes.
 */
#include "engine/errors.h"

namespace Glimmerax::Engine {

namespace {
constexpr const char* UnknownError = "unknown error";
}

std::string Describe(const std::exception& error)
{
    const auto* own = dynamic_cast<const Exception*>(&error);
    std::string text = (own ? own->TypeName() : "Exception") + ": " + error.what();
    if (own && own->Inner())
        text += " ---> " + Describe(own->Inner());
    return text;
}

std::string Describe(const std::exception_ptr& error)
{
    // A null pointer, or a thrown value that is no std::exception, becomes UnknownError, here and
    // in MessageOf.
    const auto* known = ErrorAs<std::exception>(error);
    return known ? Describe(*known) : UnknownError;
}

std::string MessageOf(const std::exception_ptr& error)
{
    const auto* known = ErrorAs<std::exception>(error);
    return known ? known->what() : UnknownError;
}

} // namespace Glimmerax::Engine
