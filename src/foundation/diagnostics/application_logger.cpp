#include "foundation/diagnostics/application_logger.h"

#include "engine/tasks/waiting.h"

namespace Glimmerax::Diagnostics::Logs {

using namespace Engine;

ApplicationLogger::ApplicationLogger(std::vector<ILogAppender*> logAppenders, Settings settings)
    : m_appenders(std::move(logAppenders)), m_settings(settings), m_defer(settings.defer)
{
    m_messages = Log::MessageReceived().Subscribe([this](const LogMessage& message) {
        if (m_defer)
            m_deferred.push_back(message);
        else
            Append(message);
    });
}

void ApplicationLogger::Dispose()
{
    m_messages.Dispose();
    AppendDeferred();
}

Task<> ApplicationLogger::ProcessDeferredLogs()
{
    if (!std::exchange(m_defer, false))
        co_return;
    if (m_settings.deferExtraFrame)
        co_await NextFrame();
    AppendDeferred();
}

void ApplicationLogger::AppendDeferred()
{
    for (; !m_deferred.empty(); m_deferred.pop_front())
        Append(m_deferred.front());
}

void ApplicationLogger::Append(const LogMessage& message) const
{
    for (ILogAppender* appender : m_appenders)
        appender->Log(message.text, message.stackTrace, message.type);
}

} // namespace Glimmerax::Diagnostics::Logs
