/*
 * Formats a message into one tab-separated line and hands it to an appender, either the engine's
 * log or standard output. GetAppender reads EngineLogging when a logger is built, so a later
 * change of that flag leaves existing loggers where they were.
 */
#include "equations/log/logger.h"

#include "engine/log.h"
#include "engine/time.h"

#include <array>
#include <cstdio>

namespace Glimmerax::Algebra::Core {
namespace {

class EngineLogAppender : public Appender {
    void Log(std::string_view line) override { Engine::Log::Info(std::string{line}); }
};

class ConsoleAppender : public Appender {
    void Log(std::string_view line) override { fmt::print(stdout, "{}\n", line); }
};

} // namespace

Logger::Logger(std::string name, Appender& appender, Level level)
    : m_appender(&appender), m_name(std::move(name)), m_level(level)
{}

void Logger::Log(Level level, fmt::string_view format, fmt::format_args args) const
{
    // Filtering comes first, so a suppressed message is never formatted. A logger at None drops
    // all four kinds.
    if (level < m_level)
        return;
    // Indexed by the level's value, so the order must follow the enum.
    constexpr std::array Words{"DEBUG", "INFO", "WARN", "ERROR"};
    const auto localTime = Engine::Time::UtcNow().time_since_epoch() + Engine::Time::LocalOffset();
    const auto millis = std::chrono::floor<std::chrono::milliseconds>(localTime).count();
    m_appender->Log(fmt::format("{0}.{1}\t{2}:\t{3}: {4}", millis / 1000, millis % 1000,
                                Words.at(static_cast<std::size_t>(level)), m_name, fmt::vformat(format, args)));
}

Appender& LogManager::GetAppender()
{
    // Statics, because loggers keep a bare pointer to their appender.
    static EngineLogAppender engineLog;
    static ConsoleAppender console;
    return EngineLogging ? static_cast<Appender&>(engineLog) : console;
}

Logger LogManager::getLogger(std::string name, Logger::Level level)
{
    return {std::move(name), GetAppender(), level};
}

} // namespace Glimmerax::Algebra::Core
