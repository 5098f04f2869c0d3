#pragma once

#include "engine/scenes/scene.h"
#include "engine/ui/controls.h"
#include "family/launchpad/app_reel.h"
#include "family/launchpad/learn_more_drawer.h"

#include <map>
#include <optional>
#include <vector>

namespace Family::Launchpad {

/// The screenshots of one app in its learn-more drawer, each fetched from the content network and shown once it has
/// come; one that cannot be had stays hidden.
class LaunchpadScreenshots {
public:
    explicit LaunchpadScreenshots(Engine::List parent) : m_parent(std::move(parent)) {}

    void Clear();
    void SpawnScreenshots(const std::vector<std::string>& ids);
    int Count() const { return static_cast<int>(m_rows.size()); }
    const Engine::List& Parent() const { return m_parent; }

private:
    Engine::Task<> LoadImageFromWeb(std::string id, Engine::ListRow row, Engine::CancellationToken cancellation);

    Engine::List m_parent;
    std::vector<Engine::ListRow> m_rows;
    Engine::CancellationTokenSource m_loading;
    std::vector<Engine::Task<>> m_downloads;
};

/// The launchpad of the maker's apps for the current child: the endless reel with the running app first, play for an
/// installed app and download for a missing one, a learn-more drawer, the profile button and the settings.
class LaunchpadViewController : public Engine::Component {
public:
    static constexpr std::string_view Screen = "Screens/Family/Launchpad";
    static constexpr Engine::ScreenPart<Engine::Control> HomePart{"home"};
    static constexpr Engine::ScreenPart<Engine::Control> ReelPart{"reel"};
    static constexpr Engine::ScreenPart<Engine::List> ElementsPart{"elements"};
    static constexpr Engine::ScreenPart<Engine::Control> ButtonGroupPart{"launchButtons"};
    static constexpr Engine::ScreenPart<Engine::Button> PlayPart{"play"};
    static constexpr Engine::ScreenPart<Engine::Button> DownloadPart{"download"};
    static constexpr Engine::ScreenPart<Engine::Control> HomeButtonsPart{"homeButtons"};
    static constexpr Engine::ScreenPart<Engine::Button> ProfilePart{"profile"};
    static constexpr Engine::ScreenPart<Engine::Button> SettingsPart{"settings"};
    static constexpr Engine::ScreenPart<Engine::Control> DrawerScrollPart{"drawerScroll"};
    static constexpr Engine::ScreenPart<Engine::Control> LearnMoreMenuPart{"learnMoreMenu"};
    static constexpr Engine::ScreenPart<Engine::Control> LearnMoreButtonsPart{"learnMoreButtons"};
    static constexpr Engine::ScreenPart<Engine::Button> CloseLearnMorePart{"closeLearnMore"};
    static constexpr Engine::ScreenPart<Engine::Button> DrawerPlayPart{"drawerPlay"};
    static constexpr Engine::ScreenPart<Engine::Button> DrawerDownloadPart{"drawerDownload"};
    static constexpr Engine::ScreenPart<Engine::Image> AppIconPart{"appIcon"};
    static constexpr Engine::ScreenPart<Engine::Text> TitlePart{"title"};
    static constexpr Engine::ScreenPart<Engine::Text> AgePart{"age"};
    static constexpr Engine::ScreenPart<Engine::Text> BodyPart{"body"};
    static constexpr Engine::ScreenPart<Engine::Control> QuotePart{"quote"};
    static constexpr Engine::ScreenPart<Engine::Text> QuoteAuthorPart{"quoteAuthor"};
    static constexpr Engine::ScreenPart<Engine::Text> QuoteBodyPart{"quoteBody"};
    static constexpr Engine::ScreenPart<Engine::List> ScreenshotsPart{"screenshots"};
    static Engine::ScreenContract Contract();

    explicit LaunchpadViewController(const Engine::ControlScreen& screen);

    /// Switches to the app with that platform identifier, or to its store page; the running app starts the game.
    void Play(const std::string& bundleId);
    void Download(const std::string& bundleId) { Play(bundleId); }
    void OnThisAppButtonClicked();
    void OnPlayButtonClicked();
    void OnDownloadButtonClicked();
    void OnProfileButtonClicked();
    void OnGoToSettings();
    void OnLearnMoreClicked(const std::string& bundleId);
    void OnCloseLearnMore();

    const LaunchpadAppReel& Reel() const { return m_reel; }
    LaunchpadAppReel& Reel() { return m_reel; }
    const LearnMoreDrawer& Drawer() const { return m_drawer; }
    const LaunchpadScreenshots& Screenshots() const { return m_screenshots; }
    const std::string& ClosestAppBundleId() const { return m_closestAppBundleId; }
    /// Raised when the profile button is pressed.
    const Engine::Event<>& OnProfileSelected() const { return m_profileSelected; }

private:
    void Update() override;
    void OnDestroy() override;
    void Drag();
    void UpdateButtons();
    void AddElementRows();
    void ShowElements();
    void ShowDrawer();
    void SetAppInfo(const LaunchpadAppItem& app, bool installed);

    Engine::Control m_root;
    Engine::Control m_home;
    Engine::Control m_reelItem;
    Engine::List m_elements;
    Engine::Control m_launchButtons;
    Engine::Button m_play;
    Engine::Button m_download;
    Engine::Control m_homeButtons;
    Engine::Control m_drawerScroll;
    Engine::Control m_learnMoreMenu;
    Engine::Control m_learnMoreButtons;
    Engine::Button m_drawerPlay;
    Engine::Button m_drawerDownload;
    Engine::Image m_appIcon;
    Engine::Text m_title;
    Engine::Text m_age;
    Engine::Text m_body;
    Engine::Control m_quote;
    Engine::Text m_quoteAuthor;
    Engine::Text m_quoteBody;
    LaunchpadScreenshots m_screenshots;
    std::vector<LaunchpadAppItem> m_appItems;
    LaunchpadAppReel m_reel;
    LearnMoreDrawer m_drawer;
    /// One app's place on the screen, made for every app when the launchpad opens and kept while it is open, so that
    /// its pictures are painted once, in the background, before the reel first brings the app in. It is hidden
    /// unless it shows one of the reel's live elements.
    struct ElementRow {
        std::size_t app;
        /// The reel position of the element that it shows, while it shows one.
        std::optional<int> position;
        Engine::ListRow row;
        Engine::Subscription learnMore;
    };
    std::vector<ElementRow> m_elementRows;
    std::vector<Engine::Subscription> m_listeners;
    Engine::Event<> m_profileSelected;
    std::string m_closestAppBundleId;
    std::optional<Engine::Task<>> m_sheet;
    bool m_dragging = false;
    float m_lastScroll = 0;
};

Engine::SceneDefinition LaunchpadDefinition();

} // namespace Family::Launchpad
