/*
 * Starts the family host, moves the player between its scenes and takes the host down again.
 * `Initialize` comes first: it prepares the services, handles the launch link and announces the
 * manager; `GoToGameOrAppsHub` then picks the first screen, and the other navigation methods lead
 * on from there. Scene changes largely run as coroutines handed to `SceneTransitioner`, which
 * reach the manager through the static `Instance`, so it has to outlive them. The current profile,
 * the session and the testers' flag are the state these paths share.
 */
#include "family/app/family_manager.h"

#include "engine/application.h"
#include "engine/errors.h"
#include "engine/log.h"
#include "family/abtesting/ab_test_manager.h"
#include "family/account/logout_operations.h"
#include "family/app/family_scenes.h"
#include "family/app/scene_transitioner.h"
#include "family/app/test_settings.h"
#include "family/gates/internet_gate.h"
#include "family/gates/parents_gate.h"
#include "family/localisation/localization_provider.h"
#include "family/login/login_service.h"
#include "family/orientation/screen_orientation_utility.h"
#include "family/orientation/ui_compatibility_manager.h"
#include "family/profiles/profile_system_installer.h"
#include "family/profiles/sync_profile_manager.h"
#include "family/screens/profile_create_scene.h"
#include "family/screens/settings_action_manager.h"
#include "family/screens/settings_page.h"
#include "foundation/platform/app_info_utility.h"
#include "foundation/scenes/scene_context_loader.h"

#include <fmt/args.h>
#include <fmt/format.h>

