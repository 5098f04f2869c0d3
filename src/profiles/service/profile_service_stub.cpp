/*
 * Keeps the profiles in a vector and answers each call after the same delay; the list is read or
 * changed only once that delay is over, so overlapping calls see each other's finished changes.
 */
#include "profiles/service/profile_service_stub.h"

#include "engine/tasks/waiting.h"

namespace Brimlo::Profiles::Service {

using Engine::CancellationToken;
using Engine::Delay;
using Engine::Task;

Task<ProfilePtr> ProfileServiceStub::Create(std::string nickname, CancellationToken cancellation)
{
    co_await Delay(m_delay, cancellation);
    co_return m_profiles.emplace_back(std::make_shared<Profile>(NewId(), nickname));
}

Task<ProfilePtr> ProfileServiceStub::Delete(ProfilePtr profile, CancellationToken cancellation)
{
    co_await Delay(m_delay, cancellation);
    // Called for its throw alone: without it, deleting an unknown id would erase nothing and still
    // look like a success.
    Require(profile->Id());
    std::erase_if(m_profiles, [&](const auto& stored) { return stored->Equals(*profile); });
    co_return profile;
}

Task<ProfilePtr> ProfileServiceStub::Update(ProfilePtr profile, CancellationToken cancellation)
{
    co_await Delay(m_delay, cancellation);
    // The nickname goes into the stored object, so holders of a pointer from Get or Create see the
    // change too.
    Require(profile->Id())->SetNickname(profile->Nickname());
    co_return profile;
}

Task<ProfilePtr> ProfileServiceStub::Get(std::string id, CancellationToken cancellation)
{
    co_await Delay(m_delay, cancellation);
    co_return Require(id);
}

Task<std::vector<ProfilePtr>> ProfileServiceStub::GetProfiles(CancellationToken cancellation)
{
    co_await Delay(m_delay, cancellation);
    std::vector<ProfilePtr> copies;
    copies.reserve(m_profiles.size());
    for (const auto& stored : m_profiles)
        copies.push_back(std::make_shared<Profile>(stored->Id(), stored->Nickname()));
    co_return copies;
}

ProfilePtr ProfileServiceStub::Require(const std::string& id) const
{
    const auto found = std::ranges::find(m_profiles, id, &Profile::Id);
    if (found == m_profiles.end())
        throw Engine::ArgumentException{"This should be a status code"};
    return *found;
}

std::string ProfileServiceStub::NewId()
{
    std::string id;
    // Starting ids may be any text, so taken numbers are skipped: with "0" and "2" given at the
    // start, the counter begins at 2, finds "2" taken and returns "3".
    do
        id = std::to_string(m_nextId++);
    while (std::ranges::count(m_profiles, id, &Profile::Id) > 0);
    return id;
}

} // namespace Brimlo::Profiles::Service
