/*
 * Keeps a profile's cloud records in step with one blob. The local side is a commit: the records
 * as bytes, with a time stamp and format fields. A profile update that alters those records makes
 * a new commit with a later stamp, and a commit that arrives through SetLocal replaces the records
 * in the profile. Both paths refresh the remembered bytes against which the next update is
 * compared.
 */
#include "profiles/profile_sync/profile_metadata_cloud_synchronizer.h"

#include "engine/application.h"
#include "profiles/cloudstorage/utilities.h"

namespace Brimlo::Profiles::Synchronization {

using namespace CloudStorage;
using namespace std::chrono;

namespace {

/// A change is stamped this far ahead, so that it also beats a blob from a server whose clock is a little fast.
constexpr seconds DateTimeEpsilon{60};
// The stamp of a profile that has neither changed nor received a commit yet, so that its records
// don't pass for a recent change.
constexpr Engine::Instant BeginningOfTime = sys_days{year{1} / January / 1};

bool IsCloudRecord(const std::shared_ptr<IProfileMetadata>& record)
{
    // A null record gives a null cast and so does not count as a cloud record.
    return dynamic_cast<const IProfileCloudMetadata*>(record.get()) != nullptr;
}

ProfileCloudData CloudRecordsOf(MetadataList records)
{
    // Works on its own copy of the list, so the profile keeps its other records. The records
    // themselves are shared.
    std::erase_if(records, std::not_fn(IsCloudRecord));
    return {std::move(records)};
}

} // namespace

ProfileCloudData ProfileCloudData::Of(const IProfile& profile)
{
    return CloudRecordsOf(profile.Metadata());
}

ProfileCloudData ProfileCloudData::FromBytes(std::string_view bytes)
{
    const Engine::Json json = Engine::ParseJson(EncodingUtility::GetString(bytes));
    const auto data = json.find("data");
    // JSON that is not an object finds no member and ends here too. An empty array is accepted and
    // means no records.
    if (data == json.end() || !data->is_array())
        throw Engine::FormatException{"The profile's cloud metadata has no list of records"};
    // Filtered again, so a blob cannot bring in records of a kind that stays on the device.
    return CloudRecordsOf(ProfileMetadataTypes::FromJson(*data));
}

std::string ProfileCloudData::ToBytes() const
{
    return EncodingUtility::GetBytes(Engine::ToJsonText({{"data", ProfileMetadataTypes::ToJson(data)}}));
}

void ProfileCloudData::ApplyTo(IProfile& profile) const
{
    MetadataList& records = profile.Metadata();
    // Swaps the whole set instead of merging. With local A and C, cloud B and a null, [A, B, null,
    // C] and an incoming D become [A, C, D]. Pointers to B held elsewhere no longer belong to the
    // profile.
    std::erase_if(records, [](const auto& record) { return !record || IsCloudRecord(record); });
    records.insert(records.end(), data.begin(), data.end());
}

ProfileMetadataCloudSynchronizer::ProfileMetadataCloudSynchronizer(const ProfilePtr& entity,
                                                                   Sync::CloudPtr cloudStorageService,
                                                                   Sync::Triggers triggers, const Settings& settings)
    : ProfileMetadataCloudSynchronizer(entity, ProfileCloudStorageExtensions::GetCloudResourcePath(*entity, "metadata"),
                                       std::move(cloudStorageService), std::move(triggers), settings)
{}

// The bytes taken here are the baseline for the first update. The subscription captures this
// object, so it must end no later than the object does.
ProfileMetadataCloudSynchronizer::ProfileMetadataCloudSynchronizer(const ProfilePtr& entity,
                                                                   std::string remoteResourcePath,
                                                                   Sync::CloudPtr cloudStorageService,
                                                                   Sync::Triggers triggers, const Settings& settings)
    : CloudStorageSynchronizer(entity, std::move(cloudStorageService), std::move(triggers), settings),
      m_remoteResourcePath(std::move(remoteResourcePath)),
      m_records(ProfileCloudData::Of(*entity).ToBytes()),
      m_updates(entity->OnInternalUpdate().Subscribe([this](IProfile&) { OnUpdated(); }))
{}

void ProfileMetadataCloudSynchronizer::Stop()
{
    CloudStorageSynchronizer::Stop();
    // From here on profile updates no longer reach the commit.
    m_updates.Dispose();
}

Sync::CommitPtr ProfileMetadataCloudSynchronizer::GetLocal()
{
    // Made on first request, from the records as they are then.
    if (!m_commit)
        m_commit = CommitAt(BeginningOfTime);
    return m_commit;
}

Engine::Task<> ProfileMetadataCloudSynchronizer::SetLocal(Sync::CommitPtr commit,
                                                          Engine::CancellationToken /*cancellation*/)
{
    // Parsing finishes before the profile is touched, so malformed data throws and leaves records
    // and commit as they were.
    ProfileCloudData::FromBytes(commit->Data().value()).ApplyTo(*Entity());
    m_commit = std::move(commit);
    // Taken from the profile, not from the commit's bytes: reading drops records of unregistered
    // classes, and the text may be laid out differently. Without this the next update would look
    // like a change.
    m_records = ProfileCloudData::Of(*Entity()).ToBytes();
    co_return;
}

void ProfileMetadataCloudSynchronizer::OnOutdatedClientSynchronizationException()
{
    throw Engine::NotImplementedException{"A profile's metadata has only one format"};
}

void ProfileMetadataCloudSynchronizer::OnUpdated()
{
    // An update that leaves the cloud records as they were is no change here. Stamped, it would write them again at
    // every synchronisation, racing the family's other apps for the blob, and over what another device changed.
    std::string records = ProfileCloudData::Of(*Entity()).ToBytes();
    if (records == m_records)
        return;
    m_records = std::move(records);
    const Engine::Instant stamp = Engine::Time::UtcNow() + DateTimeEpsilon;
    // With no commit yet, GetLocal makes one stamped at the beginning of time, so there is always
    // a stamp to compare.
    const Engine::Instant previous = MetadataHolderExtensions::GetLastModifiedDateTime(*GetLocal());
    // Keeps stamps from going backwards. At 12:00:00 the stamp is 12:01:00; if the previous one is
    // 12:05:00, the new one becomes 12:06:00.
    m_commit = CommitAt(stamp < previous ? previous + DateTimeEpsilon : stamp);
}

Sync::CommitPtr ProfileMetadataCloudSynchronizer::CommitAt(Engine::Instant stamp) const
{
    namespace Field = Constants::MetadataField;
    // The records are turned into bytes now, so later edits to the profile don't alter this
    // commit.
    return std::make_shared<Sync::Commit>(
        ProfileCloudData::Of(*Entity()).ToBytes(),
        MetadataMap{{Field::LastModified, CloudStorageUtility::ToGeneralDateText(stamp)},
                    {Field::DataFormatInt, "1"},
                    {Field::AppVersion, Engine::Application::Version()}});
}

ProfileSynchronizerPtr ProfileDataSynchronizerFactory::Create(const ProfilePtr& profile)
{
    // Triggers and settings are requested for each synchronizer, while the cloud service is
    // shared. The blob's path is derived from the profile.
    return std::make_shared<ProfileMetadataCloudSynchronizer>(profile, m_cloud, m_triggerFactory->Create(),
                                                              m_settingsFactory->Create());
}

} // namespace Brimlo::Profiles::Synchronization
