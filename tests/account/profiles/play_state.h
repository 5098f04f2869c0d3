/*
 * Holds a profile's state as one commit in memory, so that a synchronizer can be tested without a
 * running game. Play makes a commit and publishes it to the observers, while a synchronizer reads
 * through GetState and writes back through SetState. The factory hands out such states and keeps
 * them by profile id, so that a test can reach the same object the installed code works on.
 */
#pragma once

#include "engine/container.h"
#include "profiles/cloudstorage/utilities.h"
#include "profiles/profile_sync/profile_state_manager.h"
#include "profiles/session/profile_session_manager.h"

#include <map>

namespace Account::Profiles::Testing {

namespace ProfileSync = Brimlo::Profiles::Synchronization;

/// A profile's play state in memory, which refuses a pulled state while its profile plays, as the game does.
class PlayState : public ProfileSync::IProfileStateManager {
public:
    // The session manager is borrowed and may be null; without one, SetState refuses nothing.
    PlayState(Brimlo::Profiles::ProfilePtr profile, Brimlo::Profiles::Session::IProfileSessionManager* sessions)
        : m_profile(std::move(profile)), m_sessions(sessions)
    {}

    /// A commit of the levels won, as the game makes one after a level.
    static Brimlo::Synchronization::CommitPtr Levels(int won, std::chrono::seconds age = {})
    {
        namespace Field = Brimlo::CloudStorage::Constants::MetadataField;
        // The age moves the stamp into the past: an age of 60 s dates the save one minute before
        // now.
        const auto stamp = Engine::Time::UtcNow() - age;
        return std::make_shared<Brimlo::Synchronization::Commit>(
            "levels " + std::to_string(won),
            Brimlo::CloudStorage::MetadataMap{
                {Field::LastModified, Brimlo::CloudStorage::CloudStorageUtility::ToGeneralDateText(stamp)}});
    }

    void Play(int won, std::chrono::seconds age = {})
    {
        // The commit is stored before it is published, so an observer that calls GetState in its
        // callback gets the new one.
        m_commit = Levels(won, age);
        m_observers.Publish(m_commit);
    }
    std::string Saved() const { return m_commit && m_commit->Data() ? *m_commit->Data() : ""; }

    Brimlo::Synchronization::CommitPtr GetState() override { return m_commit; }
    void SetState(Brimlo::Synchronization::CommitPtr state) override
    {
        // A null state goes through even during play and clears the commit.
        if (state && m_sessions && m_sessions->IsPlaying(*m_profile))
            throw ProfileSync::ProfileStateSynchronizationException{m_profile, "The profile is playing"};
        m_commit = std::move(state);
    }
    Brimlo::Profiles::Unsubscriber<Brimlo::Synchronization::CommitPtr>
    Subscribe(Brimlo::Profiles::IObserver<Brimlo::Synchronization::CommitPtr>& observer) override
    {
        return m_observers.Add(observer);
    }
    void Dispose() override { disposed = true; }

    bool disposed = false;

private:
    Brimlo::Profiles::ProfilePtr m_profile;
    Brimlo::Profiles::Session::IProfileSessionManager* m_sessions;
    Brimlo::Synchronization::CommitPtr m_commit;
    Brimlo::Profiles::ObserverList<Brimlo::Synchronization::CommitPtr> m_observers;
};

/// Makes each profile's play state as the game's installer would, over the container's sessions, and keeps them.
struct PlayStates : ProfileSync::IProfileStateManagerFactory {
    explicit PlayStates(Engine::Container& container) : container(container) {}
    ProfileSync::StateManagerPtr Create(const Brimlo::Profiles::ProfilePtr& profile) override
    {
        // The session manager is resolved here, on Create, so it must be bound by then.
        auto state = std::make_shared<PlayState>(
            profile, &container.Resolve<Brimlo::Profiles::Session::IProfileSessionManager>());
        // A second Create for the same id replaces the entry.
        made[profile->Id()] = state;
        return state;
    }

    Engine::Container& container;
    /// By profile id.
    std::map<std::string, std::shared_ptr<PlayState>> made;
};

} // namespace Account::Profiles::Testing
