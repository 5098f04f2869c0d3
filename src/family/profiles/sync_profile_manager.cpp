#include "family/profiles/sync_profile_manager.h"

#include "engine/log.h"
#include "engine/tasks/waiting.h"
#include "foundation/net/web_request.h"

namespace Family::Profiles {

using namespace Engine;
using Brimlo::Profiles::Profile;
using Brimlo::Profiles::Synchronization::StateManagerPtr;
using Brimlo::Synchronization::CommitPtr;
using Base = Brimlo::Profiles::Synchronization::SyncProfileManager;
using Brimlo::Profiles::IProfile;

namespace {

bool IsBuiltIn(const std::string& id)
{
    return id == ProfileAutoStateTransferor::DefaultProfileId || id == Profile::DefaultId;
}

/// A state manager may offer a new game for a missing save; that is no progress to move.
CommitPtr SavedState(Brimlo::Profiles::Synchronization::IProfileStateManager& stateManager)
{
    return stateManager.HasLocalState() ? stateManager.GetState() : nullptr;
}

} // namespace

void ProfileAutoStateTransferor::TryAutoStateTransfer(const ProfilePtr& profile)
{
    Log::Info("TryAutoStateTransfer: " + profile->Id());
    if (IsBuiltIn(profile->Id()) || !m_stateManagers)
        return;

    const StateManagerPtr defaultSource = m_stateManagers->Create(std::make_shared<Profile>(DefaultProfileId, ""));
    const StateManagerPtr autoSource = m_stateManagers->Create(std::make_shared<Profile>());
    const StateManagerPtr target = m_stateManagers->Create(profile);
    const auto release = [&] {
        for (const auto& stateManager : {defaultSource, autoSource, target})
            stateManager->Dispose();
    };
    try {
        const CommitPtr autoCommit = SavedState(*autoSource);
        const CommitPtr defaultCommit = SavedState(*defaultSource);
        const CommitPtr targetCommit = SavedState(*target);

        if (const CommitPtr source = autoCommit ? autoCommit : defaultCommit) {
            if (!targetCommit ||
                targetCommit->CompareTo(*source) == Brimlo::Synchronization::Comparison::RemoteIsNewer) {
                target->SetState(source);
                Log::Info("Progression from auto/default profile transferred to profile " + profile->ToString());
            }
        }
        if (autoCommit)
            autoSource->SetState(nullptr);
        if (defaultCommit)
            defaultSource->SetState(nullptr);
    } catch (...) {
        release();
        throw;
    }
    release();
}

SyncProfileManager::SyncProfileManager(
    std::shared_ptr<IProfileStateManagerFactory> profileStateManagerFactory, Brimlo::Profiles::IProfileManager& manager,
    Brimlo::Profiles::Service::IProfileService& service,
    Brimlo::Sync::ISynchronizerManager<Brimlo::Profiles::IProfile>& synchronizerManager)
    : Brimlo::Profiles::Synchronization::SyncProfileManager(manager, service, synchronizerManager),
      m_profileStateManagerFactory(std::move(profileStateManagerFactory)),
      m_service(service),
      m_synchronizerManager(synchronizerManager)
{}

Task<std::vector<ProfilePtr>> SyncProfileManager::Synchronize(CancellationToken cancellation,
                                                              CatchException catchException)
{
    // The failures are sorted out once the service's list is known.
    std::vector<std::pair<ProfilePtr, std::exception_ptr>> failures;
    const auto remote = co_await Base::Synchronize(
        cancellation, [&failures](const ProfilePtr& profile, const std::exception_ptr& error) {
            failures.emplace_back(profile, error);
            return true;
        });
    for (const auto& [profile, error] : failures) {
        if (std::ranges::count(remote, profile->Id(), &IProfile::Id) == 0) {
            // Deleted on another device: its last synchronisation has nothing left to reach.
            if (Contains(*profile)) {
                Log::Info("The family's service no longer has " + profile->ToString() + ", which leaves this device");
                Remove(profile);
            }
            continue;
        }
        if (catchException && catchException(profile, error))
            continue;
        if (ErrorAs<Brimlo::Profiles::Synchronization::ProfileSynchronizationException>(error))
            std::rethrow_exception(error);
        throw Brimlo::Profiles::Synchronization::ProfileSynchronizationException{profile, error};
    }
    co_return remote;
}

Task<ProfilePtr> SyncProfileManager::SynchronizedCreate(std::string nickname, CancellationToken cancellation)
{
    // A full list would refuse the profile only once the service had made it, and the family's account would keep
    // a child that no device shows: the list's own refusal comes first.
    if (Count() >= Capacity()) {
        const Brimlo::Profiles::Profile refused{{}, nickname};
        throw Brimlo::Profiles::ProfileException{&refused, "{0} would provoke an excess of capacity"};
    }
    const auto made = co_await Settle(m_service.Create(nickname, cancellation));
    if (made.Canceled())
        made.RethrowIfFailed();
    const ProfilePtr profile =
        made.error ? co_await MadeWithoutAnswer(nickname, made.error, cancellation) : *made.value;
    if (Count() == 0) {
        // The profile is made at the service already; a failed move leaves the built-in saves where they are.
        try {
            ProfileAutoStateTransferor{m_profileStateManagerFactory}.TryAutoStateTransfer(profile);
        } catch (const std::exception& error) {
            Log::Error("The progress of the built-in profile stays where it is: " + Describe(error));
        }
    }
    Add(profile);
    co_return profile;
}

Task<ProfilePtr> SyncProfileManager::MadeWithoutAnswer(const std::string& nickname, std::exception_ptr error,
                                                       CancellationToken cancellation)
{
    // A service that answered with a refusal made nothing. Otherwise it may have made the child before its answer was
    // lost: a family's nicknames are its own, so a child of that name that this device does not hold yet is that one,
    // and trying again would make it twice.
    if (const auto* status = ErrorAs<Glimmerax::Net::Http::WebRequestException>(error);
        status && status->ResponseCode())
        std::rethrow_exception(error);
    const auto listed = co_await Settle(m_service.GetProfiles(std::move(cancellation)));
    if (listed.value) {
        for (const auto& each : *listed.value) {
            if (each->Nickname() == nickname && !Contains(*each)) {
                Log::Info("The family's service made " + each->ToString() + " though its answer was lost");
                co_return each;
            }
        }
    }
    std::rethrow_exception(error);
}

Task<ProfilePtr> SyncProfileManager::SynchronizedDelete(ProfilePtr profile, CancellationToken cancellation)
{
    if (!Contains(*profile))
        throw ArgumentException{"Profile " + profile->ToString() + " is unknown"};
    const auto deleted = co_await Settle(m_service.Delete(profile, std::move(cancellation)));
    // A service that has no such child deleted it already: a deletion whose answer was lost, or another device's.
    // Refusing would keep the child on this device for good, and every new try would be refused again.
    constexpr int NotFound = 404;
    if (const auto* status = ErrorAs<Glimmerax::Net::Http::WebRequestException>(deleted.error);
        status && status->ResponseCode() == NotFound)
        Log::Info("The family's service had deleted " + profile->ToString() + " already");
    else
        deleted.RethrowIfFailed();
    m_synchronizerManager.GetOrCreate(profile);
    Remove(profile);
    co_return profile;
}

} // namespace Family::Profiles
