#pragma once

#include "engine/container.h"
#include "engine/log.h"
#include "engine/tasks/task.h"

#include <deque>

namespace Glimmerax::Diagnostics::Logs {

class ILogAppender {
public:
    virtual ~ILogAppender() = default;
    virtual void Log(const std::string& message, const std::string& stackTrace, Engine::LogType logType) = 0;
};

class IApplicationLogger : public Engine::IDisposable {};

/// Hands every message of the log to its appenders, from its construction until it is disposed.
class ApplicationLogger : public IApplicationLogger, public Engine::IInitializable, public Engine::TaskScope {
public:
    struct Settings {
        /// Holds messages back until `Initialize`.
        bool defer = false;
        /// Waits one more frame before it hands them on.
        bool deferExtraFrame = true;
    };

    /// The appenders must outlive the logger.
    ApplicationLogger(std::vector<ILogAppender*> logAppenders, Settings settings);

    const std::vector<ILogAppender*>& LogAppenders() const { return m_appenders; }

    /// Starts handing on what was held back.
    void Initialize() override { ProcessDeferredLogs(); }
    /// What is still held back is handed on first: after a failed start, that is what explains it.
    void Dispose() override;

private:
    Engine::Task<> ProcessDeferredLogs();
    void AppendDeferred();
    void Append(const Engine::LogMessage& message) const;

    std::vector<ILogAppender*> m_appenders;
    Settings m_settings;
    bool m_defer;
    std::deque<Engine::LogMessage> m_deferred;
    Engine::Subscription m_messages;
};

} // namespace Glimmerax::Diagnostics::Logs
