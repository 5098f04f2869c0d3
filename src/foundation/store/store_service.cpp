/*
 * Opens an application's store page by building a link in the scheme of a store app and passing it
 * to the device, or on Android to an intent. The rate and buy dialogs choose the link by platform,
 * and on Android by the store of the build as well; a platform without a branch does nothing.
 * Links that need a host from the settings are skipped with a warning when it is empty.
 */
#include "foundation/store/store_service.h"

#include "engine/application.h"
#include "engine/log.h"
#include "foundation/platform/android.h"
#include "foundation/platform/app_info_utility.h"
#include "foundation/store/android_store.h"

namespace com::glimmerax::store {

using namespace Glimmerax::Engine;

namespace {

// Logs as well as tests, so it should be asked only when a page is about to be opened.
bool IsSet(const std::string& host)
{
    if (host.empty())
        Log::Warning("The store's page is not opened, since no host is set for it");
    return !host.empty();
}

// Returns the exception so that the `throw` stands in the callers, which then need no return
// value.
InvalidOperationException NotMeaningful()
{
    return InvalidOperationException{"Operation not meaningful on " + OSes::GetOperatingSystemVersion()};
}

} // namespace

bool StoreService::IsOnStore(const IApp& app) const
{
    switch (Application::Platform()) {
    case RuntimePlatform::IPhonePlayer: return !app.GetAppIdIOS().empty();
    case RuntimePlatform::Android: return !app.GetAppIdAndroid().empty();
    case RuntimePlatform::OSXPlayer: return !app.GetAppIdOSX().empty();
    // Every other platform counts as not on a store, even when the application has a WinRT id.
    default: return false;
    }
}

void StoreService::OpenRateDialog(const IApp& app) const
{
    // Only iOS has a link of its own for rating; elsewhere rating and buying open the same page.
    if (Application::Platform() == RuntimePlatform::IPhonePlayer)
        OpenPageIOS(app.GetAppIdIOS());
    else
        OpenBuyAppDialog(app);
}

void StoreService::OpenBuyAppDialog(const IApp& app) const
{
    // `IsSet` comes last in the second condition, so that its warning appears only on macOS.
    if (Application::Platform() == RuntimePlatform::Android)
        OpenRateDialogAndroid(app.GetAppIdAndroid());
    else if (Application::Platform() == RuntimePlatform::OSXPlayer && IsSet(m_settings.appStoreHost))
        OpenURL("macappstore://" + m_settings.appStoreHost + "/app/id" + app.GetAppIdOSX());
}

void StoreService::OpenAppstoreSiteIOS(const std::string& appId) const
{
    Log::Warning(OSes::GetOperatingSystemVersion());
    OpenPageIOS(appId);
}

void StoreService::OpenRateDialogMetro(const std::string& packageFamilyName)
{
    OpenURL("ms-windows-store:REVIEW?PFN=" + packageFamilyName);
}

void StoreService::OpenURL(const std::string& url)
{
    Log::Info("opening " + url);
    Device().OpenUrl(url);
}

void StoreService::OpenPageIOS(const std::string& appId) const
{
    // With the id 123 and the token abc the link ends in "/app/id123?at=abc".
    if (IsSet(m_settings.appStoreHost))
        OpenURL("itms-apps://" + m_settings.appStoreHost + "/app/id" + appId + "?at=" + m_settings.campaignToken);
}

void StoreService::OpenRateDialogAndroid(const std::string& appName) const
{
    // An override that names no store throws here, and that reaches the caller, since only the
    // start of the activity is guarded.
    switch (ResourceBasedAndroidStoreService::GetAndroidStore()) {
    case AndroidStore::GooglePlay: AndroidStartActionViewActivity("market://details?id=" + appName); break;
    case AndroidStore::AndroidPit: AndroidStartActionViewActivity("appcenter://package/" + appName); break;
    case AndroidStore::Amazon:
        if (const std::string& host = m_settings.amazonHost; IsSet(host)) {
            const std::string scheme = host.find("://") == std::string::npos ? "https://" : "";
            AndroidStartActionViewActivity(scheme + host + "/gp/mas/dl/android?p=" + appName);
        }
        break;
    }
}

void StoreService::AndroidStartActionViewActivity(const std::string& uri)
{
    // Without an Android bridge there is no activity to start, and the call does nothing.
    IAndroidBridge* android = Device().Android();
    if (!android)
        return;
    // Does what Java writes as `startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(uri)))`.
    // Android refuses this when no installed app handles the link, for instance when the store app
    // is absent. An exception is logged and goes no further, so the caller does not learn of it.
    try {
        const auto parsed = Glimmerax::Android::CallForObject(android->FindClass("android.net.Uri"), "parse", {uri});
        const auto intent = android->NewObject("android.content.Intent", {"android.intent.action.VIEW", parsed});
        android->CurrentActivity()->Call("startActivity", {intent});
    } catch (const std::exception& error) {
        Log::Error("Exception occurred while attempting to start the activity");
        Log::Exception(error);
    }
}

std::string OSes::GetOperatingSystemVersion()
{
    return Glimmerax::Analytics::AppInfoUtility::GetOperatingSystem();
}

std::string OSes::GetIOSVersionAsString()
{
    throw NotMeaningful();
}

int OSes::CompareIOSVersionTo(const std::string&)
{
    throw NotMeaningful();
}

} // namespace com::glimmerax::store
