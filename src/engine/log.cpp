/*
 * Hands each message to the subscribers of one shared event and keeps none itself. Exceptions
 * first become text through Describe, and what a subscriber throws goes to stderr instead of the
 * caller.
 */
#include "engine/log.h"

#include "engine/errors.h"

#include <cstdio>

namespace Glimmerax::Engine {

const char* NameOf(LogType type)
{
    // Indexed by the enumerator's value, so the order must follow LogType: Warning is 2 and gives
    // the third name.
    static constexpr const char* Names[] = {"Error", "Assert", "Warning", "Log", "Exception"};
    return Names[static_cast<int>(type)];
}

namespace Log {

void Write(LogType type, std::string text)
{
    try {
        MessageReceived().Raise({type, std::move(text)});
    } catch (...) {
        // Logging this failure would come straight back to the subscriber that failed.
        std::fprintf(stderr, "A log subscriber failed: %s\n", Describe(std::current_exception()).c_str());
    }
}

void Info(std::string text)
{
    Write(LogType::Log, std::move(text));
}

void Warning(std::string text)
{
    Write(LogType::Warning, std::move(text));
}

void Error(std::string text)
{
    Write(LogType::Error, std::move(text));
}

void Exception(const std::exception& error)
{
    Write(LogType::Exception, Describe(error));
}

void Exception(const std::exception_ptr& error)
{
    Write(LogType::Exception, Describe(error));
}

Event<const LogMessage&>& MessageReceived()
{
    // Built at the first call, so even code that runs during static initialisation can subscribe.
    static Event<const LogMessage&> event;
    return event;
}

} // namespace Log
} // namespace Glimmerax::Engine
