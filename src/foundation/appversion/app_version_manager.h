#pragma once

#include "engine/event.h"
#include "foundation/appversion/app_release_service.h"
#include "foundation/appversion/version.h"
#include "foundation/storage/data_storage.h"

namespace Glimmerax::AccountServices::AppVersion {

/// Knows the installed version, the newest released one and the oldest that is still allowed. Without a network it
/// goes by what it last heard.
class AppVersionManager : public Engine::IInitializable, public Engine::IDisposable, public Engine::TaskScope {
public:
    struct State {
        /// All three versions are the running one.
        State();

        /// The highest that has ever run on this device.
        Engine::ReplayValue<Version> currentVersion;
        Engine::ReplayValue<Version> latestVersion;
        Engine::ReplayValue<Version> minimalVersion;
        /// The minimal version must be fetched again before it is trusted.
        bool shouldSynchronizeMinimalVersionOnStartup = true;
    };

    static void RegisterStoredType();

    AppVersionManager(Yarv::Persistence::IFullDataStorage& dataStorage, Releases::IAppReleaseService& service);

    /// The store must have been loaded by now.
    void Initialize() override { Load(); }
    void Dispose() override { Save(); }
    void Load();
    /// Does nothing before `Load`.
    void Save();

    /// These throw `InvalidOperationException` before `Load`.
    State& GetState() const;
    const Engine::ReplayValue<Version>& CurrentVersion() const { return GetState().currentVersion; }
    const Engine::ReplayValue<Version>& LatestVersion() const { return GetState().latestVersion; }
    const Engine::ReplayValue<Version>& MinimalVersion() const { return GetState().minimalVersion; }
    bool IsOutdated() const { return CurrentVersion().Get() < MinimalVersion().Get(); }
    bool AvailableUpdate() const { return CurrentVersion().Get() < LatestVersion().Get(); }

    /// Asks for the latest version, then the minimal one. A request that fails ends it quietly; a version that cannot
    /// be read fails it.
    Engine::Task<> RefreshAsync() { return WithoutRequestFailures(FetchBoth()); }
    void Refresh() { RefreshAsync(); }
    /// Asks for the minimal version, unless the stored one can be trusted.
    Engine::Task<> RefreshMinimalVersionAsync() { return WithoutRequestFailures(FetchMinimalIfDue()); }

    /// This is the first start after an update.
    bool newVersionStartup = false;
    Engine::Event<const Version&> onNewRelease;

private:
    Engine::Task<> FetchBoth();
    Engine::Task<> FetchMinimalIfDue();
    Engine::Task<> WithoutRequestFailures(Engine::Task<> refresh);

    Yarv::Persistence::IFullDataStorage& m_dataStorage;
    Releases::IAppReleaseService& m_service;
    std::shared_ptr<State> m_state;
};

void to_json(Engine::Json& json, const AppVersionManager::State& state);
/// A version that cannot be read stays the running one.
void from_json(const Engine::Json& json, AppVersionManager::State& state);

namespace AppVersionInstaller {

/// Binds the manager, and the running `Version`.
void Install(Engine::Container& container);

} // namespace AppVersionInstaller
} // namespace Glimmerax::AccountServices::AppVersion
