#pragma once

#include "foundation/diagnostics/file_logger.h"

/// An installer that finds its logger already bound, here or further out, says so and binds nothing.
namespace Glimmerax::Diagnostics::Logs::Binding {

namespace ApplicationLoggerInstaller {
/// Makes the logger at once, over the appenders that are bound by now, so that it hears the rest of the installation.
void Install(Engine::Container& container, ApplicationLogger::Settings settings);
} // namespace ApplicationLoggerInstaller

namespace FileLoggerInstaller {
/// Binds the file logger, and an application logger that holds messages back until the container starts.
void Install(Engine::Container& container, FileLogger::Settings settings);
} // namespace FileLoggerInstaller

namespace ApplicationLoggerInitializer {
/// Starts handing on the messages that were held back, without waiting for the container to start.
void Install(Engine::Container& container);
} // namespace ApplicationLoggerInitializer

} // namespace Glimmerax::Diagnostics::Logs::Binding
