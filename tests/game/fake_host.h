/*
 * Plays the part of the app around the game: it answers with fixed values and keeps what a test
 * wants to inspect or complete. Start binds it into the running session's services and then opens
 * a scene, so a session has to exist first. The binding is by reference, so the host has to
 * outlive the game that it started.
 */
#pragma once

#include "app/scene_table.h"
#include "app/standalone.h"
#include "engine/application.h"
#include "foundation/scenes/scene_context_loader.h"
#include "game/app/app_context_scriptable_installer.h"
#include "game/host/app_context_service_layer.h"

namespace Glimmerax::Algebra {

/// A host that answers as the family host does, and writes down what it is asked.
class FakeHost : public IAppContextServiceLayer {
public:
    /// Starts the game under this host, in the running session.
    void Start(const std::string& scene)
    {
        Engine::Container& services = Engine::Application::Services();
        App::DefineScenes(Engine::Scenes());
        SceneContexts::SceneContextLoader::Install(services);
        AppContextScriptableInstaller installer{.serviceLayer = ServiceLayer::Brimlo};
        // Entered under the same key as serviceLayer above, so that the installer finds this host
        // for the chosen layer.
        installer.hosts.layers[ServiceLayer::Brimlo] = [this](Engine::Container& container) {
            container.BindReference<IAppContextServiceLayer>(*this);
        };
        // The bindings come before Initialize, and the scene starts last, when its services are in
        // place.
        installer.InstallBindings(services);
        services.Initialize();
        App::StartStandalone(scene);
    }

    void GoToParentArea() override { ++parentAreaVisits; }
    // Each request replaces the task source, so rating belongs to the latest one. The task stays
    // open until the test completes it.
    Engine::Task<> RequestRateApp() override { return rating.emplace().GetTask(); }
    bool CanShowRateAppDialog() const override { return true; }
    bool CanShowParentArea() const override { return true; }
    bool CanShowProfileSessionMenu() const override { return false; }
    bool UsesExternalProfile() const override { return true; }
    bool CanShowAppsHub() const override { return true; }
    bool CanShowOptionsMenu() const override { return false; }
    bool CanShowQuitButton() const override { return false; }
    Engine::Subscription SetupLanguage(LanguageHandler action) override { return language.Subscribe(action); }

    int parentAreaVisits = 0;
    std::optional<Engine::TaskSource<>> rating;
    Engine::ReplayValue<std::optional<std::string>> language;
};

} // namespace Glimmerax::Algebra
