#pragma once

#include "account/app/account_scenes.h"
#include "account/app/account_services_installer.h"
#include "account/profiles/profile_manager_installers.h"
#include "account/profiles/profile_session_command_manager.h"
#include "account/screens/account_screens.h"
#include "account/session/backend_installer.h"
#include "account/session/login_access_multiplexer.h"
#include "engine/application.h"
#include "engine/tasks/waiting.h"
#include "foundation/analytics/analytics.h"
#include "foundation/appversion/app_release_service.h"
#include "foundation/appversion/app_version_manager.h"
#include "foundation/dialogs/dialog_view.h"
#include "foundation/storage/data_storage_manager.h"
#include "foundation/storage/memory_data_storage.h"
#include "foundation/transitions/transitioner_manager.h"
#include "localisation/bundles/legacy_localization_manager.h"
#include "localisation/glocalization_installer.h"
#include "localisation/locales/locale_settings.h"
#include "platform/headless/headless_session.h"
#include "tests/support/newest_dialog.h"
#include "tests/support/recording_analytics.h"
#include "tests/support/screens.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace Account::Login::Testing {

using namespace Glimmerax::Engine;
using Glimmerax::Platform::HeadlessSession;

using Glimmerax::Testing::RecordingAnalytics;
using Glimmerax::Testing::ScreenOf;
using Glimmerax::Testing::Shows;

/// Stands in for the game and the main menu: it counts what the login asked for, and can be made to fail.
class RecordingPlaySessions : public IUserPlaySessionManager {
public:
    Task<> Start() override
    {
        ++starts;
        if (failStart)
            throw InvalidOperationException{"The game could not start"};
        co_return;
    }
    Task<> Quit() override
    {
        ++quits;
        if (quitReloadsTheLoginScene)
            co_await Scenes().Load({SceneNames::LoginAccess});
    }

    int starts = 0;
    int quits = 0;
    bool failStart = false;
    /// As the game's own sessions do when a user signs out.
    bool quitReloadsTheLoginScene = false;
};

/// Starts the game for a profile, as far as the tests go: it writes down that it ran, and can be made to fail.
class RecordingCommand : public Glimmerax::Commands::ICommand {
public:
    Task<> Execute(CancellationToken, Glimmerax::Commands::Progress) override
    {
        ++runs;
        if (fail)
            throw InvalidOperationException{"The game could not start"};
        co_return;
    }

    int runs = 0;
    bool fail = false;
};

/// Changes scenes without showing anything.
class InstantTransitioner : public Glimmerax::Transitions::ITransitioner {
public:
    Task<> Intro(CancellationToken) override { co_return; }
    Task<> Outro(CancellationToken) override { co_return; }
    void Dispose() override {}
};

/// The account host in its offline mode, on the stubs and a store in memory, with the login scene and the main menu
/// on the real screens, offscreen.
class LoginScene : public testing::Test {
protected:
    explicit LoginScene(Glimmerax::Platform::HeadlessSettings settings = {}) : session(std::move(settings))
    {
        session.Step();
    }
    /// Every warning, error and exception must be one that the test expects.
    void TearDown() override
    {
        for (const auto& problem : session.Problems()) {
            EXPECT_TRUE(std::ranges::any_of(expectedProblems, [&](const std::string& fragment) {
                return problem.find(fragment) != std::string::npos;
            })) << problem;
        }
    }

