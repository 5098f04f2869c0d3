/*
 * Exchanges a profile's nickname with the profile service, sending or fetching on each request and
 * ending in `Synchronized`. The cached nickname tells a local change from a name already
 * exchanged.
 */
#include "profiles/profile_sync/profile_service_synchronizer.h"

namespace Brimlo::Profiles::Synchronization {

using enum Sync::SynchronizationState;

Engine::Task<Sync::SynchronizationState>
ProfileServiceSynchronizer::SynchronizeState(Sync::SynchronizationState state, int /*requestId*/,
                                             Engine::CancellationToken cancellation)
{
    if (state < Faulted || state > Synchronized)
        throw Engine::ArgumentOutOfRangeException{"state: " + Sync::ToString(state)};

    // Copied before the wait: if the nickname changes during the update, the cache gets the older
    // name and the next request still sees a difference.
    const std::string nickname = Profile().Nickname();
    // With "Ann" cached and "Bob" set here, "Bob" is sent if the origin is `Synchronized`; from
    // another origin the service's name replaces it.
    if (OriginOf(state) == Synchronized && nickname != m_cachedNickname) {
        co_await m_service.Update(Entity(), cancellation);
        cancellation.ThrowIfCancellationRequested();
        m_cachedNickname = nickname;
    } else {
        const ProfilePtr remote = co_await m_service.Get(Profile().Id(), cancellation);
        m_cachedNickname = remote->Nickname();
        Profile().SetNickname(m_cachedNickname);
    }
    co_return Synchronized;
}

ProfileSynchronizerPtr ProfileServiceSynchronizerFactory::Create(const ProfilePtr& profile)
{
    return std::make_shared<ProfileServiceSynchronizer>(profile, m_service, m_triggerFactory->Create(),
                                                        m_settingsFactory->Create());
}

} // namespace Brimlo::Profiles::Synchronization
