/*
 * Restores the version state from storage, compares it with the running build and updates it from
 * the release service. `Load` has to come first, because the fetches and accessors go through
 * `GetState`, which throws while there is no state. The fetches change that state in memory and do
 * not call `Save` themselves. A flag kept with the versions carries over between runs whether the
 * minimal version has to be asked for again.
 */
#include "foundation/appversion/app_version_manager.h"

#include "foundation/net/web_request.h"
#include "foundation/storage/data_storage_recovery.h"

#include <fmt/format.h>

namespace Glimmerax::AccountServices::AppVersion {

using namespace Engine;
using State = AppVersionManager::State;

namespace {

constexpr const char* StorageKey = "AppVersion";
constexpr const char* FlagField = "shouldSynchronizeMinimalVersionOnStartup";
// Both JSON functions walk this list, so a version added here is written and read alike. Renaming
// a key loses the value stored under the old one.
constexpr std::pair<const char*, ReplayValue<Version> State::*> VersionFields[] = {
    {"currentVersion", &State::currentVersion},
    {"latestVersion", &State::latestVersion},
    {"minimalVersion", &State::minimalVersion},
};

Version RunningVersion()
{
    return Version::Parse(Analytics::AppInfoUtility::GetVersion());
}

} // namespace

State::State() : currentVersion(RunningVersion()), latestVersion(RunningVersion()), minimalVersion(RunningVersion()) {}

void to_json(Json& json, const State& state)
{
    for (const auto& [name, field] : VersionFields)
        json[name] = (state.*field).Get().ToString();
    json[FlagField] = state.shouldSynchronizeMinimalVersionOnStartup;
}

void from_json(const Json& json, State& state)
{
    // Only a stored `false` clears the flag; a missing or null entry leaves it set. This runs
    // before the loop, which may set it again.
    state.shouldSynchronizeMinimalVersionOnStartup = json.value(FlagField, Json{}) != false;
    for (const auto& [name, field] : VersionFields) {
        try {
            (state.*field).Set(Version::Parse(json.value(name, "")));
        } catch (const std::exception& error) {
            // Failing here would cost everything else in the same store.
            Log::Warning(fmt::format("The stored {} is unreadable: {}", name, error.what()));
            state.shouldSynchronizeMinimalVersionOnStartup = true;
        }
    }
}

void AppVersionManager::RegisterStoredType()
{
    Yarv::Persistence::StoredTypes::Register<State>("AppVersionManager.State");
}

AppVersionManager::AppVersionManager(Yarv::Persistence::IFullDataStorage& dataStorage,
                                     Releases::IAppReleaseService& service)
    : m_dataStorage(dataStorage), m_service(service)
{
    RegisterStoredType();
}

void AppVersionManager::Load()
{
    m_state = Utilities::DataStorageRecoveryExtensions::GetOrCreateSafe<State>(m_dataStorage, StorageKey);
    // Running 1.5.0 over a stored 1.4.0 counts as an update, while running 1.3.0 leaves 1.4.0 in
    // place.
    if (m_state->currentVersion.Get() < RunningVersion()) {
        m_state->currentVersion.Set(RunningVersion());
        m_state->shouldSynchronizeMinimalVersionOnStartup = true;
        newVersionStartup = true;
    }
}

void AppVersionManager::Save()
{
    if (m_state)
        m_dataStorage.Set(StorageKey, m_state);
}

State& AppVersionManager::GetState() const
{
    if (!m_state)
        throw InvalidOperationException{"dataStorage not initialized"};
    return *m_state;
}

Task<> AppVersionManager::FetchBoth()
{
    const auto latest = Version::Parse((co_await m_service.GetLatestRelease()).version);
    // A lower or equal answer is ignored. The state changes before the event, so handlers that
    // read `LatestVersion` already see the new one.
    if (latest > LatestVersion().Get()) {
        GetState().latestVersion.Set(latest);
        onNewRelease.Raise(latest);
    }

    const auto minimal = Version::Parse((co_await m_service.GetMinimalRelease()).version);
    // Unlike the latest version, this one may also go down.
    if (minimal != MinimalVersion().Get()) {
        GetState().shouldSynchronizeMinimalVersionOnStartup = true;
        GetState().minimalVersion.Set(minimal);
    }
}

Task<> AppVersionManager::FetchMinimalIfDue()
{
    if (!GetState().shouldSynchronizeMinimalVersionOnStartup)
        co_return;
    const auto minimal = Version::Parse((co_await m_service.GetMinimalRelease()).version);
    GetState().minimalVersion.Set(minimal);
    // Cleared last, so a failed request or an unreadable answer leaves the fetch due.
    GetState().shouldSynchronizeMinimalVersionOnStartup = false;
}

Task<> AppVersionManager::WithoutRequestFailures(Task<> refresh)
{
    try {
        co_await refresh;
    } catch (const Releases::NoReleaseException&) {
        co_return;
    } catch (const Net::Http::HttpStatusException& error) {
        Log::Error(fmt::format("AppVersionManager exception. {}: {}", error.TypeName(), error.Message()));
    } catch (const Net::Http::WebRequestException&) {
        Log::Info("AppVersionManager exception: no internet connection");
    }
}

void AppVersionInstaller::Install(Container& container)
{
    container.BindSingle<AppVersionManager, Yarv::Persistence::IFullDataStorage, Releases::IAppReleaseService>();
    // This is the version of the running build, which is lower than the manager's `currentVersion`
    // after a downgrade.
    container.BindInstance(std::make_shared<Version>(RunningVersion()));
}

} // namespace Glimmerax::AccountServices::AppVersion
