/*
 * Creates profile synchronisers, singly through the manager or as a composite built from several
 * factories, and builds the cloud paths under which a profile's blobs are kept.
 */
#include "profiles/profile_sync/profile_synchronizers.h"

#include "engine/application.h"
#include "engine/io/http.h"
#include "profiles/sync/composite_synchronizer.h"

namespace Brimlo::Profiles::Synchronization {

namespace {
constexpr Engine::Color Cyan{0, 1, 1, 1};
}

ProfileSynchronizerPtr ProfileSynchronizerManager::Create(const ProfilePtr& profile)
{
    // Checked before the factory runs, so a duplicate request builds nothing.
    if (Contains(*profile))
        throw ProfileException{profile.get(), "{0} synchronizer already created"};
    return Keep(m_factory->Create(profile));
}

ProfileSynchronizerPtr ProfileSynchronizerFactory::Create(const ProfilePtr& profile)
{
    std::vector<ProfileSynchronizerPtr> children;
    children.reserve(m_synchronizerFactories.size());
    // Children keep the order of the factories. If one factory throws, no composite is made.
    for (const auto& factory : m_synchronizerFactories)
        children.push_back(factory->Create(profile));
    return std::make_shared<Sync::CompositeSynchronizer<IProfile>>(profile, std::move(children),
                                                                   m_triggerFactory->Create());
}

ProfileSynchronizerStub::ProfileSynchronizerStub(ProfilePtr profile)
    : SynchronizerBase(std::move(profile), {}, {.enabled = true, .color = Cyan})
{}

std::string ProfileCloudStorageExtensions::GetCloudResourcePath(const IProfile& profile, const std::string& resource)
{
    const std::string& id = profile.Id();
    // Encoding leaves dots as they are, so "." and ".." would act as relative path steps, and an
    // empty id would leave an empty segment. An id "a/b" passes and becomes "a%2Fb".
    if (id.empty() || id == "." || id == "..")
        throw Engine::ArgumentException{profile.ToString() + " has an id that cannot be part of an address"};
    return Engine::PercentEncode(id) + '/' + Engine::Application::Identifier() + '/' + resource;
}

} // namespace Brimlo::Profiles::Synchronization
