#pragma once

#include "profiles/model/profile.h"
#include "profiles/sync/synchronizer_base.h"
#include "profiles/sync/synchronizer_manager.h"

namespace Brimlo::Profiles::Synchronization {

using ProfileSynchronizerPtr = Sync::SynchronizerPtr<IProfile>;
using IProfileSynchronizerFactory = Sync::ISynchronizerFactory<IProfile>;
using TriggerFactoryPtr = FactoryPtr<Sync::Triggers>;

/// Makes the synchronisers as they are first asked for, and leaves their initialisation to the factory.
class ProfileSynchronizerManager : public Sync::SynchronizerManager<IProfile> {
public:
    explicit ProfileSynchronizerManager(std::shared_ptr<IProfileSynchronizerFactory> factory)
        : m_factory(std::move(factory))
    {}

    /// Throws `ProfileException` when the profile has one already.
    ProfileSynchronizerPtr Create(const ProfilePtr& profile) override;

private:
    std::shared_ptr<IProfileSynchronizerFactory> m_factory;
};

/// Makes a composite with one child from each of its factories.
class ProfileSynchronizerFactory : public IProfileSynchronizerFactory {
public:
    ProfileSynchronizerFactory(std::vector<std::shared_ptr<IProfileSynchronizerFactory>> synchronizerFactories,
                               TriggerFactoryPtr triggerFactory)
        : m_synchronizerFactories(std::move(synchronizerFactories)), m_triggerFactory(std::move(triggerFactory))
    {}

    ProfileSynchronizerPtr Create(const ProfilePtr& profile) override;

private:
    std::vector<std::shared_ptr<IProfileSynchronizerFactory>> m_synchronizerFactories;
    TriggerFactoryPtr m_triggerFactory;
};

/// For a profile that lives on this device only: every request succeeds at once.
class ProfileSynchronizerStub : public Sync::SynchronizerBase<IProfile> {
public:
    explicit ProfileSynchronizerStub(ProfilePtr profile);

    std::string ToString() const override { return SynchronizerBase::ToString() + "(" + Entity()->Id() + ")"; }

private:
    Engine::Task<Sync::SynchronizationState> SynchronizeState(Sync::SynchronizationState, int,
                                                              Engine::CancellationToken) override
    {
        return Engine::CompletedTask(Sync::SynchronizationState::Synchronized);
    }
};

class ProfileSynchronizerFactoryStub : public IProfileSynchronizerFactory {
public:
    ProfileSynchronizerPtr Create(const ProfilePtr& profile) override
    {
        return std::make_shared<ProfileSynchronizerStub>(profile);
    }
};

namespace ProfileCloudStorageExtensions {

/// "id/application/resource". The id comes from a service, so it is encoded as one segment; one that cannot be a
/// segment is an `ArgumentException`.
std::string GetCloudResourcePath(const IProfile& profile, const std::string& resource);

} // namespace ProfileCloudStorageExtensions
} // namespace Brimlo::Profiles::Synchronization
