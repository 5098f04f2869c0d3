/*
 * Decides what a tap on one of the maker's apps does: run a callback, switch to the installed app
 * by link, or open its store page once the parents gate is passed. Whether an app is installed
 * comes from the package check on Android, and elsewhere from the product's own list and then the
 * desktop's handler files. The link gathers its query from the caller, the running app, the login
 * and the current profile, with the caller's pairs taking precedence. The testers' flag is shared
 * by the whole process and read anew for each link.
 */
#include "family/apps/app_switch.h"

#include "engine/application.h"
#include "engine/device.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "family/app/family_manager.h"
#include "foundation/platform/app_installed_checker.h"
#include "foundation/text/plain_text.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ranges>

namespace Family {

using namespace Engine;
using Glimmerax::PlainText::IsBlank;

namespace {

bool QaActive = false;

bool HasKey(const QueryParameters& parameters, const std::string& key)
{
    return std::ranges::any_of(parameters, [&](const auto& pair) { return pair.first == key; });
}

// An existing key wins, whatever its value, and a missing value adds nothing. A value that is
// present but empty is still added, and goes on the link as "key=".
void AddUnlessPresent(QueryParameters& parameters, const std::string& key, std::optional<std::string> value)
{
    if (value && !HasKey(parameters, key))
        parameters.emplace_back(key, std::move(*value));
}

void LogEvent(const BrimloFamilyManager& manager, const std::string& name, const AppItem& item)
{
    if (manager.Analytics)
        manager.Analytics->LogEvent(name, {{"app", item.DeepLink()}});
}

/// The folders that hold the desktop's lists of default applications, most personal first.
std::vector<std::filesystem::path> MimeListFolders()
{
    // An unset variable and an empty one are treated alike: both fall back to a folder under HOME,
    // and without HOME that entry is left out.
    std::vector<std::filesystem::path> folders;
    const auto fromVariable = [&](const char* name, const char* fallback, const char* below) {
        const char* value = std::getenv(name);
        std::string text = value && *value ? value : "";
        if (text.empty() && fallback) {
            const char* home = std::getenv("HOME");
            if (!home || !*home)
                return;
            text = std::string{home} + fallback;
        }
        // The variables may hold several folders, and empty pieces are skipped: "/a::/b" with
        // "applications" below gives "/a/applications" and "/b/applications".
        for (const auto part : std::views::split(text, ':'))
            if (!std::ranges::empty(part))
                folders.push_back(std::filesystem::path{std::string{part.begin(), part.end()}} / below);
    };
    fromVariable("XDG_CONFIG_HOME", "/.config", "");
    fromVariable("XDG_DATA_HOME", "/.local/share", "applications");
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    if (dataDirs && *dataDirs)
        fromVariable("XDG_DATA_DIRS", nullptr, "applications");
    else
        folders.insert(folders.end(), {"/usr/local/share/applications", "/usr/share/applications"});
    return folders;
}

// The "=" in the prefix keeps a scheme from matching a longer one that begins with it. A line
// counts only if something other than separators follows, so "x-scheme-handler/abc=;" names no
// handler. A file that cannot be opened yields no lines and so gives false.
bool ListNames(const std::filesystem::path& file, const std::string& mimeType)
{
    std::ifstream stream{file};
    for (std::string line; std::getline(stream, line);) {
        if (!line.starts_with(mimeType + "="))
            continue;
        const auto handlers = line.substr(mimeType.size() + 1);
        if (handlers.find_first_not_of("; \t\r") != std::string::npos)
            return true;
    }
    return false;
}

} // namespace

namespace BrimloFamilyManagerAppSwitchExtension {

void OpenApp(BrimloFamilyManager& manager, const AppItem& item, const std::function<void()>& onThisAppButtonClicked,
             bool /*useParentGate*/, std::optional<QueryParameters> additionalQueryParams)
{
    // Tested before the installed check, so that the running app is never sent a link to itself
    // from here. A missing callback still ends the call.
    if (item.CurrentPlatformUri().starts_with(Application::Identifier())) {
        if (onThisAppButtonClicked)
            onThisAppButtonClicked();
        return;
    }
    if (AppsOnDevice::IsAppInstalled(item.AppInstalledComparisonString())) {
        LogEvent(manager, "AppsHub Open Installed App", item);
        TaskSwitchToApp(manager, item.DeepLink(), item.path, std::move(additionalQueryParams));
        return;
    }
    // The item is copied into the callback, which may run after this call has returned; the
    // manager is held by reference and must outlive the gate. The additional query pairs are not
    // carried to the store page.
    manager.GoTroughParentGate([&manager, item] { OnParentGateVerified(manager, item); }, nullptr);
}

std::string SwitchLink(const BrimloFamilyManager& manager, std::string url, const std::string& path,
                       QueryParameters parameters)
{
    AddUnlessPresent(parameters, "referrerApp", Application::Identifier());
    // The user is added only while someone is logged in, and the profile only when one is current.
    const auto& controller = manager.LoginAccessController;
    if (controller && controller->Implementation() && controller->LoggedIn())
        AddUnlessPresent(parameters, "userId", controller->CurrentUserID());
    if (manager.ProfileManager)
        if (const auto profile = manager.ProfileManager->Current())
            AddUnlessPresent(parameters, "referrerProfile", profile->Id());
    // At least `referrerApp` is in the list by now, so the query is never a bare "?" and the
    // testers' flag can always start with "&".
    std::string query = "?";
    for (const auto& [key, value] : parameters) {
        if (query.size() > 1)
            query += '&';
        query += key;
        query += '=';
        query += value;
    }
    if (QaOverlayState::Active())
        query += "&QA=true";
    if (!IsBlank(path) && url.ends_with("://")) {
        url += path;
        if (!url.ends_with('/'))
            url += '/';
    }
    return url + query;
}

void TaskSwitchToApp(BrimloFamilyManager& manager, const std::string& url, const std::string& path,
                     std::optional<QueryParameters> additionalQueryParams)
{
    const auto link = SwitchLink(manager, url, path, additionalQueryParams.value_or(QueryParameters{}));
    // Logs the address without the query, which keeps the user and profile ids added by
    // `SwitchLink` out of this line.
    Log::Info("Switching to the app at " + url);
    Device().OpenUrl(link);
}

void OnParentGateVerified(BrimloFamilyManager& manager, const AppItem& item)
{
    LogEvent(manager, "AppsHub See Uninstalled App", item);
    OpenStorePage(item);
}

std::optional<std::string> StorePageLink(const AppItem& item)
{
    const auto* manager = BrimloFamilyManager::Instance;
    // Each pointer on the way to the store address may be null, and each such case gives the same
    // result as an empty address.
    if (!manager || !manager->Settings || !manager->Settings->backendSettings)
        return std::nullopt;
    const auto& store = manager->Settings->backendSettings->storeEndPoint;
    if (store.empty())
        return std::nullopt;
    return store + "/store/apps/details?id=" + item.CurrentPlatformUri();
}

void OpenStorePage(const AppItem& item)
{
    const auto link = StorePageLink(item);
    if (!link) {
        Log::Warning("No store address is set, so the store page of " + item.CurrentPlatformUri() +
                     " cannot be opened");
        return;
    }
    Device().OpenUrl(*link);
}

} // namespace BrimloFamilyManagerAppSwitchExtension

namespace AppsOnDevice {

bool HasSchemeHandler(const std::string& scheme)
{
    // A blank scheme is turned away before any file is read. Otherwise the files are read again on
    // each call, up to the first match.
    if (IsBlank(scheme))
        return false;
    const auto mimeType = "x-scheme-handler/" + scheme;
    for (const auto& folder : MimeListFolders())
        for (const char* name : {"mimeapps.list", "defaults.list", "mimeinfo.cache"})
            if (ListNames(folder / name, mimeType))
                return true;
    return false;
}

bool IsAppInstalled(const std::string& comparison)
{
    if (Device().Android())
        return Yarv::AppsInstalled::AppInstalledChecker::IsAppInstalled(comparison);
    // The product's list is asked first, so a scheme named there counts as installed even when the
    // desktop has no handler for it.
    if (const auto* manager = BrimloFamilyManager::Instance; manager && manager->Settings) {
        const auto& named = manager->Settings->appsInstalledOnDesktop;
        if (std::ranges::count(named, comparison) > 0)
            return true;
    }
    return HasSchemeHandler(comparison);
}

bool IsOnThisDevice(const AppItem& item)
{
    // The same prefix test as in `OpenApp`, so both agree on which item is the running app.
    return item.CurrentPlatformUri().starts_with(Application::Identifier()) ||
           IsAppInstalled(item.AppInstalledComparisonString());
}

} // namespace AppsOnDevice

namespace QaOverlayState {

bool Active()
{
    return QaActive;
}

void SetActive(bool active)
{
    QaActive = active;
}

} // namespace QaOverlayState

} // namespace Family
