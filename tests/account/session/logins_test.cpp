#include "account/app/account_scenes.h"
#include "account/backend/backend_exceptions.h"
#include "account/session/backend_installer.h"
#include "account/session/login_access_multiplexer.h"
#include "engine/application.h"
#include "engine/tasks/waiting.h"
#include "foundation/scenes/scene_context_loader.h"
#include "foundation/storage/memory_data_storage.h"
#include "platform/headless/headless_session.h"
#include "profiles/profile_sync/profile_synchronizers.h"
#include "tests/account/account_host.h"

#include <gmock/gmock.h>

namespace Account {
namespace {

using Backend::OAuth::AuthorizationToken;
using Brimlo::Profiles::Profile;
using Glimmerax::Platform::HeadlessSession;
using LoginAccess::LoginAccessController;
using LoginAccess::UserInfoPtr;
namespace Sync = Brimlo::Profiles::Synchronization;

/// Answers the ping as told.
class FixedConnection : public IConnectionChecker {
public:
    const std::string& Endpoint() const override { return endpoint; }
    Engine::Task<bool> Ping(Engine::CancellationToken) override { return Engine::CompletedTask(reachable); }

    std::string endpoint = "http://127.0.0.1:9/ping";
    bool reachable = true;
};

/// A profile's synchroniser on this device that remembers whether it was disposed, which deletes a save.
class RecordingSynchronizer : public Sync::ProfileSynchronizerStub {
public:
    using ProfileSynchronizerStub::ProfileSynchronizerStub;
    void Dispose() override
    {
        disposed = true;
        ProfileSynchronizerStub::Dispose();
    }
    bool disposed = false;
};

class RecordingSynchronizers : public Sync::IProfileSynchronizerFactory {
public:
    Sync::ProfileSynchronizerPtr Create(const Brimlo::Profiles::ProfilePtr& profile) override
    {
        return std::make_shared<RecordingSynchronizer>(profile);
    }
};

/// The host's two scenes, empty, and the loader that goes to them.
void DefineHostScenes()
{
    for (const char* scene : {SceneNames::LoginAccess, SceneNames::MainMenu}) {
        if (!Engine::Scenes().IsDefined(scene))
            Engine::Scenes().Define({.name = scene});
    }
    if (!Engine::Application::Services().Has<Glimmerax::SceneContexts::ISceneContextLoader>())
        Glimmerax::SceneContexts::SceneContextLoader::Install(Engine::Application::Services());
}

/// One run of the account host over the stubs, in a login mode of the caller's choice, on a store that outlives it.
struct Host {
    Host(Yarv::Persistence::IFullDataStorage& storage, std::string mode, UserType userType,
         const std::string& userToken = "offline-student")
    {
        DefineHostScenes();
        container->BindReference(storage).As<Yarv::Persistence::IFullDataStorage>();
        BackendScriptableInstaller installer;
        installer.loginAccessMode = OfflineLoginMode;
        installer.oAuthManagerStubToken = AuthorizationToken{userToken, 3600, "", "public", "Bearer"};
        installer.Install(*container);
        // The stubs stand in for the servers whatever the mode, so that the student's and the teacher's steps run.
        container->Unbind<LoginAccessMode>();
        container->BindInstance(std::make_shared<LoginAccessMode>(LoginAccessMode{.name = std::move(mode)}));
        container->Unbind<IConnectionChecker>();
        container->BindReference(connection).As<IConnectionChecker>();
        Testing::InstallAroundTheSession(*container, true);
        container->Unbind<Brimlo::Synchronization::ISynchronizerManager<Brimlo::Profiles::IProfile>>();
        container->Unbind<Sync::ProfileSynchronizerManager>();
        container
            ->Bind<Sync::ProfileSynchronizerManager>([](Engine::Container&) {
                return std::make_shared<Sync::ProfileSynchronizerManager>(std::make_shared<RecordingSynchronizers>());
            })
            .As<Brimlo::Synchronization::ISynchronizerManager<Brimlo::Profiles::IProfile>>();
        container->Initialize();
        container->Resolve<IUserTypeManager>().SetUserType(userType);
    }
    ~Host() { container->Dispose(); }

    LoginAccess::ILoginAccessController& Session() { return container->Resolve<LoginAccess::ILoginAccessController>(); }
    Sync::ISyncProfileManager& Profiles() { return container->Resolve<Sync::ISyncProfileManager>(); }
    Sync::ProfileSynchronizerManager& Synchronizers() { return container->Resolve<Sync::ProfileSynchronizerManager>(); }

