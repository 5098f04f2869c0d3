#pragma once

#include "profiles/profile_sync/profile_synchronizers.h"
#include "profiles/sync/cloud_storage_synchronizer.h"

namespace Brimlo::Profiles::Synchronization {

/// Marks the metadata that travels to the cloud. Its classes are registered with `ProfileMetadataTypes`.
class IProfileCloudMetadata : public IProfileMetadata {};

/// The content of the blob "metadata".
struct ProfileCloudData {
    static ProfileCloudData Of(const IProfile& profile);
    /// Throws `FormatException`.
    static ProfileCloudData FromBytes(std::string_view bytes);

    std::string ToBytes() const;
    /// Replaces the profile's cloud records, and keeps its others.
    void ApplyTo(IProfile& profile) const;

    MetadataList data;
};

/// Keeps a profile's cloud records in its blob "metadata". The later write wins.
class ProfileMetadataCloudSynchronizer : public Sync::CloudStorageSynchronizer<IProfile> {
public:
    ProfileMetadataCloudSynchronizer(const ProfilePtr& entity, Sync::CloudPtr cloudStorageService,
                                     Sync::Triggers triggers, const Settings& settings);
    /// For a host whose blobs are told apart by the token that reaches them, not by the profile's id in the path.
    ProfileMetadataCloudSynchronizer(const ProfilePtr& entity, std::string remoteResourcePath,
                                     Sync::CloudPtr cloudStorageService, Sync::Triggers triggers,
                                     const Settings& settings);

    void Stop() override;
    std::string RemoteResourcePath() const override { return m_remoteResourcePath; }
    std::string ToString() const override { return CloudStorageSynchronizer::ToString() + "[" + Entity()->Id() + "]"; }

protected:
    bool LocalExists() override { return true; }
    /// Until the profile is changed here, it is older than any blob.
    Sync::CommitPtr GetLocal() override;
    Engine::Task<> SetLocal(Sync::CommitPtr commit, Engine::CancellationToken cancellation) override;
    void OnOutdatedClientSynchronizationException() override;

private:
    void OnUpdated();
    Sync::CommitPtr CommitAt(Engine::Instant stamp) const;

    std::string m_remoteResourcePath;
    Sync::CommitPtr m_commit;
    /// The profile's cloud records as this synchroniser last took them from the blob or stamped them, written out.
    std::string m_records;
    Engine::Subscription m_updates;
};

class ProfileDataSynchronizerFactory : public IProfileSynchronizerFactory {
public:
    ProfileDataSynchronizerFactory(Sync::CloudPtr cloud, TriggerFactoryPtr triggerFactory,
                                   FactoryPtr<Sync::CloudSynchronizerSettings> settingsFactory)
        : m_cloud(std::move(cloud)),
          m_triggerFactory(std::move(triggerFactory)),
          m_settingsFactory(std::move(settingsFactory))
    {}

    ProfileSynchronizerPtr Create(const ProfilePtr& profile) override;

private:
    Sync::CloudPtr m_cloud;
    TriggerFactoryPtr m_triggerFactory;
    FactoryPtr<Sync::CloudSynchronizerSettings> m_settingsFactory;
};

} // namespace Brimlo::Profiles::Synchronization
