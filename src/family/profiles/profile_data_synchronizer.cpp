/*
 * Brings a profile's avatar and birthday into line with the service, one run at a time. A run
 * compares the profile with the values last agreed: a difference means a change made here, which
 * `Push` sends, and no difference lets `Pull` fetch the service's values. Both then renew the
 * agreed values, which the next run compares against. Failures are logged and wrapped for the base
 * class, while cancellations go on unchanged.
 */
#include "family/profiles/profile_data_synchronizer.h"

#include "engine/log.h"
#include "engine/tasks/waiting.h"
#include "family/profiles/profile_extensions.h"

namespace Family::Profiles {

using namespace Engine;
using Brimlo::Profiles::ProfilePtr;
using Brimlo::Sync::SynchronizationState;
namespace Extensions = Runtime::ProfileExtensions;

// The profile's values at construction count as agreed, so a first run with nothing changed since
// then pulls.
BrimloProfileDataSynchronizer::BrimloProfileDataSynchronizer(const ProfilePtr& profile,
                                                             Brimlo::Profiles::Service::IProfileService& profileService,
                                                             Brimlo::Profiles::IProfileManager& profileManager,
                                                             Brimlo::Sync::Triggers triggers,
                                                             Brimlo::Sync::DebugSettings debugSettings)
    : SynchronizerBase(profile, std::move(triggers), debugSettings),
      m_profileService(profileService),
      m_profileManager(profileManager),
      m_cachedEmoteId(Extensions::GetEmoteId(*profile)),
      m_cachedBirthday(Extensions::GetBirthday(*profile))
{}

Task<SynchronizationState> BrimloProfileDataSynchronizer::SynchronizeState(SynchronizationState state,
                                                                           int /*requestId*/,
                                                                           CancellationToken cancellation)
{
    // The request before this one has been cancelled; it ends before this one sends anything.
    co_await WaitUntil([this] { return !m_isSyncing; }, cancellation);
    m_isSyncing = true;
    std::exception_ptr failure;
    try {
        // Either value is enough: with "a" agreed and "b" in the profile, the run pushes even if
        // the birthday is the same.
        const bool changedHere = Extensions::GetEmoteId(Profile()) != m_cachedEmoteId ||
                                 Extensions::GetBirthday(Profile()) != m_cachedBirthday;
        if (changedHere)
            co_await Push(cancellation);
        else
            co_await Pull(cancellation);
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached after success, failure and cancellation alike, since the exception is held back
    // until here. A flag left set would keep later requests waiting in `WaitUntil`.
    m_isSyncing = false;
    if (!failure)
        co_return SynchronizationState::Synchronized;
    if (ErrorAs<OperationCanceledException>(failure))
        std::rethrow_exception(failure);
    Log::Error("The avatar and birthday of " + Profile().ToString() + " were not synchronised: " + Describe(failure));
    throw Brimlo::Sync::SynchronizationException{state, failure};
}

Task<> BrimloProfileDataSynchronizer::Push(CancellationToken cancellation)
{
    // Copied before the wait: a change made while the update is under way then differs from the
    // agreed values, and the next run pushes it.
    const std::string emoteId = Extensions::GetEmoteId(Profile());
    const Birthday birthday = Extensions::GetBirthday(Profile());
    co_await m_profileService.Update(Entity(), cancellation);
    // A failed update never gets here, so the old agreed values stay and the next run still sees
    // the change.
    m_cachedEmoteId = emoteId;
    m_cachedBirthday = birthday;
    if (m_profileManager.Contains(Profile()))
        m_profileManager.Update(Entity());
}

Task<> BrimloProfileDataSynchronizer::Pull(CancellationToken cancellation)
{
    // The fetch comes first, so if it fails the profile and the agreed values stay as they were.
    const ProfilePtr remote = co_await m_profileService.Get(Profile().Id(), cancellation);
    Extensions::SetAvatar(Profile(), Extensions::GetEmoteId(*remote));
    Extensions::SetBirthday(Profile(), Extensions::GetBirthday(*remote));
    m_cachedEmoteId = Extensions::GetEmoteId(Profile());
    m_cachedBirthday = Extensions::GetBirthday(Profile());
}

Brimlo::Profiles::Synchronization::ProfileSynchronizerPtr
BrimloProfileDataSynchronizerFactory::Create(const ProfilePtr& profile)
{
    // The synchronizer gets a plain reference to the service; the factory's shared pointer does
    // not pass on ownership.
    return std::make_shared<BrimloProfileDataSynchronizer>(profile, *m_profileService, m_profileManager,
                                                           m_triggerFactory->Create(), m_settingsFactory->Create());
}

} // namespace Family::Profiles
