#pragma once

#include "engine/event.h"
#include "engine/ui/controls.h"
#include "family/apps/launchpad_app_item.h"

#include <memory>
#include <vector>

namespace Family {

/// One of the maker's apps in the settings page's overlay: its icon and name, whether it is on this device or else
/// the ages it is for, and the icon of what a press does, launch it or lead to its store page.
class GameItem {
public:
    static constexpr const char* LaunchIcon = "Images/Family/Apps/LaunchIcon";
    static constexpr const char* RedirectIcon = "Images/Family/Apps/RedirectIcon";
    /// The family text that marks an app as on this device.
    static constexpr const char* InstalledTextKey = "settings_app_installed";

    /// Fills the row, and relabels it whenever the family's language changes, for as long as it lives.
    GameItem(Engine::ListRow row, LaunchpadAppItem appData);

    void RefreshText();
    bool IsDownloaded() const { return m_isDownloaded; }
    const LaunchpadAppItem& AppData() const { return m_appData; }

private:
    Engine::ListRow m_row;
    LaunchpadAppItem m_appData;
    bool m_isDownloaded = false;
    Engine::Subscription m_localeChanged;
    Engine::Subscription m_click;
};

/// The overlay of the maker's apps over the settings page. It stays on the screen; showing it brings it in front of
/// the page, closing it sends it behind.
class ShowAllGamesViewController {
public:
    static constexpr int FrontOrder = 2;
    static constexpr int BackOrder = -2;

    /// `overlay` has an "order" that places it; `games` takes a row for each app, in the list's order, once the rows
    /// are made.
    ShowAllGamesViewController(Engine::Control overlay, Engine::List games, std::vector<LaunchpadAppItem> apps);

    /// Gives each app its row, once. The overlay is hidden as the page opens, so the page makes them after its first
    /// frame; showing the overlay makes them if they are not made yet.
    void MakeRows();
    void ShowView();
    void CloseView();
    bool Shown() const { return m_overlay.GetNumber("order") > 0; }
    const std::vector<std::unique_ptr<GameItem>>& Items() const { return m_items; }

private:
    Engine::Control m_overlay;
    Engine::List m_games;
    /// The apps whose rows are still to be made.
    std::vector<LaunchpadAppItem> m_apps;
    std::vector<std::unique_ptr<GameItem>> m_items;
};

} // namespace Family
