#pragma once

#include "engine/event.h"

#include <exception>
#include <string>

namespace Glimmerax::Engine {

enum class LogType { Error, Assert, Warning, Log, Exception };

const char* NameOf(LogType type);

struct LogMessage {
    LogType type;
    std::string text;
    /// The engine records no traces itself; a host's crash reporting may.
    std::string stackTrace;
};

/// The program's log. It only passes messages on: the terminal, the log file and tests each subscribe.
namespace Log {

/// The one way into the log, which every call below and every logger of the program takes.
void Write(LogType type, std::string text);
void Info(std::string text);
void Warning(std::string text);
void Error(std::string text);
void Exception(const std::exception& error);
void Exception(const std::exception_ptr& error);

Event<const LogMessage&>& MessageReceived();

/// Runs a callback, and logs what it throws.
template <class Callback>
void Guarded(Callback&& callback) noexcept
{
    try {
        callback();
    } catch (...) {
        Exception(std::current_exception());
    }
}

} // namespace Log
} // namespace Glimmerax::Engine
