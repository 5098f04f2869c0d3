/*
 * Finds, makes and drops the session of each profile, by a linear search with Equals over a list
 * that holds at most one session per profile. Follow ties that list to a profile manager's events,
 * and Start tears down every session before it starts the chosen one. The searches run over a copy
 * of the list, as Sessions returns by value.
 */
#include "profiles/session/profile_session_manager.h"

#include <fmt/format.h>

namespace Brimlo::Profiles::Session {

using Engine::Task;

namespace {

SessionPtr FirstOf(const std::vector<SessionPtr>& sessions, const std::function<bool(const SessionPtr&)>& matches)
{
    const auto found = std::ranges::find_if(sessions, matches);
    return found == sessions.end() ? nullptr : *found;
}

} // namespace

SessionPtr IProfileSessionManager::GetCurrent() const
{
    return FirstOf(Sessions(), &IProfileSession::IsPlaying);
}

SessionPtr IProfileSessionManager::TryGet(const IProfile& profile) const
{
    return FirstOf(Sessions(), [&](const SessionPtr& session) { return session->Profile()->Equals(profile); });
}

SessionPtr IProfileSessionManager::GetOrCreate(const ProfilePtr& profile)
{
    const auto session = TryGet(*profile);
    return session ? session : Create(profile);
}

bool IProfileSessionManager::IsPlaying(const IProfile& profile) const
{
    const auto session = TryGet(profile);
    return session && session->IsPlaying();
}

Task<PlaySessionPtr> IProfileSessionManager::Start(ProfilePtr profile)
{
    // The loop walks a copy of the list, so sessions added or removed during an await cannot break
    // it.
    for (const SessionPtr& session : Sessions())
        co_await session->TearDown();
    co_return co_await GetOrCreate(profile)->Start();
}

SessionPtr ProfileSessionManager::Create(const ProfilePtr& profile)
{
    if (TryGet(*profile))
        throw Engine::InvalidOperationException{profile->ToString() + " already added"};
    return m_sessions.emplace_back(CreateProfileContext(profile));
}

void ProfileSessionManager::Remove(const IProfile& profile)
{
    // This copy of the pointer keeps the erase from comparing with an element that it is moving.
    const auto session = TryGet(profile);
    if (!session)
        throw Engine::InvalidOperationException{profile.ToString() + " not added"};
    std::erase(m_sessions, session);
}

void ProfileSessionManager::Dispose()
{
    // The subscriptions end first, so that no event can add a session to the cleared list.
    m_additions.Dispose();
    m_removals.Dispose();
    m_sessions.clear();
}

void ProfileSessionManager::Follow(const IProfileManager& profileManager)
{
    // A profile announced twice keeps its session, whereas Create would throw.
    m_additions = profileManager.OnAdded().Subscribe([this](const ProfilePtr& profile) { GetOrCreate(profile); });
    m_removals = profileManager.OnRemoved().Subscribe([this](const ProfilePtr& profile) {
        if (TryGet(*profile))
            Remove(*profile);
    });
    for (const ProfilePtr& profile : profileManager.All())
        Create(profile);
}

Task<PlaySessionPtr> ProfileSessionManagerStub::Session::Start()
{
    Setup();
    return Engine::CompletedTask(PlaySession());
}

Task<PlaySessionPtr> ProfileSessionManagerStub::Session::Quit()
{
    // TearDown only lets go of the play session, so its clock has to be stopped before.
    if (const auto playSession = PlaySession())
        playSession->End();
    return TearDown();
}

std::string ProfileSessionManagerStub::Session::ToString() const
{
    return fmt::format("Session({}, {}", m_id, Profile()->ToString());
}

} // namespace Brimlo::Profiles::Session
