#pragma once

#include "engine/json.h"
#include "family/family.h"
#include "profiles/service/profile_service.h"

#include <map>

namespace Family::Profiles {

/// The family profile service of the stub environment, in memory: it keeps each child's nickname and every stored
/// record of its metadata, the avatar and birthday among them, as the real service keeps them, and hands out copies
/// so that the device's profiles and its own change apart. It answers after a delay in game time; an unknown id is an
/// `ArgumentException`.
class FamilyProfileServiceStub : public Brimlo::Profiles::Service::IProfileService, public Engine::TaskScope {
public:
    using ProfilePtr = Brimlo::Profiles::ProfilePtr;

    FamilyProfileServiceStub(const std::vector<ProfilePtr>& profiles, float delay);

    Engine::Task<ProfilePtr> Create(std::string nickname, Engine::CancellationToken cancellation = {}) override;
    Engine::Task<ProfilePtr> Delete(ProfilePtr profile, Engine::CancellationToken cancellation = {}) override;
    /// Keeps the nickname and the metadata.
    Engine::Task<ProfilePtr> Update(ProfilePtr profile, Engine::CancellationToken cancellation = {}) override;
    Engine::Task<ProfilePtr> Get(std::string id, Engine::CancellationToken cancellation = {}) override;
    Engine::Task<std::vector<ProfilePtr>> GetProfiles(Engine::CancellationToken cancellation = {}) override;

private:
    /// In the order of their creation, as a service lists them.
    std::vector<std::string> m_order;
    std::map<std::string, Engine::Json> m_records;
    float m_delay;
    std::size_t m_nextId = 0;

    ProfilePtr CopyOf(const std::string& id) const;
    void Keep(const Brimlo::Profiles::IProfile& profile);
};

} // namespace Family::Profiles
