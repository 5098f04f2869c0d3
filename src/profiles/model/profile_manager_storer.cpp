/*
 * Loads the saved state into a profile manager, then subscribes to it and writes every state it is
 * told of back under the same key.
 */
#include "profiles/model/profile_manager_storer.h"

#include "foundation/storage/data_storage_recovery.h"

namespace Brimlo::Profiles::Storage {

ProfileManagerStorer::ProfileManagerStorer(Yarv::Core::IStateable<ProfileManagerState>& stateable,
                                           IObservable<ProfileManagerState>& observable,
                                           Yarv::Persistence::IFullDataStorage& storage,
                                           std::optional<Settings> settings)
    : m_stateable(stateable), m_observable(observable), m_storage(storage), m_settings(settings.value_or(Settings{}))
{
    ProfileManagerState::RegisterStoredType();
}

void ProfileManagerStorer::Initialize()
{
    using Glimmerax::AccountServices::Utilities::DataStorageRecoveryExtensions::GetOrCreateSafe;
    // Needed for a repeated call: with the observer still listed, the assignment below would
    // destroy the old subscription and thereby take the observer off the list again.
    m_subscription.Dispose();
    m_stateable.SetState(*GetOrCreateSafe<ProfileManagerState>(m_storage, StorageKey()));
    // Comes after the restore because a profile manager sends its state on subscription, and
    // OnNext would write the unrestored one over the saved record.
    m_subscription = m_observable.Subscribe(*this);
}

void ProfileManagerStorer::OnNext(const ProfileManagerState& state)
{
    m_storage.Set(StorageKey(), std::make_shared<ProfileManagerState>(state));
}

void ProfileManagerStorer::OnError(std::exception_ptr /*error*/)
{
    throw Engine::NotImplementedException{"A profile manager reports no errors to its storer"};
}

void ProfileManagerStorer::OnCompleted()
{
    throw Engine::NotImplementedException{"A profile manager never completes"};
}

} // namespace Brimlo::Profiles::Storage
