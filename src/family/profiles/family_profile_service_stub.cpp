/*
 * Plays a profile service from two containers: a map from id to a JSON record, and a list of ids
 * that gives the order. Each request first waits out the delay and then works on the records as
 * they stand at that moment. `Keep` writes a record and `CopyOf` builds a fresh profile from one,
 * so a later change to a caller's object does not reach the records until `Update` is called. Both
 * containers must hold the same ids.
 */
#include "family/profiles/family_profile_service_stub.h"

#include "engine/errors.h"
#include "engine/tasks/waiting.h"

namespace Family::Profiles {

using namespace Engine;
using Brimlo::Profiles::Profile;
namespace MetadataTypes = Brimlo::Profiles::ProfileMetadataTypes;

FamilyProfileServiceStub::FamilyProfileServiceStub(const std::vector<ProfilePtr>& profiles, float delay)
    : m_delay(delay)
{
    for (const auto& profile : profiles)
        Keep(*profile);
    // Numbering starts at the count of distinct seeded profiles. With seeds "0", "3" and "7" it
    // starts at 3; `Create` finds "3" taken and gives out "4".
    m_nextId = m_order.size();
}

void FamilyProfileServiceStub::Keep(const Brimlo::Profiles::IProfile& profile)
{
    // A known id keeps its place in the order and has only its record replaced.
    if (!m_records.contains(profile.Id()))
        m_order.push_back(profile.Id());
    m_records[profile.Id()] = {{"nickname", profile.Nickname()},
                               {"metadata", MetadataTypes::ToJson(profile.Metadata())}};
}

FamilyProfileServiceStub::ProfilePtr FamilyProfileServiceStub::CopyOf(const std::string& id) const
{
    const auto found = m_records.find(id);
    if (found == m_records.end())
        throw ArgumentException{"The family profile service has no profile " + id};
    return std::make_shared<Profile>(id, found->second.at("nickname").get<std::string>(),
                                     MetadataTypes::FromJson(found->second.at("metadata")));
}

Task<FamilyProfileServiceStub::ProfilePtr> FamilyProfileServiceStub::Create(std::string nickname,
                                                                            CancellationToken cancellation)
{
    co_await Delay(m_delay, cancellation);
    std::string id;
    // The counter only goes up, so an id given out here is not given out again after a delete.
    do
        id = std::to_string(m_nextId++);
    while (m_records.contains(id));
    Keep(Profile{id, nickname});
    co_return CopyOf(id);
}

Task<FamilyProfileServiceStub::ProfilePtr> FamilyProfileServiceStub::Delete(ProfilePtr profile,
                                                                            CancellationToken cancellation)
{
    co_await Delay(m_delay, cancellation);
    // Called for its exception alone: an unknown id fails before anything is removed.
    CopyOf(profile->Id());
    m_records.erase(profile->Id());
    // An id left behind here would make `GetProfiles` throw in `CopyOf`.
    std::erase(m_order, profile->Id());
    co_return profile;
}

Task<FamilyProfileServiceStub::ProfilePtr> FamilyProfileServiceStub::Update(ProfilePtr profile,
                                                                            CancellationToken cancellation)
{
    co_await Delay(m_delay, cancellation);
    // Without this check `Keep` would add an unknown id as a new profile.
    CopyOf(profile->Id());
    Keep(*profile);
    co_return profile;
}

Task<FamilyProfileServiceStub::ProfilePtr> FamilyProfileServiceStub::Get(std::string id, CancellationToken cancellation)
{
    co_await Delay(m_delay, cancellation);
    co_return CopyOf(id);
}

Task<std::vector<FamilyProfileServiceStub::ProfilePtr>>
FamilyProfileServiceStub::GetProfiles(CancellationToken cancellation)
{
    co_await Delay(m_delay, cancellation);
    std::vector<ProfilePtr> copies;
    copies.reserve(m_order.size());
    for (const auto& id : m_order)
        copies.push_back(CopyOf(id));
    co_return copies;
}

} // namespace Family::Profiles
