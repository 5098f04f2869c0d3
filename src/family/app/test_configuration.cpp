/*
 * Runs the testers' start screen: its controls change one shared settings object, and a start
 * button loads the family host's first scene with it. The scene definition asks for that object
 * when the scene is built and passes it to the view, while the start task holds its own pointer,
 * so the picks outlive the view. The view notes which screen the last start asked for before it
 * resets the settings, since that note decides whether the gate opens over this screen.
 */
#include "family/app/test_configuration.h"

#include "engine/application.h"
#include "engine/log.h"
#include "family/app/family_manager.h"
#include "family/app/family_scenes.h"
#include "family/app/scene_transitioner.h"
#include "family/gates/parent_gate_view.h"
#include "foundation/scenes/scene_context_loader.h"

#include <fmt/format.h>

namespace Family {

using namespace Engine;

namespace {

// Right only while `stub` is the last enumerator and the values run from 0 without gaps; one added
// after it would never be reached by the button. The same holds for `Local` below.
constexpr int EnvironmentCount = static_cast<int>(BackendEnvironment::stub) + 1;
constexpr int SyncModeCount = static_cast<int>(TestSettings::SyncMode::Local) + 1;

const char* NameOf(TestSettings::SyncMode mode)
{
    return mode == TestSettings::SyncMode::Local ? "Local" : "Synchronized";
}

/// The family host's entry, which builds the host with the test settings that now count.
Task<> StartFamilyHost(std::shared_ptr<TestSettings> settings)
{
    // Set before the load, because the picks count only with this flag. The pointer is a by-value
    // parameter, so the coroutine's frame keeps the settings alive by itself.
    settings->TestEnvironment = true;
    co_await Application::Services().Resolve<Glimmerax::SceneContexts::ISceneContextLoader>().LoadSceneAsync(
        SceneNames::Intro, LoadSceneMode::Single, Glimmerax::SceneContexts::SceneContextRelationship::None);
}

// Steps to the next enumerator and wraps at the end: with a count of 2, value 0 gives 1, and value
// 1 gives 2 % 2 = 0.
template <class Enum>
Enum Following(Enum value, int count)
{
    return static_cast<Enum>((static_cast<int>(value) + 1) % count);
}

} // namespace

TestConfigurationView::TestConfigurationView(const ControlScreen& screen, std::shared_ptr<TestSettings> settings)
    : m_settings(std::move(settings)),
      m_environment(screen.Find(EnvironmentPart)),
      m_syncMode(screen.Find(SyncModePart)),
      m_returningFrom(m_settings->screenAfterStart)
{
    // Must follow the initializer list, which has copied `screenAfterStart` by now: the reset sets
    // it to `None`, and `Start` would then never open the gate.
    m_settings->Reset();
    auto& test = *m_settings;
    m_listeners.push_back(screen.Find(FreshStartPart).OnToggled([&test](bool on) { test.freshStart = on; }));
    m_listeners.push_back(screen.Find(TestAnalyticsPart).OnToggled([&test](bool on) { test.useTestAnalytics = on; }));
    m_listeners.push_back(m_environment.OnClick([this] {
        m_settings->backendEnvironment = Following(m_settings->backendEnvironment, EnvironmentCount);
        ShowChoices();
    }));
    m_listeners.push_back(m_syncMode.OnClick([this] {
        m_settings->profileSystemInstallationSyncMode =
            Following(m_settings->profileSystemInstallationSyncMode, SyncModeCount);
        ShowChoices();
    }));
    using enum TestSettings::Screen;
    for (const auto& [part, opened] : {std::pair{StartPart, None}, std::pair{AppsHubPart, AppsHub},
                                       std::pair{VideoPart, Video}, std::pair{ParentGatePart, ParentGate}})
        m_listeners.push_back(screen.Find(part).OnClick([this, opened] { StartHost(opened); }));
    ShowChoices();
}

void TestConfigurationView::Start()
{
    // The manager is checked here because `TryParentGate` dereferences it. The task goes into a
    // member, as `Start` cannot await it.
    if (m_returningFrom == TestSettings::Screen::ParentGate && BrimloFamilyManager::Instance)
        m_gate = TryParentGate();
}

void TestConfigurationView::StartHost(TestSettings::Screen screen) const
{
    m_settings->screenAfterStart = screen;
    Log::Info("The testers' start: " + Family::NameOf(m_settings->backendEnvironment));
    // The lambda holds the settings and not `this`, since the load replaces the scene that the
    // view lives in.
    SceneTransitioner::Start([settings = m_settings](CancellationToken) { return StartFamilyHost(settings); }, 0, true);
}

Task<> TestConfigurationView::TryParentGate()
{
    auto& object = Object().GetScene().CreateObject("ParentGate");
    const auto& screen = object.AddComponent<ControlScreen>(ParentGateView::Screen);
    auto& view = object.AddComponent<ParentGateView>(screen);
    view.invisibleOnStart = true;
    auto& controller = object.AddComponent<ParentGateController>();
    controller.screen = &view;
    // Its close button leaves the screen as the host's screens leave: back here.
    co_await controller.Launch(*BrimloFamilyManager::Instance, std::make_shared<ParentGateScreenLaunchData>(true));
    Log::Info("The grown-up got through the colour-and-shape gate");
    BrimloFamilyManager::Instance->LeaveScreen();
}

void TestConfigurationView::ShowChoices() const
{
    m_environment.SetCaption(fmt::format("Backend: {}", Family::NameOf(m_settings->backendEnvironment)));
    m_syncMode.SetCaption(fmt::format("Profiles: {}", NameOf(m_settings->profileSystemInstallationSyncMode)));
}

SceneDefinition TestConfigurationDefinition(std::function<std::shared_ptr<TestSettings>()> settings)
{
    return {.name = SceneNames::TestConfiguration,
            .build =
                [settings = std::move(settings)](Scene& scene) {
                    auto& object = scene.CreateObject("TestConfiguration");
                    const auto& screen = object.AddComponent<ControlScreen>(TestConfigurationView::Screen);
                    // The supplier runs when the scene is built, not when the definition is made;
                    // an empty supplier is treated like one that returns null.
                    auto chosen = settings ? settings() : nullptr;
                    if (!chosen)
                        throw InvalidOperationException{"The testers' start needs the testers' tools"};
                    object.AddComponent<TestConfigurationView>(screen, std::move(chosen));
                },
            .fadesIn = false};
}

} // namespace Family
