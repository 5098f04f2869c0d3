#include "foundation/diagnostics/file_logger.h"

#include "engine/errors.h"
#include "engine/io/codecs.h"
#include "engine/io/files.h"

#include <fmt/format.h>

namespace Glimmerax::Diagnostics::Logs {

using namespace Engine;

namespace {

/// "2024-05-01T10:20:30.12Z": to the millisecond, without trailing zeros.
std::string Timestamp(Instant instant)
{
    using namespace std::chrono;
    auto fraction = fmt::format(".{:03}", duration_cast<milliseconds>(instant - floor<seconds>(instant)).count());
    fraction.erase(fraction.find_last_not_of(".0") + 1);
    return FormatDate(instant, "%Y-%m-%dT%H:%M:%S") + fraction + "Z";
}

} // namespace

FileLogger::FileLogger(Settings settings) : m_settings(std::move(settings)), m_previousPath(m_settings.filePath)
{
    if (!FilePath().has_extension())
        throw ArgumentException{"file path must contain an extension"};
    m_previousPath.replace_filename(FilePath().stem().string() + "-prev" + FilePath().extension().string());
}

void FileLogger::Initialize()
{
    if (std::exchange(m_initialized, true))
        return;
    const auto folder = std::filesystem::absolute(FilePath()).parent_path();
    // A log that cannot be kept is no reason for the program not to start.
    Engine::Log::Guarded([&] {
        Files().CreateFolder(folder);
        Engine::Log::Info("Initialize filelogger in : " + folder.string());
    });
}

void FileLogger::Log(const std::string& message, const std::string& stackTrace, LogType logType)
{
    try {
        Initialize();
        const bool withTrace = !stackTrace.empty() && (logType == LogType::Log || logType == LogType::Exception);
        const auto record = fmt::format("[{}] {}: {}{}\n\n", Timestamp(Time::UtcNow()), NameOf(logType), message,
                                        withTrace ? "\nStackTrace: " + stackTrace : "");
        RotateIfFull();
        Files().Append(FilePath(), record);
    } catch (const std::exception&) {
        // Reporting this would only bring another record here.
        return;
    }
}

void FileLogger::RotateIfFull() const
{
    if (Files().Exists(FilePath()) && std::cmp_greater(Files().Size(FilePath()), MaxSize()))
        Files().Rename(FilePath(), m_previousPath);
}

} // namespace Glimmerax::Diagnostics::Logs