namespace Family {

using namespace Engine;
using Brimlo::Profiles::Profile;
using Brimlo::Profiles::ProfilePtr;
namespace AppInfoUtility = Glimmerax::Analytics::AppInfoUtility;
namespace SceneContexts = Glimmerax::SceneContexts;

// A plain pointer that owns nothing: the installer sets it, and the destructor of the same manager
// clears it.
BrimloFamilyManager* BrimloFamilyManager::Instance = nullptr;

namespace {

/// Ids under which a profile plays when the family has none of its own.
bool IsDefaultProfile(const std::string& id)
{
    return id == "default_b_family_user" || id == Profile::DefaultId;
}

SceneContexts::ISceneContextLoader& Loader()
{
    return Application::Services().Resolve<SceneContexts::ISceneContextLoader>();
}

Task<> LoadSingle(std::string scene)
{
    // The name is a by-value parameter, so it lives in the coroutine's own frame and stays valid
    // while the load is suspended; a reference could outlast the caller's string.
    co_await Loader().LoadSceneAsync(std::move(scene), LoadSceneMode::Single,
                                     SceneContexts::SceneContextRelationship::None);
}

/// The wizard unloads itself while its creation ends, so this outlives it.
Task<> UnloadCreationAndReport(TaskScope&, std::function<void(const ProfilePtr&)> onComplete, ProfilePtr profile)
{
    co_await Loader().UnloadSceneAsync(SceneNames::CreateProfile);
    // The callback runs after the wizard's scene is gone, so a scene change that it starts does
    // not overlap with the unloading.
    if (onComplete)
        onComplete(profile);
}

} // namespace

BrimloFamilyManager::BrimloFamilyManager() = default;

BrimloFamilyManager::~BrimloFamilyManager()
{
    // Tasks are ended before the disposers run, so the services are taken down afterwards. The
    // disposers run in the order in which they were added, with `Instance` still set, so they may
    // read it.
    EndTasks();
    for (const auto& dispose : Disposables)
        dispose();
    // A manager that is not the published one leaves the pointer to the other alone.
    if (Instance == this)
        Instance = nullptr;
}

BackendSettings& BrimloFamilyManager::GetBackendSettings() const
{
    if (!Settings || !Settings->backendSettings)
        throw InvalidOperationException{"The family host has no backend settings"};
    return *Settings->backendSettings;
}

std::optional<std::string> BrimloFamilyManager::LocalizeText(const std::string& key,
                                                             const std::vector<std::string>& arguments) const
{
    auto text = localizedText ? localizedText(key) : std::nullopt;
    // Without arguments the text is returned as it stands, so braces in it are not read as
    // placeholders. A null result means that there is no localizer or it has no text for the key.
    if (!text || arguments.empty())
        return text;
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (const auto& argument : arguments)
        store.push_back(argument);
    try {
        // "Hello {}" with the argument "Ann" gives "Hello Ann". A translation that asks for more,
        // such as "{0} {1}" with one argument, throws a format error, and the unformatted text is
        // shown instead of failing the screen.
        return fmt::vformat(*text, store);
    } catch (const fmt::format_error&) {
        return text;
    }
}

namespace {
Event<BrimloFamilyManager&>& Initializations()
{
    // A local static is made on first use, so listeners can subscribe before a manager exists,
    // whatever the order in which other statics are built.
    static Event<BrimloFamilyManager&> initialized;
    return initialized;
}
} // namespace

const Event<BrimloFamilyManager&>& BrimloFamilyManager::OnAnyInitialized()
{
    return Initializations();
}

Task<> BrimloFamilyManager::Initialize()
{
    if (!Settings)
        throw InvalidOperationException{"No settings found with resource path BrimloFamilyProductSettings"};
    // Localization is prepared first because the settings actions, created on the next call, are
    // given the provider.
    if (LocalizationProvider)
        LocalizationProvider->Initialize();
    SettingsActionManager().Initialize(Settings->projectLocaleFilter.get());
    LoginAccessController->LoadSession();
    // The fetch is kept in a field and not awaited, so a slow answer does not hold up the start.
    if (ABTestManager)
        m_experiments = ABTestManager->FetchExperiments();
    // The helper is copied into the quit handler below, and it reads the session count when the
    // event is logged, not when the handler is made.
    const auto appEvent = [this](const char* name) {
        if (Analytics)
            Analytics->LogEvent(name, {{"app_name", Settings->brimloAppName},
                                       {"app_version", Application::Version()},
                                       {"session_count", session->Data.sessionCount}});
    };
    appEvent("Open App");
    // `GoToGame` raises this event at each entry, also when it stops at the profile wizard and
    // runs again afterwards, yet "Start Game" is logged once. Analytics is tested before the flag
    // is flipped, so a raise without analytics does not use up that one entry.
    m_startGameEvent = m_goToGame.Subscribe([this, logged = false]() mutable {
        if (Analytics && !std::exchange(logged, true))
            Analytics->LogEvent("Start Game", {{"session_count", session->Data.sessionCount}});
    });
    ReferrerApp = AppInfoUtility::ExtractLaunchParameter(DeepLinkParameters::ReferrerApp);
    m_closeAppEvent = Application::Quitting().Subscribe([appEvent] { appEvent("Close App"); });
    if (DeepLinkManager)
        co_await DeepLinkManager->HandleLaunchUrl();
    // The flag and the event follow the launch link, so listeners meet a host on which the link
    // has already been handled. If handling throws, neither happens.
    m_initialized = true;
    Initializations().Raise(*this);
    co_return;
}

void BrimloFamilyManager::GoToGameOrAppsHub()
{
    if (OpenTestersScreen())
        return;
    // Either the referrer stored by `Initialize` or the parameter in the link itself marks a start
    // from another app. Such a start goes straight to the game, even when `showAppsHubAtStart` is
    // on.
    const bool referred = (ReferrerApp && !ReferrerApp->empty()) ||
                          AppInfoUtility::IsLaunchParameterPresent(DeepLinkParameters::ReferrerApp);
    if (!referred && Settings->showAppsHubAtStart)
        GoToIslandsOverview();
    else
        m_entering = GoToGame(true);
}

Task<> BrimloFamilyManager::GoToGame(bool useGenericAnimation)
{
    const auto userId = session->Data.UserId();
    Log::Info("GoToGame accessType: userId:" + userId.value_or(""));
    if (Analytics)
        Analytics->SetUserProperty("is_stub_user", session->Data.IsStubUser());
    // Raised before the profile is examined, so listeners also hear of an entry that ends in the
    // wizard.
    m_goToGame.Raise();

    auto profile = ProfileManager->Current();
    // This new profile only lets the checks below read an id; it is not made the current one.
    if (!profile)
        profile = std::make_shared<Profile>();
    const bool defaultProfile = IsDefaultProfile(profile->Id());
    const bool stub = session->Data.IsStubUser();
    // The wizard opens when three things meet: a real account, no profiles, and a default profile
    // in play. A stub user without profiles goes on and plays under the built-in one.
    if (!stub && ProfileManager->Count() == 0 && defaultProfile) {
        // The callback may run long after this coroutine has returned, so it copies the flag and
        // finds the manager through `Instance`. It begins a new `GoToGame`, which looks at the
        // profiles afresh; this run ends below.
        co_await OpenProfileCreate([useGenericAnimation](const ProfilePtr&) {
            Instance->m_entering = Instance->GoToGame(useGenericAnimation);
        });
        co_return;
    }
    // An anonymous account's children are the family's too: the wizard's child plays as itself, so that its progress
    // is saved and synchronised as that child's. Only a family without children plays under the built-in profile.
    if (defaultProfile && ProfileManager->Count() > 0) {
        // With two children and "default_b_family_user" as the current profile, the first child in
        // the list becomes current. The profile is read again because the local copy still points
        // to the built-in one.
        ProfileManager->SetCurrent(ProfileManager->All().front());
        profile = ProfileManager->Current();
    }
    Log::Info("GoToGameStartProfile profile.Id:" + profile->Id());
    co_await SceneTransitioner::Run(
        [](CancellationToken cancellation) -> Task<> {
            auto& manager = *Instance;
            if (manager.screenOrientation)
                co_await manager.screenOrientation->RestoreProductOrientation();
            // The profile is read anew inside the transition, as the one found above belongs to an
            // earlier moment. With no current profile there is nothing to synchronise, and a new
            // default one is played.
            auto current = manager.ProfileManager->Current();
            auto toPlay = current ? current : std::make_shared<Profile>();
            if (current)
                co_await manager.SynchronizeProfileIfNecessary(current, cancellation);
            // What was played before the family had a profile of its own, or before it signed in, goes on in it.
            Log::Guarded([&] {
                Profiles::ProfileAutoStateTransferor{manager.ProfileStateManagerFactory}.TryAutoStateTransfer(toPlay);
            });
            // The session starts last, after the synchronisation and the state transfer, so that
            // the game opens on the state they leave behind.
            co_await manager.ProfileSessionManager->Start(toPlay);
        },
        0, useGenericAnimation);
}

Task<BrimloFamilyManager::ProfilePtr> BrimloFamilyManager::SynchronizeProfileIfNecessary(ProfilePtr profile,
                                                                                         CancellationToken cancellation)
{
    // Without a valid login there is nothing to synchronise with, so the profile goes straight
    // back. A null profile is allowed and comes back as null.
    if (!profile ||
        !Runtime::LoginAccessControllerExtensions::LoggedInAndSessionNotExpired(LoginAccessController.get()))
        co_return profile;
    // `Settle` turns a failure into a value, so it cannot stop the player from starting. A real
    // error is logged, a cancellation passes silently, and the caller gets the same profile either
    // way.
    const auto outcome = co_await Settle(WithCancellation(ProfileManager->Synchronize(profile), cancellation));
    if (outcome.error && !outcome.Canceled())
        Log::Warning(fmt::format("Impossible to synchronize, start anyways {}. Exception: {}", profile->Id(),
                                 MessageOf(outcome.error)));
    co_return profile;
}

Task<> BrimloFamilyManager::OpenProfileCreate(std::function<void(const ProfilePtr&)> onComplete)
{
    const auto loaded = co_await Loader().LoadSceneAsync(SceneNames::CreateProfile, LoadSceneMode::Additive,
                                                         SceneContexts::SceneContextRelationship::None);
    // The view can be looked up only once the scene is loaded. If it is missing, the callback is
    // still called, with null, so callers have to accept a null profile.
    auto* view = ProfileCreateSceneView::Find();
    if (!view) {
        Log::Error("Expected to find a Profile Create Scene view, fall back ");
        if (onComplete)
            onComplete(nullptr);
        co_return;
    }
    // This task ends when the wizard is open, not when a child has been created; the result
    // arrives through the callback. The subscription is detached because no field here keeps it.
    view->OnProfileCreated()
        .Subscribe([onComplete](const ProfilePtr& profile) {
            (void)UnloadCreationAndReport(Application::Tasks(), onComplete, profile);
        })
        .Detach();
}

Task<> BrimloFamilyManager::GoToOnboarding()
{
    co_await Loader().LoadSceneAsync(SceneNames::OnboardingProfile, LoadSceneMode::Single,
                                     SceneContexts::SceneContextRelationship::None);
}

void BrimloFamilyManager::GoTroughParentGate(std::function<void()> actionOnAgeVerified,
                                             std::function<void()> actionOnClose)
{
    // The caller does not wait, so the running gate is kept in a field. Opening another gate
    // replaces that task.
    m_parentGate = PassParentGate(std::move(actionOnAgeVerified), std::move(actionOnClose));
}

Task<> BrimloFamilyManager::PassParentGate(std::function<void()> actionOnAgeVerified,
                                           std::function<void()> actionOnClose)
{
    if (Analytics)
        Analytics->LogEvent("Reach Parent Gate Screen");
    if (!UserDialogManager)
        throw InvalidOperationException{"The family host has no dialogs"};
    const auto answer =
        co_await ParentsGateDialogProviderExtension::RequestCancellableParentsGateDialog(*UserDialogManager);
    // Anything but a verified age takes the closing path, so a cancelled dialog does not open what
    // lies behind the gate. An empty action is skipped.
    const auto& action = answer == ParentsGateDialogResult::AgeVerified ? actionOnAgeVerified : actionOnClose;
    if (action)
        action();
}

Family::SettingsActionManager& BrimloFamilyManager::SettingsActionManager()
{
    // Built on the first call with the provider of that moment, so a provider set later does not
    // reach it.
    if (!m_settingsActionManager)
        m_settingsActionManager = std::make_shared<Family::SettingsActionManager>(LocalizationProvider);
    return *m_settingsActionManager;
}

void BrimloFamilyManager::GoToIslandsOverview()
{
    Log::Info("GoToIslandsOverview");
    SceneTransitioner::Start(
        [](CancellationToken cancellation) -> Task<> {
            auto& manager = *Instance;
            // The profile is synchronised before the overview is loaded; a failure there is logged
            // and the overview still opens.
            co_await manager.SynchronizeProfileIfNecessary(manager.ProfileManager->Current(), cancellation);
            if (manager.screenOrientation)
                co_await manager.screenOrientation->ForcePortrait();
            co_await Loader().LoadSceneAsync(SceneNames::IslandsOverview, LoadSceneMode::Single,
                                             SceneContexts::SceneContextRelationship::None);
        },
        0, false);
}

bool BrimloFamilyManager::OpenTestersScreen()
{
    using enum TestSettings::Screen;
    // Missing settings, a test environment that is off, or the screen `None` return false, which
    // sends the caller on to the normal start.
    const auto* test = Settings ? Settings->testSettings.get() : nullptr;
    if (!test || !test->TestEnvironment || test->screenAfterStart == None)
        return false;
    // The colour-and-shape gate opens over the testers' start screen.
    const auto scene = test->screenAfterStart == AppsHub ? SceneNames::AppsHub
                       : test->screenAfterStart == Video ? SceneNames::Video
                                                         : SceneNames::TestConfiguration;
    Log::Info(std::string{"The testers open "} + scene);
    // `LeaveScreen` reads this flag to know that the way back leads to the testers' configuration
    // and not into the game.
    m_testersScreenOpen = true;
    // The lambda is no coroutine: it passes the captured name to `LoadSingle`, which keeps its own
    // copy, so the load does not depend on the lambda's life.
    SceneTransitioner::Start([scene](CancellationToken) { return LoadSingle(scene); }, 0, true);
    return true;
}

void BrimloFamilyManager::LeaveScreen()
{
    // The exchange clears the flag as it reads it. The first leave after a testers' screen opens
    // the configuration scene; a second one, with no testers' screen opened between, enters the
    // game.
    if (!std::exchange(m_testersScreenOpen, false)) {
        m_entering = GoToGame(true);
        return;
    }
    SceneTransitioner::Start(
        [](CancellationToken) -> Task<> {
            auto& manager = *Instance;
            if (manager.screenOrientation)
                co_await manager.screenOrientation->ForcePortrait();
            co_await LoadSingle(SceneNames::TestConfiguration);
        },
        0, true);
}

void BrimloFamilyManager::GoToLaunchpadMenu(bool useGenericAnimation)
{
    Log::Info("GoToLaunchpadMenu");
    SceneTransitioner::Start(
        [](CancellationToken cancellation) -> Task<> {
            auto& manager = *Instance;
            if (manager.screenOrientation)
                co_await manager.screenOrientation->ForcePortrait();
            co_await Loader().LoadSceneAsync(SceneNames::Launchpad, LoadSceneMode::Single,
                                             SceneContexts::SceneContextRelationship::None);
            // The game's title page leads here without ending the child's session, but the game has gone, its save
            // written: nobody plays until the child plays again, which starts the game anew. A session that counted
            // as playing would refuse the newer save that another app of the family sends to the cloud meanwhile.
            if (const auto playing =
                    manager.ProfileSessionManager ? manager.ProfileSessionManager->GetCurrent() : nullptr)
                playing->PlaySession()->Pause();
            co_await manager.SynchronizeProfileIfNecessary(manager.ProfileManager->Current(), cancellation);
        },
        0, useGenericAnimation);
}

void BrimloFamilyManager::GoToSettings(int origin)
{
    GoTroughParentGate(
        [this, origin] {
            if (Analytics)
                Analytics->LogEvent("Open Settings");
            // The origin is set before the scene is loaded, so the page finds it when it appears.
            // The number is cast unchecked, so callers must pass a value of `Origin`.
            SettingsPageController::SettingsOrigin = static_cast<SettingsPageController::Origin>(origin);
            Loader().LoadSceneAsync(SceneNames::SettingsPage, LoadSceneMode::Single,
                                    SceneContexts::SceneContextRelationship::None);
        },
        [] { Log::Info("Setting parent gate closed"); });
    // The page's screens are compiled while the gate, which has made its own, waits for the year of birth.
    Scenes().PrepareScreens(SceneNames::SettingsPage);
}

void BrimloFamilyManager::GoToSettingMenu()
{
    Log::Info("GoToSettingMenu");
    // No gate stands before this route, so the screens are prepared right before the transition
    // begins.
    Scenes().PrepareScreens(SceneNames::SettingsPage);
    SceneTransitioner::Start(
        [](CancellationToken) -> Task<> {
            co_await Loader().LoadSceneAsync(SceneNames::SettingsPage, LoadSceneMode::Single,
                                             SceneContexts::SceneContextRelationship::None);
        },
        0, true);
}

void BrimloFamilyManager::GoToProfileMenu()
{
    Log::Info("GoToProfileMenu");
    SceneTransitioner::Start(
        [](CancellationToken) -> Task<> {
            auto& manager = *Instance;
            if (manager.screenOrientation)
                co_await manager.screenOrientation->RestoreProductOrientation();
            const auto playing = manager.ProfileSessionManager ? manager.ProfileSessionManager->GetCurrent() : nullptr;
            // Without a running play session there is nothing to quit, so the game's menu is
            // loaded directly.
            if (!playing) {
                co_await Loader().LoadSceneAsync(SceneNames::GameMenu, LoadSceneMode::Single,
                                                 SceneContexts::SceneContextRelationship::None);
                co_return;
            }
            // The session's quit command takes the player out of the game, to the parents' area.
            const auto current = manager.ProfileManager->Current();
            // The current profile takes precedence; the session's own one serves when there is no
            // current profile, so `Quit` still receives one.
            co_await manager.ProfileSessionManager->Quit(current ? current : playing->Profile());
        },
        0, true);
}

void BrimloFamilyManager::GoToQuickGameMenu()
{
    Log::Info("GoToQuickGameMenu");
    // Loaded on top of the scenes already open, without a transition, so the game underneath is
    // not unloaded.
    Loader().LoadSceneAsync(SceneNames::QuickGameMenu, LoadSceneMode::Additive,
                            SceneContexts::SceneContextRelationship::None);
}

void BrimloFamilyManager::GoToBrimloFamilyIntro()
{
    Log::Info("GoToBrimloFamilyIntro");
    SceneTransitioner::Start(
        [](CancellationToken) -> Task<> {
            co_await Loader().LoadSceneAsync(SceneNames::Intro, LoadSceneMode::Single,
                                             SceneContexts::SceneContextRelationship::None);
        },
        0, true);
}

Task<> BrimloFamilyManager::ShowUIModal(const void* source, CancellationToken cancellation,
                                        Glimmerax::Commands::Progress progress)
{
    // This method is no coroutine, so a missing manager throws at the call itself, not when the
    // task is awaited. `CloseUIModal` behaves the same.
    if (!uiCompatibilityManager)
        throw InvalidOperationException{"The family host has no modal screens"};
    return uiCompatibilityManager->ShowUIModal(source, std::move(cancellation), std::move(progress));
}

Task<> BrimloFamilyManager::CloseUIModal(const void* source, CancellationToken cancellation,
                                         Glimmerax::Commands::Progress progress)
{
    if (!uiCompatibilityManager)
        throw InvalidOperationException{"The family host has no modal screens"};
    // The source pointer is passed on just as in `ShowUIModal`, so that the compatibility manager
    // can be told which screen is closing.
    return uiCompatibilityManager->CloseUIModal(source, std::move(cancellation), std::move(progress));
}

} // namespace Family
