#pragma once

#include "engine/io/http.h"

#include <filesystem>

namespace Glimmerax::Diagnostics::Reports {

struct ReportData {
    std::string archive;
    std::string fileName;
};

class IDiagnosticReportBuilder {
public:
    virtual ~IDiagnosticReportBuilder() = default;
    virtual Engine::HttpFields GetMetadata() const = 0;
    virtual ReportData GetData() const = 0;
};

/// Reports a folder of the program's data as a zip archive, with facts about the build and the device. The engine's
/// preferences, and hidden entries at the top of the folder, are always left out. The archive is made in memory.
class DiagnosticsFolderReportBuilder : public IDiagnosticReportBuilder {
public:
    struct Settings {
        /// Relative to the persistent data folder, as are the excluded files.
        std::filesystem::path sourceFolder;
        std::string fileNameWithoutExtension = "DiagnosticsReport";
        /// Files that hold credentials. Their drafts and damaged copies are left out with them.
        std::vector<std::filesystem::path> excludedFiles;
        /// Keys under which stores hold credentials. They are taken out of every store, and a store that is too
        /// damaged for that is left out.
        std::vector<std::string> excludedKeys;
    };

    explicit DiagnosticsFolderReportBuilder(Settings settings) : m_settings(std::move(settings)) {}

    Engine::HttpFields GetMetadata() const override;
    ReportData GetData() const override;

    std::filesystem::path SourceFolderPath() const;
    /// An archive of this name is left out of the next.
    std::filesystem::path SourceTargetFile() const;

private:
    bool IsLeftOut(const std::filesystem::path& file, const std::string& entryName) const;
    std::optional<std::string> ReadWithoutCredentials(const std::filesystem::path& file) const;

    Settings m_settings;
};

} // namespace Glimmerax::Diagnostics::Reports
