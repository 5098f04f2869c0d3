#pragma once

#include "engine/scenes/scene.h"
#include "engine/ui/controls.h"
#include "family/apps/launchpad_app_item.h"
#include "family/hub/hub_decoration.h"

namespace Family::Hub {

/// The apps hub: the maker's apps as islands on a carousel that turns like a small planet, this app first. A tap on
/// an island that is not in the middle brings it there; a tap on the one in the middle opens that app, or, for this
/// app, goes back into the game.
class BrimloFamilyAppsHubView : public Engine::Component {
public:
    static constexpr std::string_view Screen = "Screens/Family/AppsHub";
    static constexpr Engine::ScreenPart<Engine::List> CarouselPart{"carousel"};
    static constexpr Engine::ScreenPart<Engine::Button> GoBackPart{"goBack"};
    static constexpr Engine::ScreenPart<Engine::List> StarsPart{"stars"};
    static constexpr Engine::ScreenPart<Engine::List> CloudsPart{"clouds"};
    static Engine::ScreenContract Contract();

    /// The entries' margins on either side, in screen units.
    static constexpr float Margin = 175;
    /// Screen units in a world unit, in which the islands measure their distance from the middle.
    static constexpr float UnitsPerWorldUnit = 100;
    /// The width for which the hub was designed.
    static constexpr float ReferenceWidth = 1024;

    explicit BrimloFamilyAppsHubView(const Engine::ControlScreen& screen);

    /// The items in their configured order; the running app is moved to the front.
    void Initialize(std::vector<LaunchpadAppItem> items);
    static std::vector<LaunchpadAppItem> SortItemsToStartWithCurrentApp(std::vector<LaunchpadAppItem> items);
    void OnLinearCarouselItemClicked(int index);
    void OnCloseAppsHub();
    int ClosestIndex() const;
    const std::vector<LaunchpadAppItem>& Items() const { return m_itemData; }
    const Engine::Event<>& OnClose() const { return m_close; }

private:
    void Start() override;
    void Update() override;

    Engine::Control m_root;
    Engine::List m_carousel;
    Engine::List m_stars;
    Engine::List m_clouds;
    std::vector<LaunchpadAppItem> m_itemData;
    std::vector<Engine::Subscription> m_listeners;
    RadialCarouselItem m_island;
    std::vector<SmallStar> m_starModels;
    std::vector<LinearCloud> m_cloudModels;
    Engine::Event<> m_close;
};

/// Sets the hub up once the screen has turned to landscape, and leaves it when it closes: back into the game, or to the
/// testers' start screen that opened it.
class BrimloFamilyAppsHubController : public Engine::Component {
public:
    explicit BrimloFamilyAppsHubController(BrimloFamilyAppsHubView& view) : m_view(view) {}

private:
    void Start() override;
    Engine::Task<> Initialize();

    BrimloFamilyAppsHubView& m_view;
    Engine::Subscription m_closing;
    std::optional<Engine::Task<>> m_initializing;
};

Engine::SceneDefinition AppsHubDefinition();

} // namespace Family::Hub
