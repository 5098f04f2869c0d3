#include "foundation/diagnostics/report_builder.h"

#include "engine/device.h"
#include "engine/io/files.h"
#include "engine/text.h"
#include "foundation/diagnostics/zip_archive.h"
#include "foundation/platform/app_info_utility.h"
#include "foundation/platform/build_env.h"

namespace Glimmerax::Diagnostics::Reports {

using namespace Engine;
namespace AppInfo = Analytics::AppInfoUtility;
using Path = std::filesystem::path;

namespace {

/// The engine's own files start so.
constexpr std::string_view EnginePrefix = "preferences";

/// Takes a key out of a store in either of its forms, or out of a plain object.
void RemoveKey(Json& store, const std::string& key)
{
    if (!store.is_object())
        return;
    store.erase(key);
    if (store.contains("_data"))
        RemoveKey(store["_data"], key);
    if (!store.contains("dataValues"))
        return;

    Json& keys = store.at("dataKeys");
    Json& values = store.at("dataValues");
    for (std::size_t i = keys.size(); i-- > 0;) {
        if (keys.at(i) == key) {
            keys.erase(i);
            values.erase(i);
        }
    }
}

/// Whether a file that is no sound JSON may once have been a store.
bool LooksLikeStore(const Path& file, std::string_view content)
{
    const std::string extension = file.extension().string();
    return extension == ".json" || extension == ".tmp" || content.starts_with('{');
}

std::ptrdiff_t Depth(const Path& file)
{
    return std::distance(file.begin(), file.end());
}

} // namespace

HttpFields DiagnosticsFolderReportBuilder::GetMetadata() const
{
    const DeviceInfo device = Device().Info();
    const HardwareInfo hardware = Device().Hardware();
    return {{"version", AppInfo::GetFullVersion()},
            {"isEditor", "False"},
            {"buildProductId", BuildEnv::Instance().GetBuildProductId().value_or("")},
            {"bundleId", AppInfo::GetBundleId()},
            {"os", AppInfo::GetOperatingSystem()},
            {"deviceModel", device.model},
            {"deviceName", device.name},
            {"processorType", hardware.processor},
            {"systemMemorySize", std::to_string(hardware.memoryMegabytes)},
            {"graphicsMemorySize", std::to_string(hardware.graphicsMemoryMegabytes)},
            {"graphicsDeviceName", hardware.graphicsDevice},
            {"graphicsDeviceVendor", hardware.graphicsVendor},
            {"graphicsDeviceVersion", hardware.graphicsVersion},
            {"graphicsDeviceType", hardware.graphicsApi}};
}

Path DiagnosticsFolderReportBuilder::SourceFolderPath() const
{
    return Application::PersistentDataPath() / m_settings.sourceFolder;
}

Path DiagnosticsFolderReportBuilder::SourceTargetFile() const
{
    return Application::PersistentDataPath() / (m_settings.fileNameWithoutExtension + ".zip");
}

ReportData DiagnosticsFolderReportBuilder::GetData() const
{
    auto files = Files().ListFiles(SourceFolderPath());
    std::ranges::stable_sort(files, {}, Depth);

    std::vector<ZipEntry> entries;
    for (const Path& file : files) {
        std::string name = file.lexically_relative(SourceFolderPath()).generic_string();
        if (IsLeftOut(file.lexically_normal(), name))
            continue;
        if (auto content = ReadWithoutCredentials(file))
            entries.push_back({std::move(name), std::move(*content)});
    }
    return {CreateZipArchive(entries), m_settings.fileNameWithoutExtension + ".zip"};
}

bool DiagnosticsFolderReportBuilder::IsLeftOut(const Path& file, const std::string& entryName) const
{
    const auto isOrStemsFrom = [&](const Path& excluded) {
        const std::string original = (Application::PersistentDataPath() / excluded).lexically_normal().string();
        return file == original || file.string().starts_with(original + '.');
    };
    return entryName.starts_with('.') || entryName.starts_with(EnginePrefix) ||
           EqualsIgnoringCase(file.string(), SourceTargetFile().lexically_normal().string()) ||
           std::ranges::any_of(m_settings.excludedFiles, isOrStemsFrom);
}

std::optional<std::string> DiagnosticsFolderReportBuilder::ReadWithoutCredentials(const Path& file) const
{
    std::string content = Files().Read(file);
    if (m_settings.excludedKeys.empty())
        return content;
    // Even where a damaged copy is sound JSON, its keys need not be what they were.
    if (file.extension().string().starts_with(".damaged"))
        return std::nullopt;
    try {
        const Json original = ParseJson(content);
        Json cleaned = original;
        for (const auto& key : m_settings.excludedKeys)
            RemoveKey(cleaned, key);
        return cleaned == original ? content : ToJsonText(cleaned);
    } catch (const std::exception&) {
        return LooksLikeStore(file, content) ? std::nullopt : std::optional{content};
    }
}

} // namespace Glimmerax::Diagnostics::Reports
