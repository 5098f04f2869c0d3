/*
 * Wires a profile, its save file, a store manager, a session manager and a cloud synchroniser into
 * one simulated machine. Play runs through StartPlaying, Win and StopPlaying, in that order, and
 * ends in a JSON file under the given folder. Synchronize works on the same file, because the
 * state manager factory gets the same path, stores and serializer. Tests model several machines of
 * one child by giving them the same profile id and different folders.
 */
#pragma once

#include "engine/io/file_writer.h"
#include "game/cloud/profile_state_manager.h"
#include "game/progression/progression_manager.h"
#include "platform/headless/headless_session.h"
#include "profiles/profile_sync/profile_state_cloud_synchronizer.h"
#include "profiles/profile_sync/sync_profile_manager.h"
#include "profiles/service/profile_service_stub.h"

namespace Glimmerax::Algebra::Cloud {

using namespace Brimlo::Profiles;
using namespace Brimlo::Profiles::Synchronization;
using namespace AccountServices::Storage;
namespace Sync = Brimlo::Sync;

/// One run of the services that a host puts together, for one child, with a data folder of their own.
class Device {
public:
    Device(std::filesystem::path folder, Sync::CloudPtr cloud, const std::string& profileId = "7")
        : profile(std::make_shared<Profile>(profileId, "Mia")),
          file(folder / "data" / ("profile_" + profileId + ".json")),
          m_cloud(std::move(cloud))
    {
        StorageUtility::RegisterStoredTypes();
        profiles.Add(profile);
    }

    /// Opens the save as the profile context does.
    void StartPlaying()
    {
        sessions.Start(profile);
        m_store.emplace(std::make_shared<Yarv::Persistence::ObjectFileStorer>(serializer, file), profile->Id());
        stores.InitializeAndAdd(*m_store, profile->Id());
        progression.emplace(*m_store, ReadCourse()).Load();
    }
    void StopPlaying()
    {
        stores.Remove(profile->Id());
        sessions.Quit(profile);
    }
    /// Wins the first levels, and saves, as far as the next frame would.
    void Win(int levels, int stars = 1)
    {
        // StartPlaying has to come first, as progression is empty until then. Levels are numbered
        // from "0", so Win(2) sets "0" and "1". Whole records are assigned, so a level won before
        // takes the new star count, even a lower one.
        auto& chapter = progression->GetProgression().GetOrCreateBundle("AppStore").GetOrCreateChapter(0);
        for (int level = 0; level < levels; ++level)
            chapter.GetOrCreateLevel(std::to_string(level)) = {std::to_string(level), stars, LockState::Won};
        progression->Save();
        stores.PersistChanges();
        Engine::Writer().Flush();
    }
    void PlayThrough(int levels, int stars = 1)
    {
        StartPlaying();
        Win(levels, stars);
        StopPlaying();
    }

    /// Empty without a file.
    std::string Save() const { return Engine::Files().Exists(file) ? Engine::Files().Read(file) : ""; }
    int LevelsWon() const
    {
        using Yarv::Persistence::DataPersistenceObjectModel;
        // Counts from the file and not from the progression in memory, so the result also reflects
        // a pull.
        return ProfileProgressionCalculator::Compute(serializer.Deserialize<DataPersistenceObjectModel>(Save()))
            .levelsComplete;
    }

    Engine::Task<ProfilePtr> Synchronize() { return profiles.Synchronize(profile); }
    ProfileStateCloudSynchronizer& Synchronizer()
    {
        // GetOrCreate makes the synchroniser on first use, so a call can matter even when its
        // result is dropped.
        return dynamic_cast<ProfileStateCloudSynchronizer&>(*m_synchronizers.GetOrCreate(profile));
    }

    const ProfilePtr profile;
    const std::filesystem::path file;
    Yarv::Persistence::JsonUtilitySerializor serializer;
    DataStorageManager stores{{}, {}};
    ProfileManager list{2};
    Session::ProfileSessionManagerStub sessions{list};

private:
    template <class T>
    static Brimlo::FactoryPtr<T> Defaults()
    {
        return std::make_shared<Sync::FuncFactory<T>>([] { return T{}; });
    }

    Sync::CloudPtr m_cloud;
    std::optional<FileBaseStorageWithId> m_store;
    Service::ProfileServiceStub m_service;
    // Declared after the members that it uses, so they are constructed before it and destroyed
    // after it. The lambda captures this, so a Device has to stay at the address where it was
    // built.
    ProfileSynchronizerManager m_synchronizers{std::make_shared<ProfileStateSynchronizerFactory>(
        m_cloud, Defaults<Sync::Triggers>(),
        std::make_shared<ProfileStateManager::Factory>(sessions, stores, serializer,
                                                       [this](const std::string&) { return file; }),
        Defaults<Sync::CloudSynchronizerSettings>())};

public:
    // Stands below the private block because m_service and m_synchronizers must be constructed
    // before it.
    SyncProfileManager profiles{list, m_service, m_synchronizers};
    std::optional<ProgressionManager> progression;
};

} // namespace Glimmerax::Algebra::Cloud
