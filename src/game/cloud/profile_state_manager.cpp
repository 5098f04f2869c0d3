/*
 * Stands between a profile's save file and the synchronization with the cloud. `GetState` turns
 * the file into a commit and keeps it, `SetState` writes a pulled commit to the file or removes
 * it, and each write of the profile's store during play is published to the observers as a new
 * commit. The kept commit has to match the file, so whatever changes the file drops or replaces
 * it.
 */
#include "game/cloud/profile_state_manager.h"

#include "engine/application.h"
#include "engine/io/files.h"
#include "engine/log.h"

namespace Glimmerax::Algebra {

using namespace Engine;
using namespace Yarv::Persistence;
using Brimlo::CloudStorage::MetadataMap;
using Brimlo::Synchronization::CompareByMeasure;
using Brimlo::Synchronization::ICommit;
namespace Field = Brimlo::CloudStorage::Constants::MetadataField;

namespace {

MetadataMap MetadataOf(const ProfileProgression& summary)
{
    return {{Field::AppVersion, Application::Version()},
            {Field::DataGeneration, std::to_string(summary.generation)},
            {Field::DataFormatInt, "1"},
            {ProfileStateManager::Commit::ProgressionKey, ToJsonText(summary)}};
}

} // namespace

// The whole model becomes the commit's data, and its summary goes into the metadata, where
// `CompareTo` finds all it needs.
ProfileStateManager::Commit::Commit(const DataPersistenceObjectModel& dataModel)
    : Brimlo::Synchronization::Commit(JsonUtilitySerializor{}.Serialize(dataModel),
                                      MetadataOf(ProfileProgressionCalculator::Compute(dataModel)))
{}

int ProfileStateManager::Commit::GetIntValueFromMetadata(const std::string& key, const MetadataMap& metadata)
{
    const auto* value = metadata.Find(key);
    return value ? Brimlo::CloudStorage::ParseMetadataInteger(*value) : -1;
}

int ProfileStateManager::Commit::Generation() const
{
    return GetIntValueFromMetadata(Field::DataGeneration, Metadata());
}

ProfileProgression ProfileStateManager::Commit::ProfileProgression() const
{
    const auto* value = Metadata().Find(ProgressionKey);
    const std::string text = value ? value->value_or("") : "";
    // Text that does not begin as a JSON object counts as no summary and is never parsed.
    return text.starts_with('{') ? ParseJson(text).get<Algebra::ProfileProgression>() : Algebra::ProfileProgression{};
}

Brimlo::Synchronization::Comparison ProfileStateManager::Commit::CompareTo(const ICommit& remote) const
{
    // Wrapped so that the remote's metadata can be read by the same methods; its saved game is not
    // parsed.
    const Commit other{remote};
    // The generation decides alone when it differs: a local save of generation 2 with 3 levels
    // beats a remote one of generation 1 with 90. Two saves with equal generations and equal
    // counts compare as equal, even if their contents differ.
    if (Generation() != other.Generation())
        return CompareByMeasure(Generation(), other.Generation());
    const auto ours = ProfileProgression();
    const auto theirs = other.ProfileProgression();
    Log::Info("Comparing remote " + ToJsonText(theirs) + " and local " + ToJsonText(ours));
    return CompareByMeasure(ours.levelsComplete, theirs.levelsComplete);
}

Brimlo::Profiles::Synchronization::StateManagerPtr
ProfileStateManager::Factory::Create(const Brimlo::Profiles::ProfilePtr& profile)
{
    return std::make_shared<ProfileStateManager>(m_sessions.GetOrCreate(profile), m_dataStorageManager, m_serializer,
                                                 m_savePathOf);
}

// The order of the members matters: the path is made from the session's profile, and the
// subscription comes last so that its callback finds everything else ready.
ProfileStateManager::ProfileStateManager(Brimlo::Profiles::Session::SessionPtr profileSession,
                                         IDataStorageManager& dataStorageManager, const ISerializor& serializer,
                                         const SavePathOf& savePathOf)
    : m_session(std::move(profileSession)),
      m_dataStorageManager(dataStorageManager),
      m_serializer(serializer),
      m_saveFile(savePathOf(Profile()->Id())),
      m_writes(dataStorageManager.onDataModelPersisted.Subscribe(
          std::bind_front(&ProfileStateManager::OnDataModelPersisted, this)))
{
    // `ReadSave` and `Restore` read saved games without creating a store, so the types would
    // otherwise be unknown to them.
    StorageUtility::RegisterStoredTypes();
}

ProfileStateManager::CommitPtr ProfileStateManager::GetState()
{
    if (!m_commit)
        m_commit = std::make_shared<Commit>(ReadSave());
    return m_commit;
}

bool ProfileStateManager::HasLocalState()
{
    return Files().Exists(m_saveFile);
}

DataPersistenceObjectModel ProfileStateManager::ReadSave() const
{
    if (!Files().Exists(m_saveFile))
        return {};
    try {
        return ObjectFileStorer{m_serializer, m_saveFile}.LoadObject();
    } catch (const IOException&) {
        // This handler must stay ahead of the general one. A file that cannot be read right now
        // may be intact, and taking it for a new game could let the cloud's save replace it.
        // Nothing has been kept, so the next `GetState` tries again.
        throw;
    } catch (const Exception& damage) {
        // The storer has kept a copy. The game would start over too; this way the cloud's save can take its place.
        Log::Exception(damage);
        return {};
    }
}

void ProfileStateManager::SetState(CommitPtr state)
{
    if (state) {
        Restore(*state);
        return;
    }
    Log::Info("===> Profile " + Profile()->ToString() + " State reset");
    m_commit = nullptr;
    Files().Remove(m_saveFile);
}

void ProfileStateManager::Restore(const ICommit& state)
{
    // A running game holds its own state in memory and would sooner or later write it over the
    // restored file.
    if (m_session->IsPlaying())
        throw Brimlo::Profiles::Synchronization::ProfileStateSynchronizationException{
            Profile(), "unable to restore commit during profile play session"};
    const std::string& text = state.Data().value();
    // Only a test, with the result thrown away: text that is no saved game throws here, before the
    // file is touched. What gets written below is the original text.
    m_serializer.Deserialize<DataPersistenceObjectModel>(text);

    // A write that fails late may have replaced the file all the same.
    m_commit = nullptr;
    ReplaceFile(Files(), m_saveFile, text);
    // Set only once the file is in place. After a failed write it stays null, and `GetState` reads
    // whatever the file holds by then.
    m_commit = std::make_shared<Commit>(state);
    // A paused session still has the old game in its store, and would write that back as it closes.
    m_dataStorageManager.SetDirty(Profile()->Id(), false);
    Log::Info("===> Profile " + Profile()->ToString() + " State set from cloud");
}

void ProfileStateManager::OnDataModelPersisted(const std::string& id, const IFullDataStorage& store)
{
    // The event reports the stores of all profiles and the application's too, so others are passed
    // over.
    if (id != Profile()->Id())
        return;
    // Dropped even outside play, since the file has changed in either case; the next `GetState`
    // reads it afresh.
    m_commit = nullptr;
    if (!m_session->IsPlaying())
        return;

    // Built from the store that was just written, which saves reading the file back.
    DataPersistenceObjectModel model;
    for (const std::string& key : store.GetAllKeys())
        model.Set(key, store.Get(key));
    const CommitPtr saved = std::make_shared<Commit>(model);
    // Kept before it is published, so an observer that calls `GetState` gets the very commit it is
    // being told about.
    m_commit = saved;
    m_observers.Publish(saved);
}

} // namespace Glimmerax::Algebra
