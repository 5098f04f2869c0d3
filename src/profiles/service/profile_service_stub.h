#pragma once

#include "profiles/service/profile_service.h"

namespace Brimlo::Profiles::Service {

/// A profile service in memory, which answers after a delay in game time. An unknown id is an `ArgumentException`.
class ProfileServiceStub : public IProfileService, public Engine::TaskScope {
public:
    explicit ProfileServiceStub(std::vector<std::shared_ptr<Profile>> profiles = {}, float delay = 0.1f)
        : m_profiles(std::move(profiles)), m_delay(delay)
    {}

    Engine::Task<ProfilePtr> Create(std::string nickname, Engine::CancellationToken cancellation = {}) override;
    Engine::Task<ProfilePtr> Delete(ProfilePtr profile, Engine::CancellationToken cancellation = {}) override;
    Engine::Task<ProfilePtr> Update(ProfilePtr profile, Engine::CancellationToken cancellation = {}) override;
    /// Gives the stored object itself, as `Create` does.
    Engine::Task<ProfilePtr> Get(std::string id, Engine::CancellationToken cancellation = {}) override;
    /// Gives copies without metadata.
    Engine::Task<std::vector<ProfilePtr>> GetProfiles(Engine::CancellationToken cancellation = {}) override;

private:
    ProfilePtr Require(const std::string& id) const;
    std::string NewId();

    std::vector<std::shared_ptr<Profile>> m_profiles;
    float m_delay;
    /// Only grows, so that a new profile never inherits the cloud save of a deleted one.
    std::size_t m_nextId = m_profiles.size();
};

} // namespace Brimlo::Profiles::Service
