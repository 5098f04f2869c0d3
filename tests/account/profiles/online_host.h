#pragma once

#include "account/profiles/profile_cloud_storage.h"
#include "account/profiles/profile_online_manager_installer.h"
#include "account/profiles/profile_settings.h"
#include "foundation/storage/memory_data_storage.h"
#include "tests/account/account_host.h"
#include "tests/account/profiles/play_state.h"

namespace Account::Profiles::Testing {

/// What several devices share: the offline mode's user backend and its cloud.
struct SharedBackend {
    std::shared_ptr<Backend::BackendStub> backend =
        std::make_shared<Backend::BackendStub>(Backend::BackendStub::Load(Backend::BackendStub::OfflineFixtures));
    std::shared_ptr<Backend::Testing::NetworkStub> network = [] {
        auto network = std::make_shared<Backend::Testing::NetworkStub>();
        network->delay = 0.1F;
        return network;
    }();
    std::shared_ptr<Brimlo::CloudStorage::CloudStorageStub> cloud =
        std::make_shared<Brimlo::CloudStorage::CloudStorageStub>();
    std::shared_ptr<Brimlo::CloudStorage::Stubs::NetworkStub> cloudNetwork =
        std::make_shared<Brimlo::CloudStorage::Stubs::NetworkStub>(0.05f);
};

/// One device of the account host in the offline mode with synchronised profiles: its own data folder, whose play
/// states the test holds, over a backend and a cloud that other devices may share.
class OnlineHost {
public:
    OnlineHost(SharedBackend& shared, const std::string& userToken, UserType userType)
    {
        container->BindReference(storage).As<Yarv::Persistence::IFullDataStorage>();
        container->BindInstance(shared.cloud);
        container->BindInstance(shared.cloudNetwork);
        BackendScriptableInstaller backend;
        backend.oAuthManagerStubToken = Backend::OAuth::AuthorizationToken{userToken, 3600, "", "public", "Bearer"};
        backend.backendStub = shared.backend;
        backend.networkStub = shared.network;
        backend.Install(*container);
        Glimmerax::AccountServices::Storage::DataStorageManagerInstaller::Install(*container);
        container
            ->Bind<Glimmerax::Transitions::TransitionerManager>([](Engine::Container&) {
                return std::make_shared<Glimmerax::Transitions::TransitionerManager>(
                    [] { return std::make_shared<Account::Testing::InstantTransitioner>(); });
            })
            .As<Glimmerax::Transitions::ITransitionerManager>();
        container->Bind<Yarv::Glocalization::LocaleManager>([](Engine::Container&) {
            const auto english = std::make_shared<Yarv::Glocalization::Glocale>("English", "en-US");
            return std::make_shared<Yarv::Glocalization::LocaleManager>(
                Yarv::Glocalization::LocaleSettings{
                    .defaultLocale = english, .defaultLocaleUI = english, .locales = {english}},
                std::vector<Yarv::Glocalization::ILocaleHandler*>{});
        });
        container->BindInstance(std::make_shared<ProfileSessionCommandManager::Session::Settings>());
        ProfileOnlineManagerInstaller profiles;
        profiles.profileAvatarBundle = std::make_shared<ProfileAvatarBundle>(
            ProfileAvatarBundle::FromFolder("Images/Account/Avatars", {"bear", "owl"}));
        profiles.Install(*container);
        TeacherAccessScriptableInstaller{}.Install(*container);
        container->BindInstance(std::make_shared<StateFactory>(*this)).As<ProfileSync::IProfileStateManagerFactory>();
        UserOfflinePlaySessionManagerInstaller{}.Install(*container);
        container->Initialize();
        container->Resolve<IUserTypeManager>().SetUserType(userType);
    }
    ~OnlineHost() { container->Dispose(); }

    ProfileSync::ISyncProfileManager& Profiles() { return container->Resolve<ProfileSync::ISyncProfileManager>(); }
    LoginAccess::ILoginAccessController& Session() { return container->Resolve<LoginAccess::ILoginAccessController>(); }
    Brimlo::Synchronization::ISynchronizerManager<Brimlo::Profiles::IProfile>& Synchronizers()
    {
        return container->Resolve<Brimlo::Synchronization::ISynchronizerManager<Brimlo::Profiles::IProfile>>();
    }
    PlayState& StateOf(const std::string& id) { return *states.at(id); }

    Yarv::Persistence::MemoryDataStorage storage;
    std::shared_ptr<Engine::Container> container = std::make_shared<Engine::Container>();
    std::map<std::string, std::shared_ptr<PlayState>> states;

private:
    /// The game's save of each profile, as the game's installer would make it.
    struct StateFactory : ProfileSync::IProfileStateManagerFactory {
        explicit StateFactory(OnlineHost& host) : host(host) {}
        ProfileSync::StateManagerPtr Create(const Brimlo::Profiles::ProfilePtr& profile) override
        {
            auto state = std::make_shared<PlayState>(
                profile, &host.container->Resolve<Brimlo::Profiles::Session::IProfileSessionManager>());
            host.states[profile->Id()] = state;
            return state;
        }
        OnlineHost& host;
    };
};

} // namespace Account::Profiles::Testing
