/*
 * Loads object stores, notes which of them change, and starts background saves for those. Each
 * registered store has a state under its id, with its change subscription, dirty flag and
 * counters. A change event sets the flag; scene, pause, focus and quit events, removal and
 * disposal lead to PersistIfDue, which hands dirty, enabled stores to Persist. Persist clears the
 * flag before the write and sets it again after a failure, unless the store was marked in between.
 */
#include "foundation/storage/data_storage_manager.h"

#include "engine/log.h"
#include "engine/scenes/scene_manager.h"
#include "engine/tasks/waiting.h"
#include "foundation/platform/app_quit_utility.h"
#include "foundation/storage/object_file_storer.h"
#include "foundation/stored_types.h"

#include <fmt/format.h>

#include <thread>

namespace Glimmerax::AccountServices::Storage {

using namespace Engine;

namespace {

constexpr const char* Name = "DataStorageManager";

void LogLoadFailure(const IFullDataStorage& storage, const std::exception& error, std::string_view remedy)
{
    Log::Error(fmt::format("{}: Could not load dataStorage {} \n {} \n {}", Name, storage.ToString(), Describe(error),
                           remedy));
}

void LogReset(const IFullDataStorage& storage, const std::exception& error)
{
    LogLoadFailure(storage, error, "Reset model.");
    Log::Exception(error);
}

} // namespace

DataStorageManager::DataStorageManager(Settings settings, std::vector<IFullDataStorage*> storages)
    : m_settings(std::move(settings)), m_initialStorages(std::move(storages))
{}

void DataStorageManager::Initialize()
{
    Trace("Initialize");
    SubscribeToTriggers();
    for (IFullDataStorage* storage : m_initialStorages)
        InitializeAndAdd(*storage, storage->ToString());
}

void DataStorageManager::LateDispose()
{
    Trace("LateDispose");
    // The trigger callbacks capture this, so they go first. The save must come before the states
    // are cleared, as the dirty flags go with them, and it runs whatever the persistOn settings
    // say.
    m_triggers.clear();
    PersistChanges();
    m_states.clear();
}

void DataStorageManager::SubscribeToTriggers()
{
    m_triggers.push_back(Scenes().sceneUnloaded.Subscribe([this](const std::string& scene) {
        PersistIfListed(m_settings.persistOnUnloadedScenes, scene, "OnSceneUnloaded: ");
    }));
    m_triggers.push_back(Scenes().sceneLoaded.Subscribe([this](Scene& scene, LoadSceneMode) {
        PersistIfListed(m_settings.persistOnLoadedScenes, scene.Name(), "OnSceneLoaded: ");
    }));
    m_triggers.push_back(Application::PauseChanged().Subscribe([this](bool paused) {
        Trace(fmt::format("OnPause paused {}", paused));
        if (paused && m_settings.persistOnPause)
            PersistChanges();
    }));
    m_triggers.push_back(Application::FocusChanged().Subscribe([this](bool focused) {
        Trace(fmt::format("OnFocus hasFocus {}", focused));
        if (!focused && m_settings.persistOnFocusLost)
            PersistChanges();
    }));
    m_triggers.push_back(Application::Quitting().Subscribe([this] {
        Trace("OnQuit");
        if (m_settings.persistOnQuit)
            PersistChanges();
    }));
}

void DataStorageManager::PersistIfListed(const std::vector<SceneContexts::SceneField>& listed, const std::string& scene,
                                         const std::string& trigger)
{
    if (std::ranges::find(listed, scene, &SceneContexts::SceneField::sceneName) == listed.end())
        return;
    Trace(trigger + scene);
    PersistChanges();
}

void DataStorageManager::Add(IFullDataStorage& storage, const std::string& id, bool initialize)
{
    // The first registration of an id wins, even when a different object comes with the same id.
    if (Contains(id))
        return;
    // Loading precedes registration: when it throws, the store is left without a subscription or a
    // state.
    if (initialize)
        LoadWithRecovery(storage);
    auto changes = storage.OnDataChanged().Subscribe([this, id](IFullDataStorage&) { OnStorageChanged(id); });
    m_states.emplace(id, DataStorageState{&storage, std::move(changes), ++m_registrations});
}

void DataStorageManager::LoadWithRecovery(IFullDataStorage& storage) const
{
    try {
        storage.Load();
    } catch (const Yarv::Persistence::DirectoryNotFoundException&) {
        Log::Warning(fmt::format("{}: dataStorage directory does not exist {}", Name, storage.ToString()));
    } catch (const FileNotFoundException&) {
        Log::Warning(fmt::format("{}: dataStorage file does not exist {}", Name, storage.ToString()));
    } catch (const InvalidOperationException& error) {
        LogReset(storage, error);
    } catch (const ArgumentException& error) {
        LogReset(storage, error);
    } catch (const IOException& error) {
        LogLoadFailure(storage, error, "Retry loading.");
        // This runs inside a handler, so what it throws bypasses the std::exception clause below:
        // an UnreadableSaveException reaches the caller of Add without quitting the program.
        RetryLoad(storage, dynamic_cast<const UnusableFileException*>(&error) ? Wait::No : Wait::Yes);
    } catch (const std::exception& error) {
        const InvalidOperationException fatal{
            fmt::format("Unexpected storage initialization exception: {}\nForce quit application\n{}",
                        storage.ToString(), error.what()),
            std::current_exception()};
        Log::Exception(fatal);
        AppQuitUtility::Quit();
        // Should Quit return, the throw still keeps Add from registering the store.
        throw fatal;
    }
}

void DataStorageManager::RetryLoad(IFullDataStorage& storage, Wait wait) const
{
    if (wait == Wait::Yes)
        std::this_thread::sleep_for(m_settings.loadRetryDelay);
    try {
        storage.Load();
    } catch (const IOException& error) {
        Log::Error(fmt::format("{}: Could not load dataStorage {}\n {}", Name, storage.ToString(), Describe(error)));
        throw UnreadableSaveException{error.what(), std::current_exception()};
    }
}

void DataStorageManager::Remove(const std::string& id)
{
    if (!Contains(id))
        return;
    Trace(fmt::format("Removing storage {}, changed {}, persist on removal {}", id, IsDirty(id),
                      m_settings.persistOnRemoval));
    // Saving needs the state, so it comes before the erase. A save that ends after the erase
    // raises no event, and its failure is at most logged.
    if (m_settings.persistOnRemoval)
        PersistIfDue(id);
    m_states.erase(id);
}

bool DataStorageManager::Contains(const IFullDataStorage& storage) const
{
    return std::ranges::any_of(m_states, [&](const auto& entry) { return entry.second.storage == &storage; });
}

void DataStorageManager::Clear(const std::string& id) const
{
    // In a file store DeleteAll raises the change event, which marks the store dirty; the file
    // itself changes with the next save.
    if (IFullDataStorage* storage = Get(id))
        storage->DeleteAll();
}

bool DataStorageManager::IsDirty(const std::string& id) const
{
    return Contains(id) && m_states.at(id).changed;
}

void DataStorageManager::SetEnabled(const std::string& id, bool enabled)
{
    if (Contains(id))
        m_states.at(id).enabled = enabled;
}

void DataStorageManager::SetDirty(const std::string& id, bool dirty)
{
    if (!Contains(id))
        return;
    DataStorageState& state = m_states.at(id);
    state.changed = dirty;
    // Counts calls even when the flag stays the same, because Persist takes an unchanged count to
    // mean that nobody has marked the store since.
    ++state.marks;
}

IFullDataStorage* DataStorageManager::Get(const std::string& id) const
{
    return Contains(id) ? m_states.at(id).storage : nullptr;
}

void DataStorageManager::OnStorageChanged(const std::string& id)
{
    Trace(fmt::format("Storage Changed {})", id));
    // Marked before the event goes out, so a handler that calls PersistChanges finds this store
    // dirty.
    SetDirty(id, true);
    onDataModelChanged.Raise(id, *Get(id));
}

void DataStorageManager::PersistChanges()
{
    Trace(fmt::format("PersistChanges: {} storages", m_states.size()));
    // The ids are taken first, since a handler may remove a store.
    std::vector<std::string> ids;
    ids.reserve(m_states.size());
    for (const auto& [id, state] : m_states)
        ids.push_back(id);
    for (const auto& id : ids)
        PersistIfDue(id);
}

void DataStorageManager::PersistIfDue(const std::string& id)
{
    // IsDirty is false for an unknown id, which covers a store removed while PersistChanges walks
    // its list and keeps at() from throwing.
    if (!IsDirty(id) || !m_states.at(id).enabled)
        return;
    Trace("PersistChanges in dirty storage " + id);
    Persist(id);
}

// The id is taken by value because the coroutine can outlive the caller's string, such as an
// element of the list in PersistChanges. It must be registered, since the result of Get is
// dereferenced.
Task<> DataStorageManager::Persist(std::string id)
{
    IFullDataStorage& storage = *Get(id);
    const std::uint64_t registration = m_states.at(id).registration;
    // Cleared before the write, so a change made during it sets the flag anew and is still pending
    // after a success.
    SetDirty(id, false);
    // For a new store, a change brings marks from 0 to 1 and the call above to 2, which is kept
    // here. Another change during the save makes it 3, and a failure then leaves the flag alone;
    // if it is still 2, the failure marks the store dirty again.
    const std::uint64_t marks = m_states.at(id).marks;
    const auto saved = co_await Settle(storage.SaveInBackground());

    // The store may have been removed meanwhile, or changed, or been told that it holds what its file does.
    const auto state = m_states.find(id);
    // A store removed and added again under this id has a higher registration number, so the end
    // of the old save neither marks it nor raises an event for it.
    const bool current = state != m_states.end() && state->second.registration == registration;
    if (saved.Succeeded()) {
        if (current)
            onDataModelPersisted.Raise(id, storage);
        co_return;
    }
    if (!saved.Canceled())
        Log::Exception(saved.error);
    if (current && state->second.marks == marks)
        SetDirty(id, true);
}

void DataStorageManager::Trace(const std::string& line) const
{
    if (m_settings.debug)
        Log::Info(fmt::format("{}: {}", Name, line));
}

void DataStorageManagerAdderAndRemover::Initialize()
{
    if (!m_manager.Contains(m_storage))
        m_manager.InitializeAndAdd(m_storage, m_storage.ToString());
}

void DataStorageManagerInstaller::Install(Container& container, DataStorageManager::Settings settings)
{
    // The stored types are registered at install time, before a manager built from this binding
    // can load a store.
    RegisterFoundationStoredTypes();
    container
        .Bind<DataStorageManager>([settings = std::move(settings)](Container& scope) {
            return std::make_unique<DataStorageManager>(settings, scope.ResolveAll<IFullDataStorage>());
        })
        .As<IDataStorageManager>();
}

} // namespace Glimmerax::AccountServices::Storage
