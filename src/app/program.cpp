#include "app/program.h"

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

} // namespace

void StartProgram(const std::string& scene, ServiceSettings serviceSettings, CommandLine::Host host)
{
    DefineScenes(Scenes());
    if (!scene.empty() && !Scenes().IsDefined(scene))
        throw ArgumentException{"There is no scene named " + scene};
    const bool family = host == CommandLine::Host::Family;

    Container& services = Application::Services();
    SceneContexts::SceneContextLoader::Install(services);
    BindMenuSettings(services, ReadSettings());
    services.BindInstance(std::make_shared<ServiceSettings>(std::move(serviceSettings)));
    AppContextScriptableInstaller installer{.serviceLayerSelections = {Hosts::FamilySelection()},
                                            .settings = {.persistOnUnloadedScenes = {{Algebra::SceneNames::Options}}},
                                            .hosts = Hosts::ProgramHosts()};
    installer.InstallBindings(services, family ? Family::SceneNames::Intro : scene);
    services.Initialize();

    if (IAndroidBridge* android = Device().Android())
        Scenes().Persistent().CreateObject("AndroidLowProfile").AddComponent<AndroidLowProfile>(*android);
    if (family)
        services.Resolve<SceneContexts::ISceneContextLoader>().LoadSceneAsync(
            Family::SceneNames::Intro, LoadSceneMode::Single, SceneContexts::SceneContextRelationship::None);
    else
        StartStandalone(scene);
}

} // namespace Glimmerax::App
