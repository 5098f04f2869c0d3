/*
 * Fills the overlay of apps and moves it in front of the settings page or behind it. The
 * controller keeps the app data until rows are wanted, then hands each entry to a GameItem, which
 * from then on holds the row, the press and the language subscription. Visibility is nothing but
 * the overlay's order number, so closing keeps the rows made so far.
 */
#include "family/screens/show_all_games.h"

#include "family/app/family_manager.h"
#include "family/apps/app_switch.h"
#include "family/localisation/localization_provider.h"
#include "family/screens/family_texts.h"

#include <utility>

namespace Family {

using namespace Engine;

// The app's presence is worked out from the member, as the parameter has been moved from by then;
// this needs m_appData declared before m_isDownloaded. It is asked once, so relabelling reuses the
// answer.
GameItem::GameItem(ListRow row, LaunchpadAppItem appData)
    : m_row(std::move(row)), m_appData(std::move(appData)), m_isDownloaded(AppsOnDevice::IsOnThisDevice(m_appData))
{
    m_row.Set("icon", m_appData.appIcon);
    m_row.Set("buttonIcon", std::string{m_isDownloaded ? LaunchIcon : RedirectIcon});
    RefreshText();
    auto* manager = BrimloFamilyManager::Instance;
    if (manager && manager->LocalizationProvider)
        m_localeChanged = manager->LocalizationProvider->OnLocaleChanged().Subscribe([this] { RefreshText(); });
    // The manager is looked up again at the press, so a press without one does nothing.
    m_click = m_row.Entry().Find<Button>("button").OnClick([this] {
        if (auto* manager = BrimloFamilyManager::Instance)
            BrimloFamilyManagerAppSwitchExtension::OpenApp(*manager, m_appData, [] {}, true);
    });
}

void GameItem::RefreshText()
{
    m_row.Set("title", m_appData.GetDisplayName());
    m_row.Set("subTitle", m_isDownloaded ? Texts::Localize(InstalledTextKey)
                                         : Texts::Localize("launchpad_menu_age", {m_appData.ageSpan}));
}

ShowAllGamesViewController::ShowAllGamesViewController(Control overlay, List games, std::vector<LaunchpadAppItem> apps)
    : m_overlay(std::move(overlay)), m_games(std::move(games)), m_apps(std::move(apps))
{
    CloseView();
}

void ShowAllGamesViewController::MakeRows()
{
    // Emptying m_apps first makes a second call append nothing. Items are held by pointer because
    // their callbacks capture `this`, which must not move as the vector grows.
    for (auto& app : std::exchange(m_apps, {}))
        m_items.push_back(std::make_unique<GameItem>(m_games.Append({{"icon", std::string{}},
                                                                     {"title", std::string{}},
                                                                     {"subTitle", std::string{}},
                                                                     {"buttonIcon", std::string{}}}),
                                                     std::move(app)));
}

void ShowAllGamesViewController::ShowView()
{
    MakeRows();
    m_overlay.Set("order", static_cast<double>(FrontOrder));
}

void ShowAllGamesViewController::CloseView()
{
    m_overlay.Set("order", static_cast<double>(BackOrder));
}

} // namespace Family
