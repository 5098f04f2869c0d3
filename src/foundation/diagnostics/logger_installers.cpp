#include "foundation/diagnostics/logger_installers.h"

namespace Glimmerax::Diagnostics::Logs::Binding {

using namespace Engine;

namespace {

template <class Logger>
bool UsesOuter(Container& container, const std::string& role)
{
    const Logger* outer = container.TryResolve<Logger>();
    if (outer)
        Log::Info("Using outer " + role + " " + NameOf(typeid(*outer)));
    return outer != nullptr;
}

} // namespace

void ApplicationLoggerInstaller::Install(Container& container, ApplicationLogger::Settings settings)
{
    if (UsesOuter<ApplicationLogger>(container, "applicationLogger"))
        return;
    container
        .Bind<ApplicationLogger>([settings](Container& scope) {
            return std::make_unique<ApplicationLogger>(scope.ResolveAll<ILogAppender>(), settings);
        })
        .As<IApplicationLogger>();
    container.Resolve<ApplicationLogger>();
}

void FileLoggerInstaller::Install(Container& container, FileLogger::Settings settings)
{
    if (UsesOuter<FileLogger>(container, "fileLogger"))
        return;
    container
        .Bind<FileLogger>(
            [settings = std::move(settings)](Container&) { return std::make_unique<FileLogger>(settings); })
        .As<ILogAppender>();
    ApplicationLoggerInstaller::Install(container, {.defer = true});
}

void ApplicationLoggerInitializer::Install(Container& container)
{
    container.Resolve<ApplicationLogger>().Initialize();
}

} // namespace Glimmerax::Diagnostics::Logs::Binding