    /// Builds the host in the application's context as a run of the program does, with the stubs' sign-in handing out
    /// the given user's token.
    void StartHost(const std::string& userToken)
    {
        auto& host = Application::Services();
        host.BindReference(storage).As<Yarv::Persistence::IFullDataStorage>();
        host.BindReference(analytics).As<Glimmerax::Analytics::IAnalytics>();
        host.BindReference(playSessions).As<IUserPlaySessionManager>();
        Glimmerax::AccountServices::Storage::DataStorageManagerInstaller::Install(host);

        const auto locales = std::make_shared<Yarv::Glocalization::LocaleSettings>(
            Yarv::Glocalization::LoadLocaleSettings("Screens/Account/Texts/Locales"));
        Yarv::Glocalization::GlocalizationInstaller{locales, Yarv::Glocalization::Plugin::AllPlugins()}.Install(host);
        Glimmerax::AccountServices::LegacyLocalizationManagerInstaller::Install(host);

        host.BindInstance(std::make_shared<Glimmerax::AccountServices::AppVersion::Releases::AppReleaseServiceStub>(
                              std::vector<std::string>{}))
            .As<Glimmerax::AccountServices::AppVersion::Releases::IAppReleaseService>();
        Glimmerax::AccountServices::AppVersion::AppVersionInstaller::Install(host);

        host.BindInstance(std::make_shared<Glimmerax::Transitions::TransitionerManager>(
                              [] { return std::make_shared<InstantTransitioner>(); }))
            .As<Glimmerax::Transitions::ITransitionerManager>();
        auto sessionSettings = std::make_shared<Profiles::ProfileSessionCommandManager::Session::Settings>();
        sessionSettings->start = startCommand;
        sessionSettings->transitionEnabled = false;
        host.BindInstance(sessionSettings);

        if (loginMode)
            host.BindInstance(loginMode);
        BackendScriptableInstaller backend;
        backend.oAuthManagerStubToken = Backend::OAuth::AuthorizationToken{userToken, 3600, "", "public", "Bearer"};
        backend.networkStub->delay = 0.1F;
        network = backend.networkStub;
        backend.Install(host);

        Profiles::ProfileOfflineManagerInstaller profiles;
        profiles.profileCapacity = profileCapacity;
        profiles.profileAvatarBundle =
            std::make_shared<Profiles::ProfileAvatarBundle>(Profiles::ProfileAvatarBundle::FromFolder(
                "Images/Account/Avatars", {"owl", "frog", "bear", "cat", "rabbit", "penguin", "turtle", "lion",
                                           "octopus", "bee", "dragon", "hedgehog"}));
        profiles.Install(host);
        TeacherAccessScriptableInstaller{}.Install(host);
        host.Initialize();
    }

    /// Loads the scene under the host, and lets it settle.
    void Open(const char* scene)
    {
        if (!Scenes().IsDefined(scene)) {
            Scenes().Define(Screens::LoginSceneDefinition());
            Scenes().Define(Screens::MainMenuSceneDefinition());
        }
        session.Await(Scenes().Load({scene}));
        session.RunFor(1);
    }

    template <class T>
    T& Host()
    {
        return Application::Services().Resolve<T>();
    }
    /// Oldest first, in every scene.
    static std::vector<Glimmerax::Dialogs::DialogView*> OpenDialogs() { return Glimmerax::Testing::OpenDialogs(); }
    /// Title and message of the newest dialog, or nothing.
    static std::string NewestDialog()
    {
        const auto dialogs = OpenDialogs();
        if (dialogs.empty())
            return {};
        const auto& screen = *dialogs.back()->Object().GetComponent<ControlScreen>();
        return screen.Find<Engine::Text>("title").Value() + " | " + screen.Find<Engine::Text>("message").Value();
    }
    void PressInNewestDialog(const char* button)
    {
        const auto dialogs = OpenDialogs();
        ASSERT_FALSE(dialogs.empty()) << "No dialog to press " << button << " in";
        session.Click(dialogs.back()->Object().GetComponent<ControlScreen>()->Find(button));
        session.RunFor(0.6);
    }

    // The host's context, which the session ends, uses these.
    Yarv::Persistence::MemoryDataStorage storage;
    RecordingAnalytics analytics;
    RecordingPlaySessions playSessions;
    std::shared_ptr<RecordingCommand> startCommand = std::make_shared<RecordingCommand>();
    std::shared_ptr<Backend::Testing::NetworkStub> network;
    std::vector<std::string> expectedProblems;
    int profileCapacity = 20;
    /// The offline mode, with the login scene's usual flow, unless a test names another.
    std::shared_ptr<LoginAccessMode> loginMode;
    HeadlessSession session;
};

} // namespace Account::Login::Testing
