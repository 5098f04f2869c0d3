#pragma once

#include "engine/container.h"
#include "profiles/model/profile_manager.h"
#include "profiles/session/profile_session.h"
#include "profiles/sync/factory.h"

namespace Brimlo::Profiles::Session {

/// One session for each profile. Its tasks are its own, so they outlive the scene that asked for them.
class IProfileSessionManager : public IFactory<ProfilePtr, SessionPtr>,
                               public Engine::IDisposable,
                               public Engine::TaskScope {
public:
    virtual std::vector<SessionPtr> Sessions() const = 0;

    /// The first session that is playing, and not paused; else null.
    SessionPtr GetCurrent() const;
    /// Null when the profile has none.
    SessionPtr TryGet(const IProfile& profile) const;
    SessionPtr GetOrCreate(const ProfilePtr& profile);
    bool IsPlaying(const IProfile& profile) const;

    /// First tears down every session, one after the other.
    Engine::Task<PlaySessionPtr> Start(ProfilePtr profile);
    Engine::Task<PlaySessionPtr> Quit(const ProfilePtr& profile) { return GetOrCreate(profile)->Quit(); }
};

/// Follows a profile manager. A host supplies the kind of session.
class ProfileSessionManager : public IProfileSessionManager {
public:
    std::vector<SessionPtr> Sessions() const override { return m_sessions; }
    /// Throws `InvalidOperationException` when the profile has a session already.
    SessionPtr Create(const ProfilePtr& profile) override;
    /// Neither quits the session nor tears it down. Throws `InvalidOperationException` when there is none.
    virtual void Remove(const IProfile& profile);
    void Dispose() override;

protected:
    /// Gives each profile a session, now and whenever one is added. It calls `CreateProfileContext`, and so it is the
    /// last thing that a subclass's constructor does.
    void Follow(const IProfileManager& profileManager);
    virtual SessionPtr CreateProfileContext(const ProfilePtr& profile) = 0;

private:
    std::vector<SessionPtr> m_sessions;
    Engine::Subscription m_additions;
    Engine::Subscription m_removals;
};

/// Its sessions load nothing: they only keep a play session.
class ProfileSessionManagerStub final : public ProfileSessionManager {
public:
    class Session : public ProfileSession {
    public:
        using ProfileSession::ProfileSession;

        Engine::Task<PlaySessionPtr> Start() override;
        Engine::Task<PlaySessionPtr> Reload() override { return Start(); }
        Engine::Task<PlaySessionPtr> Quit() override;
        std::string ToString() const;

    private:
        static inline int nextId = 0;
        int m_id = nextId++;
    };

    explicit ProfileSessionManagerStub(const IProfileManager& profileManager) { Follow(profileManager); }

private:
    SessionPtr CreateProfileContext(const ProfilePtr& profile) override { return std::make_shared<Session>(profile); }
};

} // namespace Brimlo::Profiles::Session
