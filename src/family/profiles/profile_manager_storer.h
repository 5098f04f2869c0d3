#pragma once

#include "family/family.h"
#include "foundation/core/stateable.h"
#include "foundation/storage/data_storage.h"
#include "profiles/model/observers.h"
#include "profiles/model/profile_manager_state.h"

namespace Family::Profiles {

using Brimlo::Profiles::Storage::ProfileManagerState;

/// Keeps the family's profile list in the family store: restores it at start-up and writes it after every change.
class ProfileManagerStorer : public Brimlo::Profiles::IObserver<ProfileManagerState> {
public:
    ProfileManagerStorer(std::string storageKey, Yarv::Core::IStateable<ProfileManagerState>& stateable,
                         Brimlo::Profiles::IObservable<ProfileManagerState>& observable,
                         std::shared_ptr<Yarv::Persistence::IDataStorage> storage)
        : m_storageKey(std::move(storageKey)),
          m_stateable(stateable),
          m_observable(observable),
          m_storage(std::move(storage))
    {}

    /// Loads, then writes each state from the first, which the manager gives at once.
    void Initialize();
    /// A stored list that cannot be read is logged and kept under another key, and the list starts empty.
    void Load();
    void Save(const ProfileManagerState& state);
    void Save() { Save(m_stateable.GetState()); }
    void Dispose() { m_subscription.Dispose(); }

    void OnNext(const ProfileManagerState& state) override { Save(state); }
    void OnError(std::exception_ptr error) override;
    void OnCompleted() override;

private:
    std::string m_storageKey;
    Yarv::Core::IStateable<ProfileManagerState>& m_stateable;
    Brimlo::Profiles::IObservable<ProfileManagerState>& m_observable;
    std::shared_ptr<Yarv::Persistence::IDataStorage> m_storage;
    Brimlo::Profiles::Unsubscriber<ProfileManagerState> m_subscription;
};

/// The stored list under that key, or nothing when there is none or it cannot be read; either is logged.
std::optional<ProfileManagerState> ReadProfileList(Yarv::Persistence::IDataStorage& storage, const std::string& key);

} // namespace Family::Profiles
