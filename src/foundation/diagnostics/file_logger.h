#pragma once

#include "foundation/diagnostics/application_logger.h"

#include <filesystem>

namespace Glimmerax::Diagnostics::Logs {

/// Appends messages to a text file. Once that has grown too long it becomes the "-prev" file, and a new one starts.
class FileLogger : public ILogAppender, public Engine::IInitializable {
public:
    struct Settings {
        std::filesystem::path filePath;
        /// In bytes.
        int maxSize = 0x100000;
    };

    /// Throws `ArgumentException` for a path without an extension.
    explicit FileLogger(Settings settings);

    const std::filesystem::path& FilePath() const { return m_settings.filePath; }
    int MaxSize() const { return m_settings.maxSize; }

    /// Creates the folder, once.
    void Initialize() override;
    /// Never fails: a record that cannot be written is lost.
    void Log(const std::string& message, const std::string& stackTrace, Engine::LogType logType) override;

private:
    void RotateIfFull() const;

    Settings m_settings;
    std::filesystem::path m_previousPath;
    bool m_initialized = false;
};

} // namespace Glimmerax::Diagnostics::Logs