    FixedConnection connection;
    std::shared_ptr<Engine::Container> container = std::make_shared<Engine::Container>();
};

TEST(UserType, IsTeacherUntilChosenAndIsKeptAcrossRuns)
{
    HeadlessSession session;
    Yarv::Persistence::MemoryDataStorage storage;
    UserTypeManager::RegisterStoredType();
    struct Told : IUserTypeObserver {
        void OnUserType(UserType type) override { types.push_back(type); }
        std::vector<UserType> types;
    } told;
    {
        UserTypeManager fresh{storage, {&told}};
        fresh.Initialize();
        EXPECT_EQ(fresh.GetUserType(), UserType::Teacher);
        EXPECT_EQ(told.types, (std::vector{UserType::Teacher, UserType::Teacher}));
        fresh.SetUserType(UserType::Teacher);
        EXPECT_FALSE(storage.HasKey(UserTypeManager::StorageKey));
        EXPECT_EQ(told.types.size(), 2U);
        fresh.SetUserType(UserType::Student);
    }
    UserTypeManager again{storage, {}};
    again.Initialize();
    EXPECT_EQ(again.GetUserType(), UserType::Student);
}

TEST(Logins, APingThatFailsStopsTheSignInWithNoConnection)
{
    HeadlessSession session;
    Yarv::Persistence::MemoryDataStorage storage;
    for (const char* mode : {"Offline", "Online"}) {
        Host host{storage, mode, UserType::Student};
        host.connection.reachable = false;
        const auto outcome = session.Await(Engine::Settle(host.Session().Login({})));
        const auto* failure = Engine::ErrorAs<LoginAccess::LoginAccessException>(outcome.error);
        ASSERT_TRUE(failure) << mode;
        EXPECT_EQ(failure->Message(), "Ping to http://127.0.0.1:9/ping failed: No internet connection");
        EXPECT_TRUE(Engine::ErrorAs<Backend::BackendNetworkException>(failure->Inner()));
        EXPECT_FALSE(host.Session().LoggedIn());
    }
}

TEST(Logins, TeacherModeFollowsWhoSignsInAndOut)
{
    HeadlessSession session;
    Yarv::Persistence::MemoryDataStorage storage;
    Host host{storage, "Online", UserType::Teacher, "offline-teacher"};
    auto& teacherMode = host.container->Resolve<TeacherMode>();
    ASSERT_TRUE(session.Await(host.Session().Login({})));
    EXPECT_TRUE(teacherMode.Active());
    session.Await(host.Session().Logout({}, false));
    EXPECT_FALSE(teacherMode.Active());
    EXPECT_TRUE(Engine::Scenes().Find(SceneNames::LoginAccess));
    EXPECT_FALSE(host.Session().LoggedIn());

    // In the offline mode the plain sign-in leaves it alone.
    Host offline{storage, "Offline", UserType::Teacher, "offline-teacher"};
    ASSERT_TRUE(session.Await(offline.Session().Login({})));
    EXPECT_FALSE(offline.container->Resolve<TeacherMode>().Active());
}

TEST(Logins, ClearingAtSignInKeepsTheSavesThatMayNotHaveReachedTheCloud)
{
    HeadlessSession session;
    Yarv::Persistence::MemoryDataStorage storage;
    Host host{storage, "Online", UserType::Student};
    const auto synchronized = std::make_shared<Profile>("left-synchronized", "Ada");
    const auto unsynchronized = std::make_shared<Profile>("left-unsynchronized", "Noor");
    host.Profiles().Add(synchronized);
    host.Profiles().Add(unsynchronized);
    session.Await(host.Profiles().Synchronize(synchronized));
    const auto synchronizedOne = host.Synchronizers().Get(*synchronized);
    const auto unsynchronizedOne = host.Synchronizers().GetOrCreate(unsynchronized);

    ASSERT_TRUE(session.Await(host.Session().Login({})));
    EXPECT_EQ(host.Profiles().Count(), 0);
    // Disposing a synchroniser deletes its save; stopping it keeps the save for the profile's return.
    EXPECT_TRUE(std::dynamic_pointer_cast<RecordingSynchronizer>(synchronizedOne)->disposed);
    EXPECT_FALSE(std::dynamic_pointer_cast<RecordingSynchronizer>(unsynchronizedOne)->disposed);
}

TEST(Logins, AStudentSignsOutWithNoCurrentProfileAndTheSavedSessionOfAnotherKindCountsAsNone)
{
    HeadlessSession session;
    Yarv::Persistence::MemoryDataStorage storage;
    {
        Host host{storage, "Online", UserType::Student};
        ASSERT_TRUE(session.Await(host.Session().Login({})));
        ASSERT_FALSE(host.Profiles().Current());
        EXPECT_TRUE(session.Await(host.Session().Logout({}, false)));
        ASSERT_TRUE(session.Await(host.Session().Login({})));
        // Somebody then picks the teacher's type, and does not finish the teacher's sign-in.
        host.container->Resolve<IUserTypeManager>().SetUserType(UserType::Teacher);
    }
    Host restarted{storage, "Online", UserType::Teacher};
    EXPECT_FALSE(restarted.Session().LoggedIn());
    EXPECT_TRUE(storage.HasKey(LoginAccessController::SaveKey));
}

TEST(Logins, AForcedSignOutEndsThePlayAndEmptiesTheList)
{
    HeadlessSession session;
    Yarv::Persistence::MemoryDataStorage storage;
    Host host{storage, "Online", UserType::Student};
    ASSERT_TRUE(session.Await(host.Session().Login({})));
    const auto profile = std::make_shared<Profile>("noor", "Noor");
    Brimlo::Profiles::IProfileManagerExtensions::AddAndSelect(host.Profiles(), profile);
    auto& sessions = host.container->Resolve<Brimlo::Profiles::Session::IProfileSessionManager>();
    sessions.GetOrCreate(profile)->Setup();
    const auto playing = sessions.GetCurrent()->PlaySession();
    ASSERT_TRUE(playing->IsPlaying());

    auto& force = host.container->Resolve<ILoginAccessForceLogoutController>();
    session.Await(force.ForceLogout());
    EXPECT_FALSE(playing->IsPlaying());
    EXPECT_EQ(host.Profiles().Count(), 0);
    EXPECT_FALSE(host.Session().LoggedIn());
}

} // namespace
} // namespace Account
