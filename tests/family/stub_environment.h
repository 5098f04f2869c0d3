#pragma once

#include "engine/tasks/waiting.h"
#include "engine/ui/controls.h"
#include "family/app/family_manager.h"
#include "family/family_store.h"
#include "family/login/login_access_stub.h"
#include "family/login/login_service.h"
#include "family/orientation/screen_orientation_utility.h"
#include "family/service/family_service_stub.h"
#include "foundation/dialogs/dialog_view.h"
#include "foundation/net/web_request.h"
#include "profiles/profile_sync/profile_synchronizers.h"
#include "profiles/service/profile_service_stub.h"
#include "tests/foundation/fixture.h"
#include "tests/support/recording_analytics.h"

namespace Family::Testing {

using namespace Glimmerax::Testing;
namespace Profiles = Brimlo::Profiles;

/// A profile service whose creation fails as the server answers it, or never answers.
class FailingProfileService : public Profiles::Service::IProfileService {
public:
    Engine::Task<Profiles::ProfilePtr> Create(std::string, Engine::CancellationToken cancellation) override
    {
        // Counted before the wait or the throw, so an attempt that is still hanging is counted
        // too.
        ++creations;
        // The long delay stands for a server that does not answer. It takes the caller's token, so
        // the caller's cancellation reaches the wait; should the delay run out, the 500 below
        // follows.
        if (answersNothing)
            co_await Engine::Delay(3600, cancellation);
        throw Glimmerax::Net::Http::HttpStatusException{Engine::HttpResponse{.status = 500}};
    }
    Engine::Task<Profiles::ProfilePtr> Delete(Profiles::ProfilePtr profile, Engine::CancellationToken) override
    {
        co_return profile;
    }
    Engine::Task<Profiles::ProfilePtr> Update(Profiles::ProfilePtr profile, Engine::CancellationToken) override
    {
        co_return profile;
    }
    Engine::Task<Profiles::ProfilePtr> Get(std::string id, Engine::CancellationToken) override
    {
        // Any id yields a fresh profile with that id, whether or not one was ever created.
        co_return std::make_shared<Profiles::Profile>(id, "");
    }
    Engine::Task<std::vector<Profiles::ProfilePtr>> GetProfiles(Engine::CancellationToken) override
    {
        co_return std::vector<Profiles::ProfilePtr>{};
    }

    bool answersNothing = false;
    int creations = 0;
};

/// The family host's services as the stub environment has them, with the real dialogs, offscreen.
class StubEnvironment : public FoundationTest {
protected:
    StubEnvironment()
    {
        session.Step();
        manager.Settings = std::make_shared<BrimloFamilyProductSettings>();
        manager.Settings->brimloAppName = "Algebra";
        manager.Settings->backendSettings = std::make_shared<BackendSettings>();
        // The stub settings go in before the switch to the stub environment, so that they are in
        // place when the switch runs.
        manager.Settings->backendSettings->stub = stubSettings;
        manager.Settings->SetBackendEnvironment(BackendEnvironment::stub);
        manager.session = familySession;
        manager.Analytics = analytics;
        manager.Service = std::make_shared<BrimloFamilyServiceStub>(stubSettings.token);
        manager.ProfileManager = profiles;
        manager.LoginAccessController = std::make_shared<Login::LoginAccessControllerProxy>();
        // The manager holds the proxy and not the stub itself, which lets a test swap the logins
        // later with another SetImplementation.
        manager.LoginAccessController->SetImplementation(controller);
        manager.loginService = std::make_shared<LoginService>(manager);
        manager.UserDialogManager = &dialogs;
        manager.screenOrientation = std::make_shared<ScreenOrientationUtility>(OrientationSettings{});
    }
    // The body of a destructor runs before the members are destroyed, so requests that are still
    // open end while the manager and its services exist.
    ~StubEnvironment() override { dialogs.DestroyAllRequests(); }

    static std::vector<Glimmerax::Dialogs::DialogView*> OpenDialogs()
    {
        return Root().GetComponentsInChildren<Glimmerax::Dialogs::DialogView>();
    }
    /// The text of an item of the newest dialog.
    static std::string DialogText(const std::string& item)
    {
        // Takes the last dialog found as the newest. One must be open, since back() on an empty
        // list is undefined.
        return OpenDialogs().back()->Object().GetComponent<ControlScreen>()->Find(item).GetText("Accessible.name");
    }

    // The order of these members is part of the code, because each initializer may read only what
    // is declared above it. The controller needs the token, the shared logins and the session, and
    // the synchronized profiles need the three members before them. Moving one up would read an
    // object that is not yet constructed.
    StubEnvironmentSettings stubSettings = ReadStubEnvironmentSettings();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    Profiles::Service::ProfileServiceStub profileService{{}};
    Profiles::ProfileManager plainProfiles{10};
    Profiles::Synchronization::ProfileSynchronizerManager synchronizers{
        std::make_shared<Profiles::Synchronization::ProfileSynchronizerFactoryStub>()};
    std::shared_ptr<Profiles::Synchronization::SyncProfileManager> profiles =
        std::make_shared<Profiles::Synchronization::SyncProfileManager>(plainProfiles, profileService, synchronizers);
    std::shared_ptr<SharedLoginStorageStub> sharedLogins = std::make_shared<SharedLoginStorageStub>();
    std::shared_ptr<Session> familySession = std::make_shared<Session>(OpenFamilyStore());
    BrimloFamilyManager manager;
    std::shared_ptr<Login::LoginAccessControllerStub> controller =
        std::make_shared<Login::LoginAccessControllerStub>(sharedLogins, *familySession, stubSettings.token);
    Brimlo::Family::UserDialogSystem::UserDialogManager& dialogs =
        Brimlo::Family::UserDialogSystem::UserDialogManager::Create(Root());
};

} // namespace Family::Testing
