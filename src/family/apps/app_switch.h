#pragma once

#include "family/screens/small_utilities.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Family {

class BrimloFamilyManager;

/// Query pairs in the order in which they go on the link.
using QueryParameters = std::vector<std::pair<std::string, std::string>>;

/// How the maker's apps hand the family over to each other: another app opens by its link with who sent it, the
/// signed-in user and the current child, and an app that is missing leads to its store page behind the parents gate.
namespace BrimloFamilyManagerAppSwitchExtension {

/// This app runs the callback; an installed app is switched to; any other goes through the parents gate to its store
/// page, whatever `useParentGate` says.
void OpenApp(BrimloFamilyManager& manager, const AppItem& item, const std::function<void()>& onThisAppButtonClicked,
             bool useParentGate, std::optional<QueryParameters> additionalQueryParams = {});
/// Opens the link that `SwitchLink` makes.
void TaskSwitchToApp(BrimloFamilyManager& manager, const std::string& url, const std::string& path,
                     std::optional<QueryParameters> additionalQueryParams = {});
/// The caller's pairs, then the referring app, the user and the profile where the caller gave none, and the testers'
/// flag while their overlay is on. Keys and values go on as they are.
std::string SwitchLink(const BrimloFamilyManager& manager, std::string url, const std::string& path,
                       QueryParameters parameters);
void OnParentGateVerified(BrimloFamilyManager& manager, const AppItem& item);
/// The store's page of the app, at the address that the backend settings give; without one, only a warning.
void OpenStorePage(const AppItem& item);
/// The store page's address, or nothing without a store address.
std::optional<std::string> StorePageLink(const AppItem& item);

} // namespace BrimloFamilyManagerAppSwitchExtension

/// Whether another of the maker's apps is on this device: on Android its package, on a desktop a handler of its link's
/// scheme or the product's list of such schemes.
namespace AppsOnDevice {

/// `comparison` is an app's `AppInstalledComparisonString()`.
bool IsAppInstalled(const std::string& comparison);
/// The running app, or another that is installed.
bool IsOnThisDevice(const AppItem& item);
/// Whether the desktop's list of default applications names a handler of links with this scheme.
bool HasSchemeHandler(const std::string& scheme);

} // namespace AppsOnDevice

/// Whether the testers' overlay is on; while it is, links to the other apps ask them for theirs.
namespace QaOverlayState {
bool Active();
void SetActive(bool active);
} // namespace QaOverlayState

} // namespace Family
