/*
 * Starts the game by itself or inside one of two hosts. StartProgram picks the first scene, turns
 * the settings into objects bound in the application's container, lets the installer add its own
 * bindings and initialises the container before it loads that scene. The order matters: the
 * settings are bound before Initialize, and the first scene has to be settled before the installer
 * is given its name. The helpers each read one group of settings and leave the choice of host to
 * StartProgram.
 */
#include "app/program.h"

#include "account/app/account_scenes.h"
#include "account/screens/account_screens.h"
#include "account/screens/status_menu.h"
#include "account/session/teacher_mode.h"
#include "app/scene_table.h"
#include "app/settings.h"
#include "app/standalone.h"
#include "engine/application.h"
#include "family/app/family_scenes.h"
#include "foundation/scenes/scene_context_loader.h"
#include "foundation/storage/stored_fields.h"
#include "game/app/android_low_profile.h"
#include "game/app/app_context_scriptable_installer.h"
#include "game/menus/about_menu.h"
#include "game/menus/levels/chapter_menu.h"
#include "game/scene_names.h"
#include "hosts/account/account_host.h"
#include "hosts/family/family_host.h"
#include "hosts/standalone/standalone_host.h"

namespace Glimmerax::App {

using namespace Engine;
using namespace Algebra;
using Yarv::Persistence::ReadField;

namespace {

void BindMenuSettings(Container& services, const Json& settings)
{
    const auto about = std::make_shared<AboutMenu::Settings>();
    ReadField(settings, "webSiteUrl", about->webSiteUrl);
    services.BindInstance(about);

    const auto map = std::make_shared<ChapterMenu::Settings>();
    ReadField(settings, "reservedNicknames", map->reservedNicknames);
    services.BindInstance(map);
}

/// The account host's switches of the screen reader, each off unless the settings say otherwise.
Glimmerax::Accessibility::AccessibilitySettings AccessibilityOf(const Json& settings)
{
    Glimmerax::Accessibility::AccessibilitySettings accessibility;
    const auto found = settings.find("accessibility");
    if (found == settings.end())
        return accessibility;
    // A plain "accessibility": true is refused here rather than read as if every switch were set.
    if (!found->is_object())
        throw FormatException{"accessibility needs an object of switches"};
    ReadField(*found, "useStub", accessibility.useStub);
    ReadField(*found, "isEnabled", accessibility.isEnabled);
    ReadField(*found, "isReaderEnabled", accessibility.isReaderEnabled);
    ReadField(*found, "isTouchBlockerEnabled", accessibility.isTouchBlockerEnabled);
    ReadField(*found, "saveEnabledState", accessibility.saveEnabledState);
    return accessibility;
}

void BindAccountScreenSettings(Container& services, const Json& settings)
{
    const auto legalPages = std::make_shared<Account::Login::Screens::LegalPages>();
    ReadField(settings, "privacyPolicyUrl", legalPages->privacyPolicyUrl);
    ReadField(settings, "termsAndConditionsUrl", legalPages->termsAndConditionsUrl);
    services.BindInstance(legalPages);

    // A hold that is over at once would let a tap wipe a pupil's progress.
    const auto statusMenu = std::make_shared<Account::StatusMenu::Views::StatusMenuSettings>();
    ReadField(settings, "resetHoldSeconds", statusMenu->resetProgressionHoldSeconds);
    // Written as a negation so that NaN fails too: 0 and -1 are refused, 0.5 passes.
    if (!(statusMenu->resetProgressionHoldSeconds > 0))
        throw ArgumentException{"resetHoldSeconds needs a number of seconds above 0"};
    services.BindInstance(statusMenu);
}

} // namespace

// Settles the entry scene, binds the settings, then starts. A host overrides the scene that the
// caller asked for, but an unknown name is refused all the same.
void StartProgram(const std::string& scene, ServiceSettings serviceSettings, CommandLine::Host host,
                  const std::string& loginMode)
{
    DefineScenes(Scenes());
    // Needs the definitions from the line before; an empty name means that no scene was asked for.
    if (!scene.empty() && !Scenes().IsDefined(scene))
        throw ArgumentException{"There is no scene named " + scene};
    const bool family = host == CommandLine::Host::Family;
    const bool account = host == CommandLine::Host::Account;
    std::string entry = scene;
    if (family)
        entry = Family::SceneNames::Intro;
    if (account) {
        entry = Account::SceneNames::LoginAccess;
        // Comes after the check above, so it does not widen the names that the check accepts.
        Hosts::DefineAccountPlaceholders(Scenes());
    }

    Container& services = Application::Services();
    SceneContexts::SceneContextLoader::Install(services);
    const Json settings = ReadSettings();
    BindMenuSettings(services, settings);
    if (family) {
        auto familyHost = std::make_shared<Hosts::FamilyHostSettings>();
        ReadField(settings, "familyTestersTools", familyHost->testersTools);
        ReadField(settings, "familyAppsInstalledOnDesktop", familyHost->appsInstalledOnDesktop);
        ReadField(settings, "familyTestAnalyticsKey", familyHost->testSettings->analyticsTestAPIKey);
        // The field holds text, so the JSON is written out again: a list [1, 2] becomes "[1,2]".
        // Without the setting the field is left alone.
        if (const auto logins = settings.find("familyTestSharedLogins"); logins != settings.end())
            familyHost->testSettings->sharedLoginJsonUsersList = logins->dump();
        // Has to be read before the move below, which leaves familyHost empty, and before the
        // installer gets the entry.
        if (familyHost->testersTools)
            entry = Family::SceneNames::TestConfiguration;
        services.BindInstance(std::move(familyHost));
    }
    if (account) {
        std::string cloudStorage;
        ReadField(settings, "accountCloudStorage", cloudStorage);
        services.BindInstance(std::make_shared<Hosts::AccountHostSettings>(
            Hosts::AccountHostSettings{.loginMode = Hosts::AccountLoginMode(loginMode, serviceSettings),
                                       .cloudStorage = Hosts::AccountCloudStorage(cloudStorage),
                                       .accessibility = AccessibilityOf(settings)}));
        const auto teacherMode = std::make_shared<Account::TeacherModeSettings>();
        ReadField(settings, "teacherCodes", teacherMode->codes);
        services.BindInstance(teacherMode);
        const auto teacherWeb = std::make_shared<Account::TeacherWebSettings>();
        ReadField(settings, "teacherWeb", *teacherWeb);
        services.BindInstance(teacherWeb);
        BindAccountScreenSettings(services, settings);
    }
    // Moved only now, because AccountLoginMode above still reads these settings.
    services.BindInstance(std::make_shared<ServiceSettings>(std::move(serviceSettings)));
    // Both selections go in whatever the host is; what differs is the entry and the settings bound
    // above.
    AppContextScriptableInstaller installer{
        .serviceLayerSelections = {Hosts::FamilySelection(), Hosts::AccountSelection()},
        .settings = {.persistOnUnloadedScenes = {{Algebra::SceneNames::Options}}},
        .hosts = Hosts::ProgramHosts()};
    installer.InstallBindings(services, entry);
    services.Initialize();

    // The pointer is null where there is no Android bridge, and the component is then left out.
    if (IAndroidBridge* android = Device().Android())
        Scenes().Persistent().CreateObject("AndroidLowProfile").AddComponent<AndroidLowProfile>(*android);
    // A host's entry was chosen above and is loaded through the context loader, with no
    // relationship to another scene. StartStandalone gets the scene as it was asked for, which may
    // be empty.
    if (family || account)
        services.Resolve<SceneContexts::ISceneContextLoader>().LoadSceneAsync(
            entry, LoadSceneMode::Single, SceneContexts::SceneContextRelationship::None);
    else
        StartStandalone(scene);
}

} // namespace Glimmerax::App
