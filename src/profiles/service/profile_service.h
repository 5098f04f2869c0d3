#pragma once

#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "profiles/model/profile.h"

namespace Brimlo::Profiles::Service {

/// The remote list of the signed-in user's profiles.
class IProfileService {
public:
    virtual ~IProfileService() = default;

    /// The service chooses the id.
    virtual Engine::Task<ProfilePtr> Create(std::string nickname, Engine::CancellationToken cancellation = {}) = 0;
    virtual Engine::Task<ProfilePtr> Delete(ProfilePtr profile, Engine::CancellationToken cancellation = {}) = 0;
    /// Stores the nickname.
    virtual Engine::Task<ProfilePtr> Update(ProfilePtr profile, Engine::CancellationToken cancellation = {}) = 0;
    virtual Engine::Task<ProfilePtr> Get(std::string id, Engine::CancellationToken cancellation = {}) = 0;
    virtual Engine::Task<std::vector<ProfilePtr>> GetProfiles(Engine::CancellationToken cancellation = {}) = 0;
};

} // namespace Brimlo::Profiles::Service
