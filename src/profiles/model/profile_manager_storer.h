#pragma once

#include "engine/container.h"
#include "foundation/core/stateable.h"
#include "foundation/storage/data_storage.h"
#include "profiles/model/observers.h"
#include "profiles/model/profile_manager_state.h"

namespace Brimlo::Profiles::Storage {

/// Restores a profile manager from a store, and from then on keeps each of its states there.
class ProfileManagerStorer : public Engine::IInitializable,
                             public Engine::IDisposable,
                             public IObserver<ProfileManagerState> {
public:
    struct Settings {
        std::string storageKey = "profileManagerState";
    };

    /// The store must not have been loaded before this, or before `ProfileManagerState::RegisterStoredType`.
    ProfileManagerStorer(Yarv::Core::IStateable<ProfileManagerState>& stateable,
                         IObservable<ProfileManagerState>& observable, Yarv::Persistence::IFullDataStorage& storage,
                         std::optional<Settings> settings = std::nullopt);

    const std::string& StorageKey() const { return m_settings.storageKey; }

    void Initialize() override;
    void Dispose() override { m_subscription.Dispose(); }

    void OnNext(const ProfileManagerState& state) override;
    void OnError(std::exception_ptr error) override;
    void OnCompleted() override;

private:
    Yarv::Core::IStateable<ProfileManagerState>& m_stateable;
    IObservable<ProfileManagerState>& m_observable;
    Yarv::Persistence::IFullDataStorage& m_storage;
    Settings m_settings;
    Unsubscriber<ProfileManagerState> m_subscription;
};

} // namespace Brimlo::Profiles::Storage
