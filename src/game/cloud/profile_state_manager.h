#pragma once

#include "foundation/storage/data_storage_manager.h"
#include "foundation/storage/serializors.h"
#include "game/app/storage_utility.h"
#include "game/cloud/profile_progression.h"
#include "profiles/profile_sync/profile_state_manager.h"
#include "profiles/session/profile_session_manager.h"

namespace Glimmerax::Algebra {

/// Offers a profile's save file to the cloud as a commit, and puts a pulled one in its place.
class ProfileStateManager : public Brimlo::Profiles::Synchronization::IProfileStateManager {
public:
    using CommitPtr = Brimlo::Synchronization::CommitPtr;
    using IDataStorageManager = AccountServices::Storage::IDataStorageManager;
    using SavePathOf = std::function<std::filesystem::path(const std::string& profileId)>;

    /// A saved game. The one that was reset more often is newer, and then the one with more levels won. Neither stars
    /// nor clocks count.
    class Commit : public Brimlo::Synchronization::Commit {
    public:
        static constexpr const char* ProgressionKey = "progression";
        /// -1 for a missing key. Throws `FormatException` for a value that is no integer.
        static int GetIntValueFromMetadata(const std::string& key, const Brimlo::CloudStorage::MetadataMap& metadata);

        explicit Commit(const Yarv::Persistence::DataPersistenceObjectModel& dataModel);
        explicit Commit(const ICommit& commit) : Brimlo::Synchronization::Commit(commit.Data(), commit.Metadata()) {}

        int Generation() const;
        /// All zeros when the metadata has none.
        Algebra::ProfileProgression ProfileProgression() const;
        Brimlo::Synchronization::Comparison CompareTo(const ICommit& remote) const override;
    };

    /// What it is given must outlive it, and the state managers that it makes.
    class Factory : public Brimlo::Profiles::Synchronization::IProfileStateManagerFactory {
    public:
        Factory(Brimlo::Profiles::Session::IProfileSessionManager& profileSessionManager,
                IDataStorageManager& dataStorageManager, const Yarv::Persistence::ISerializor& serializer,
                SavePathOf savePathOf = StorageUtility::GetProfileSavePath)
            : m_sessions(profileSessionManager),
              m_dataStorageManager(dataStorageManager),
              m_serializer(serializer),
              m_savePathOf(std::move(savePathOf))
        {}

        Brimlo::Profiles::Synchronization::StateManagerPtr Create(const Brimlo::Profiles::ProfilePtr& profile) override;

    private:
        Brimlo::Profiles::Session::IProfileSessionManager& m_sessions;
        IDataStorageManager& m_dataStorageManager;
        const Yarv::Persistence::ISerializor& m_serializer;
        SavePathOf m_savePathOf;
    };

    ProfileStateManager(Brimlo::Profiles::Session::SessionPtr profileSession, IDataStorageManager& dataStorageManager,
                        const Yarv::Persistence::ISerializor& serializer,
                        const SavePathOf& savePathOf = StorageUtility::GetProfileSavePath);

    /// Never null: without a readable file it is a new game.
    CommitPtr GetState() override;
    /// Whether the profile has a save file.
    bool HasLocalState() override;
    /// Refuses a state during play, and bytes that are no saved game. After any failure the old save is still whole.
    void SetState(CommitPtr state) override;
    Brimlo::Profiles::Unsubscriber<CommitPtr> Subscribe(Brimlo::Profiles::IObserver<CommitPtr>& observer) override
    {
        return m_observers.Add(observer);
    }
    void Dispose() override { m_writes.Dispose(); }

private:
    const Brimlo::Profiles::ProfilePtr& Profile() const { return m_session->Profile(); }
    Yarv::Persistence::DataPersistenceObjectModel ReadSave() const;
    void Restore(const Brimlo::Synchronization::ICommit& state);
    void OnDataModelPersisted(const std::string& id, const Yarv::Persistence::IFullDataStorage& store);

    Brimlo::Profiles::Session::SessionPtr m_session;
    IDataStorageManager& m_dataStorageManager;
    const Yarv::Persistence::ISerializor& m_serializer;
    std::filesystem::path m_saveFile;
    /// What the file holds; null until somebody asks.
    CommitPtr m_commit;
    Brimlo::Profiles::ObserverList<CommitPtr> m_observers;
    Engine::Subscription m_writes;
};

} // namespace Glimmerax::Algebra
