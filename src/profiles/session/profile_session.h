#pragma once

#include "engine/tasks/task.h"
#include "profiles/model/profile.h"

namespace Brimlo::Profiles::Session {

/// One stretch of play.
class IProfilePlaySession {
public:
    virtual ~IProfilePlaySession() = default;
    /// False during a pause.
    virtual bool IsPlaying() const = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void End() = 0;
};

using PlaySessionPtr = std::shared_ptr<IProfilePlaySession>;

/// Plays from the moment it is made.
class ProfilePlaySession : public IProfilePlaySession {
public:
    explicit ProfilePlaySession(ProfilePtr profile);

    bool IsPlaying() const override { return m_runningSince.has_value(); }
    void Pause() override;
    void Resume() override;
    void End() override { Pause(); }

    const ProfilePtr& Profile() const { return m_profile; }
    /// Real seconds, without the pauses.
    double PlayTime() const;

private:
    ProfilePtr m_profile;
    double m_earlierPlayTime = 0;
    std::optional<double> m_runningSince;
};

/// What a host does to let one profile play. Each task gives the play session that it began or ended, if any.
class IProfileSession {
public:
    virtual ~IProfileSession() = default;
    virtual const ProfilePtr& Profile() const = 0;
    /// Null before the start and after the end.
    virtual PlaySessionPtr PlaySession() const = 0;

    virtual Engine::Task<PlaySessionPtr> Start() = 0;
    virtual Engine::Task<PlaySessionPtr> Reload() = 0;
    virtual Engine::Task<PlaySessionPtr> Quit() = 0;
    /// Lets go of the play session without ending it.
    virtual Engine::Task<PlaySessionPtr> TearDown() = 0;
    /// Begins a new play session.
    virtual void Setup() = 0;

    bool IsPlaying() const { return PlaySession() && PlaySession()->IsPlaying(); }
};

using SessionPtr = std::shared_ptr<IProfileSession>;

class ProfileSession : public IProfileSession, public Engine::TaskScope {
public:
    explicit ProfileSession(ProfilePtr profile) : m_profile(std::move(profile)) {}

    const ProfilePtr& Profile() const override { return m_profile; }
    PlaySessionPtr PlaySession() const override { return m_playSession; }
    Engine::Task<PlaySessionPtr> TearDown() override
    {
        return Engine::CompletedTask(std::exchange(m_playSession, nullptr));
    }
    void Setup() override { m_playSession = std::make_shared<ProfilePlaySession>(m_profile); }

private:
    ProfilePtr m_profile;
    PlaySessionPtr m_playSession;
};

} // namespace Brimlo::Profiles::Session
