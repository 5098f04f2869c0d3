#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace Glimmerax::Algebra::Core {

/// Where a logger's lines go.
class Appender {
public:
    virtual ~Appender() = default;
    virtual void Log(std::string_view line) = 0;
};

/// A named logger of the game's own classes. Formats use numbered placeholders, and are filled only when written.
class Logger {
public:
    enum class Level { Debug, Info, Warning, Error, None };

    Logger(std::string name, Appender& appender, Level level);

    void SetLevel(Level level) { m_level = level; }

    template <typename... Args>
    void Debug(fmt::format_string<const Args&...> format, const Args&... args) const
    {
        Log(Level::Debug, format, fmt::make_format_args(args...));
    }

    template <typename... Args>
    void Info(fmt::format_string<const Args&...> format, const Args&... args) const
    {
        Log(Level::Info, format, fmt::make_format_args(args...));
    }

    template <typename... Args>
    void Warn(fmt::format_string<const Args&...> format, const Args&... args) const
    {
        Log(Level::Warning, format, fmt::make_format_args(args...));
    }

    template <typename... Args>
    void Error(fmt::format_string<const Args&...> format, const Args&... args) const
    {
        Log(Level::Error, format, fmt::make_format_args(args...));
    }

private:
    void Log(Level level, fmt::string_view format, fmt::format_args args) const;

    Appender* m_appender;
    std::string m_name;
    Level m_level;
};

namespace LogManager {

/// Whether new loggers write to the engine's log, as ordinary messages, or to standard output.
inline bool EngineLogging = true;

Appender& GetAppender();
Logger getLogger(std::string name, Logger::Level level = Logger::Level::Error);

} // namespace LogManager

} // namespace Glimmerax::Algebra::Core
