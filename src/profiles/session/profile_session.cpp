/*
 * Adds up play time from a finished total and the start of the running stretch, if there is one.
 */
#include "profiles/session/profile_session.h"

#include "engine/time.h"

namespace Brimlo::Profiles::Session {

using Engine::Time::RealtimeSinceStartup;

ProfilePlaySession::ProfilePlaySession(ProfilePtr profile)
    : m_profile(std::move(profile)), m_runningSince(RealtimeSinceStartup())
{}

void ProfilePlaySession::Pause()
{
    // The total must be taken before the reset, which drops the running stretch; a second pause
    // adds nothing.
    m_earlierPlayTime = PlayTime();
    m_runningSince.reset();
}

void ProfilePlaySession::Resume()
{
    // Restarting a running stretch would lose its seconds.
    if (!m_runningSince)
        m_runningSince = RealtimeSinceStartup();
}

double ProfilePlaySession::PlayTime() const
{
    return m_earlierPlayTime + (m_runningSince ? RealtimeSinceStartup() - *m_runningSince : 0);
}

} // namespace Brimlo::Profiles::Session
