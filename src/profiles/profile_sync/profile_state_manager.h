#pragma once

#include "engine/container.h"
#include "profiles/model/observers.h"
#include "profiles/model/profile.h"
#include "profiles/sync/commit.h"
#include "profiles/sync/factory.h"
#include "profiles/sync/synchronizer.h"

namespace Brimlo::Profiles::Synchronization {

/// A state manager's refusal to take a state now.
class ProfileStateSynchronizationException : public Engine::Exception {
public:
    ProfileStateSynchronizationException(ProfilePtr profile, const std::string& message)
        : Exception(message), m_profile(std::move(profile))
    {}

    std::string TypeName() const override { return "ProfileStateSynchronizationException"; }
    const ProfilePtr& Profile() const { return m_profile; }

private:
    ProfilePtr m_profile;
};

/// A profile's saved game, as the game offers it to the cloud. Observers are told of each save during play.
class IProfileStateManager : public IObservable<Sync::CommitPtr>, public Engine::IDisposable {
public:
    /// Null when there is no local state.
    virtual Sync::CommitPtr GetState() = 0;
    /// Whether something is kept locally. A state manager that offers a new game for a missing save says no here.
    virtual bool HasLocalState() { return GetState() != nullptr; }
    /// Null discards the local state. May refuse with `ProfileStateSynchronizationException`.
    virtual void SetState(Sync::CommitPtr state) = 0;
};

using StateManagerPtr = std::shared_ptr<IProfileStateManager>;
using IProfileStateManagerFactory = IFactory<ProfilePtr, StateManagerPtr>;

} // namespace Brimlo::Profiles::Synchronization
