/*
 * Wraps a profile manager so that membership changes go together with synchronisation. Plain calls
 * are forwarded to the wrapped manager, while the synchronised ones first run the profile's
 * synchroniser or call the service and change the members after that succeeds. Failures of a
 * single profile's synchronisation surface as `ProfileSynchronizationException`, which names the
 * profile.
 */
#include "profiles/profile_sync/sync_profile_manager.h"

#include "engine/tasks/waiting.h"

namespace Brimlo::Profiles::Synchronization {

using Engine::CancellationToken;
using Engine::ErrorAs;
using Engine::Task;
using Sync::SynchronizationException;
using Sync::SynchronizationState;

namespace {

SynchronizationException AroundFault(std::exception_ptr fault)
{
    // The outer exception needs a state to copy. A plain runtime error is wrapped as `Faulted`
    // first, while a fault that already carries a state keeps it.
    if (!ErrorAs<SynchronizationException>(fault))
        fault = std::make_exception_ptr(SynchronizationException{SynchronizationState::Faulted, fault});
    return SynchronizationException{ErrorAs<SynchronizationException>(fault)->state, fault};
}

} // namespace

ProfileSynchronizationException::ProfileSynchronizationException(ProfilePtr profile, const std::exception_ptr& cause)
    : SynchronizationException(AroundFault(cause)), m_profile(std::move(profile))
{}

Task<ProfilePtr> ISyncProfileManager::SynchronizedAdd(ProfilePtr profile, CancellationToken cancellation)
{
    // The wait is inside the argument, so a failed synchronisation throws before `Add` is reached.
    Add(co_await Synchronize(profile, cancellation));
    co_return profile;
}

Task<ProfilePtr> ISyncProfileManager::SynchronizedAddAndSelect(ProfilePtr profile, CancellationToken cancellation)
{
    IProfileManagerExtensions::AddAndSelect(*this, co_await Synchronize(profile, cancellation));
    co_return profile;
}

Task<ProfilePtr> ISyncProfileManager::SynchronizedRemove(ProfilePtr profile, CancellationToken cancellation)
{
    Remove(co_await Synchronize(profile, cancellation));
    co_return profile;
}

Task<ProfilePtr> ISyncProfileManager::SynchronizedUpdate(ProfilePtr profile, CancellationToken cancellation)
{
    // Must come before the synchronisation, which would otherwise not see the local metadata as
    // the newer side.
    profile->InternalUpdate();
    Update(co_await Synchronize(profile, cancellation));
    co_return profile;
}

bool SyncProfileManager::Remove(ProfilePtr profile)
{
    // A profile that is not a member keeps its synchroniser, and so its local save.
    if (Contains(*profile))
        m_synchronizers.Remove(*profile);
    return m_manager.Remove(profile);
}

bool SyncProfileManager::RemoveKeepingSave(ProfilePtr profile)
{
    // Also for a profile whose add failed after its synchroniser was made.
    m_synchronizers.Release(*profile);
    return Contains(*profile) && m_manager.Remove(profile);
}

void SyncProfileManager::Clear()
{
    // Loops over a copy, because `All` returns a reference to a list that may change while
    // synchronisers are removed.
    for (const ProfilePtr& member : std::vector{All()})
        m_synchronizers.Remove(*member);
    m_manager.Clear();
}

Task<std::vector<ProfilePtr>> SyncProfileManager::Synchronize(CancellationToken cancellation,
                                                              CatchException catchException)
{
    // Fetched before anything changes, so a failing service leaves the members untouched.
    const auto remote = co_await m_service.GetProfiles(cancellation);

    // With members A and B and a service list of B and C, A is synchronised and removed, C is
    // added, then B and C are synchronised. If A's failure is caught, A stays a member and is
    // tried again with them.
    auto gone = All();
    std::erase_if(
        gone, [&](const ProfilePtr& member) { return std::ranges::count(remote, member->Id(), &IProfile::Id) > 0; });
    const auto remove = [&](const ProfilePtr& member) { return SynchronizedRemove(member, cancellation); };
    co_await ForAll(gone, remove, catchException);

    for (const ProfilePtr& profile : remote) {
        if (!Contains(*profile))
            Add(profile);
    }
    const auto synchronize = [&](const ProfilePtr& member) { return Synchronize(member, cancellation); };
    co_await ForAll(All(), synchronize, catchException);
    co_return remote;
}

Task<> SyncProfileManager::ForAll(std::vector<ProfilePtr> profiles,
                                  std::function<ProfileTask(const ProfilePtr&)> operation,
                                  CatchException catchException)
{
    std::vector<ProfileTask> running;
    std::ranges::transform(profiles, std::back_inserter(running), operation);
    // Waits for every operation, failed or not, so none is still running when an error is thrown.
    // Outcomes are matched to profiles by index, which makes the first failure the first in list
    // order, not in time.
    const auto outcomes = co_await Engine::SettleAll(std::move(running));

    for (std::size_t i = 0; i < profiles.size(); ++i) {
        const std::exception_ptr& error = outcomes[i].error;
        if (!error || (catchException && catchException(profiles[i], error)))
            continue;
        // Already names its profile, so it is not wrapped a second time.
        if (ErrorAs<ProfileSynchronizationException>(error))
            std::rethrow_exception(error);
        throw ProfileSynchronizationException{profiles[i], error};
    }
}

Task<ProfilePtr> SyncProfileManager::Synchronize(ProfilePtr profile, CancellationToken cancellation)
{
    // The synchroniser is kept even if the profile never becomes a member; `RemoveKeepingSave` can
    // release it.
    const auto synchronizer = m_synchronizers.GetOrCreate(profile);
    if (co_await Sync::SynchronizerExtensions::Synchronize(*synchronizer, cancellation) ==
        SynchronizationState::Faulted)
        throw ProfileSynchronizationException{profile, synchronizer->FaultError()};
    co_return profile;
}

Task<ProfilePtr> SyncProfileManager::SynchronizedCreate(std::string nickname, CancellationToken cancellation)
{
    const ProfilePtr profile = co_await m_service.Create(nickname, cancellation);
    Add(profile);
    co_return profile;
}

Task<ProfilePtr> SyncProfileManager::SynchronizedDelete(ProfilePtr profile, CancellationToken cancellation)
{
    if (!Contains(*profile))
        throw Engine::ArgumentException{"Profile " + profile->ToString() + " is unknown"};
    // The service goes first: if it fails, the member and its local save remain.
    co_await m_service.Delete(profile, cancellation);
    Remove(profile);
    co_return profile;
}

} // namespace Brimlo::Profiles::Synchronization
