#pragma once

#include "engine/scenes/scene.h"
#include "engine/ui/controls.h"
#include "family/app/test_settings.h"

namespace Family {

/// The testers' start screen: it puts the test settings back to their reset values, lets the tester pick a fresh
/// start, test analytics, the backend and the profiles' sync mode, and then starts the family host with them. Three
/// more buttons start it the same way and then open a screen that no menu leads to: the apps hub, the video, or the
/// colour-and-shape gate over this screen. Each comes back here when it is done.
class TestConfigurationView : public Engine::Component {
public:
    static constexpr std::string_view Screen = "Screens/Family/TestConfiguration";
    static constexpr Engine::ScreenPart<Engine::Toggle> FreshStartPart{"freshStart"};
    static constexpr Engine::ScreenPart<Engine::Toggle> TestAnalyticsPart{"testAnalytics"};
    static constexpr Engine::ScreenPart<Engine::Button> EnvironmentPart{"environment"};
    static constexpr Engine::ScreenPart<Engine::Button> SyncModePart{"syncMode"};
    static constexpr Engine::ScreenPart<Engine::Button> StartPart{"start"};
    static constexpr Engine::ScreenPart<Engine::Button> AppsHubPart{"openAppsHub"};
    static constexpr Engine::ScreenPart<Engine::Button> VideoPart{"openVideo"};
    static constexpr Engine::ScreenPart<Engine::Button> ParentGatePart{"openParentGate"};
    static Engine::ScreenContract Contract()
    {
        return {Screen,
                {FreshStartPart, TestAnalyticsPart, EnvironmentPart, SyncModePart, StartPart, AppsHubPart, VideoPart,
                 ParentGatePart}};
    }

    TestConfigurationView(const Engine::ControlScreen& screen, std::shared_ptr<TestSettings> settings);

private:
    void Start() override;
    void ShowChoices() const;
    void StartHost(TestSettings::Screen screen) const;
    /// Over this screen, once the host that it started has come back here.
    Engine::Task<> TryParentGate();

    std::shared_ptr<TestSettings> m_settings;
    Engine::Button m_environment;
    Engine::Button m_syncMode;
    std::vector<Engine::Subscription> m_listeners;
    TestSettings::Screen m_returningFrom = TestSettings::Screen::None;
    std::optional<Engine::Task<>> m_gate;
};

/// The testers' start scene, over the settings that the family host then starts with.
Engine::SceneDefinition TestConfigurationDefinition(std::function<std::shared_ptr<TestSettings>()> settings);

} // namespace Family
