/*
 * Drives the services that touch the device (deep links, launch parameters, the browser, the check
 * for installed apps, sleep and resume, build values and store pages) inside a headless session.
 * Where a test needs Android it points session.device.android at a RecordingAndroid, which writes
 * calls down as text, answers from a table and throws for the method names put in failing. While
 * that pointer is unset the same services take their other path, so several tests run one half
 * before the assignment and the other half after it. Some state is static, such as the build
 * values and the store override, and the tests that change it put it back before they end.
 */
#include "foundation/platform/app_info_utility.h"
#include "foundation/platform/app_installed_checker.h"
#include "foundation/platform/application_event_manager.h"
#include "foundation/platform/browser.h"
#include "foundation/platform/build_env.h"
#include "foundation/platform/deep_link_manager.h"
#include "foundation/store/android_store.h"
#include "foundation/store/store_service.h"
#include "tests/foundation/fixture.h"
#include "tests/support/recording_android.h"

namespace Glimmerax::Testing {
namespace {

using namespace com::brimlo::deeplink;
using namespace com::glimmerax::store;
using namespace ApplicationEvents;
namespace AppInfo = Analytics::AppInfoUtility;

// Keeps what a manager tells it in the order of arrival, so one list shows the launch link, later
// links and the disposal together.
struct Listener : IDeepLinkListener {
    Task<> OnLaunchWithDeepLink(std::string url) override { return Hear("launch " + url); }
    Task<> OnDeepLinkActivated(std::string url) override { return Hear(url); }
    void Dispose() override { heard.emplace_back("disposed"); }
    Task<> Hear(std::string what)
    {
        // The entry is made before the throw, so even a failing listener leaves proof that it was
        // reached.
        heard.push_back(what);
        if (fails)
            throw DeepLinkException{"unreadable"};
        // Keeps a successful call pending for a while, so callers deal with a listener that
        // doesn't finish at once.
        co_await Delay(1);
    }

    bool fails = false;
    std::vector<std::string> heard;
};

// One listener's exception must not keep the listeners after it from hearing the link. The failing
// one is added first for that reason.
TEST(DeepLinks, ReachEveryListenerOfEveryLivingManager)
{
    HeadlessSession session{{.runtime = {.launchUrl = "app://start"}}};
    const auto failing = std::make_shared<Listener>();
    const auto beside = std::make_shared<Listener>();
    const auto other = std::make_shared<Listener>();
    failing->fails = true;
    DeepLinkManager manager;
    DeepLinkManager second;
    manager.AddListener(failing);
    manager.AddListener(beside);
    second.AddListener(other);

    // The failure reaches the caller of HandleLaunchUrl, yet beside has its launch entry too. The
    // second manager is never asked to handle the launch link, so other has no such entry.
    EXPECT_THROW(session.Await(manager.HandleLaunchUrl()), DeepLinkException);
    // Both events are static and reach the managers that are still alive. The failing listener
    // throws here as well, but Raise lets nothing out.
    Application::DeepLinkActivated().Raise("one");
    // Disposing a manager disposes its listeners and ends its subscription: other hears "disposed"
    // and then misses "two".
    second.Dispose();
    DeepLinkManager::ManualDeepLinkActivation().Raise("two");
    EXPECT_THAT(beside->heard, ElementsAre("launch app://start", "one", "two"));
    EXPECT_THAT(other->heard, ElementsAre("one", "disposed"));
}

TEST(LaunchParameters, ComeFromTheLinkOrElseTheIntent)
{
    // The names in the link differ in case from the names asked for below, and are found all the
    // same. A parameter with an empty value counts as present and gives an empty text, not
    // nullopt.
    HeadlessSession session{{.runtime = {.launchUrl = "app://go?referrerapp=Abc&qa="}}};
    EXPECT_EQ(AppInfo::ExtractLaunchParameter("referrerApp"), "Abc");
    EXPECT_EQ(AppInfo::ExtractLaunchParameter("QA"), "");
    EXPECT_EQ(AppInfo::ExtractLaunchParameter("userId"), std::nullopt);

    RecordingAndroid android;
    session.device.android = &android;
    // The link has no userId, so the intent's extras are asked next.
    android.answers = {{"hasExtra", true}, {"getString", "u7"}};
    EXPECT_EQ(AppInfo::ExtractLaunchParameter("userId"), "u7");
    // getString would still answer u7, so nullopt shows that hasExtra decides.
    android.answers["hasExtra"] = false;
    EXPECT_EQ(AppInfo::ExtractLaunchParameter("userId"), std::nullopt);
    // References to Android objects taken during the lookups must be given back, also when the
    // extra is missing.
    EXPECT_EQ(android.LiveObjects(), 0);
}

using DeviceServices = FoundationTest;

TEST_F(DeviceServices, TheBrowserIsTheDesktopsOrAndroidsWebView)
{
    Brimlo::Browser::AndroidBrowser browser;
    // Without Android the address goes to the desktop's browser whatever the flags say, and
    // Dismiss has nothing to close and must not throw.
    browser.OpenURL("https://a", false, true);
    browser.Dismiss();

    RecordingAndroid android;
    session.device.android = &android;
    // Even with Android present, a false last flag sends the address to the ordinary browser.
    // Clearing the data at this point makes no Android call either.
    browser.OpenURL("https://b", true, false);
    browser.ClearBrowsingData();
    EXPECT_THAT(session.device.openedUrls, ElementsAre("https://a", "https://b"));
    EXPECT_THAT(android.calls, IsEmpty());

    // Differs from the previous opening only in the last flag, and now the embedded view is used.
    // Its mainActivity has to be set before getInstance is called.
    browser.OpenURL("https://c", true, true);
    EXPECT_THAT(android.calls, ElementsAre("yarv.backend.browser.AndroidEmbeddedBrowser.mainActivity = activity",
                                           "yarv.backend.browser.AndroidEmbeddedBrowser.getInstance()",
                                           "getInstance.showWebView(https://c, true)"));
    // An exception from the Java side passes through Dismiss, and the object references are
    // released on that path too.
    android.failing = {"closeWebView"};
    EXPECT_THROW(browser.Dismiss(), Exception);
    EXPECT_EQ(android.LiveObjects(), 0);
}

TEST_F(DeviceServices, AnAppIsInstalledOnlyWhenAndroidKnowsIt)
{
    using Yarv::AppsInstalled::AppInstalledChecker::IsAppInstalled;
    // With no Android to ask, the answer is no.
    EXPECT_FALSE(IsAppInstalled("org.other"));
    RecordingAndroid android;
    session.device.android = &android;
    // The package manager returning without an exception is what counts as installed.
    EXPECT_TRUE(IsAppInstalled("org.other"));
    EXPECT_EQ(android.calls.back(), "getPackageManager.getPackageInfo(org.other, 0)");
    // An exception from getPackageInfo is taken as the answer no and doesn't reach the caller.
    android.failing = {"getPackageInfo"};
    EXPECT_FALSE(IsAppInstalled("org.other"));
}

// Pause and loss of focus can overlap. The first of them starts the sleep, the first return ends
// it, and the remaining signals are ignored.
TEST_F(DeviceServices, PauseAndFocusMakeOneSleep)
{
    struct Sleeper : IApplicationSleepHandler, IApplicationResumeHandler {
        void OnApplicationSleep() override { ++sleeps; }
        void OnApplicationResume(TimeSpan inactivity) override { absences.push_back(inactivity.count()); }
        int sleeps = 0;
        std::vector<double> absences;
    } bound, added;
    // bound comes in through the constructor and added through Add, which covers both ways to
    // register.
    ApplicationEventManager manager{{&bound}};
    manager.Initialize();
    // Registrations are counted: two additions and one removal leave one, so the resume is heard
    // exactly once.
    manager.Add(added);
    manager.Add(added);
    manager.Remove(added);

    Runtime& runtime = session.GetRuntime();
    // The sleep begins here. Losing focus 90000 seconds later starts no second one, and regaining
    // it 0.5 seconds after that ends the sleep with 90000.5 seconds of absence, although the pause
    // is still on. The end of the pause 7 seconds later then adds nothing.
    runtime.SetPaused(true);
    session.clock.elapsed += 90000;
    runtime.SetFocused(false);
    session.clock.elapsed += 0.5;
    runtime.SetFocused(true);
    session.clock.elapsed += 7;
    runtime.SetPaused(false);
    // After disposal the next pause must not be heard, so sleeps stays at 1.
    manager.Dispose();
    runtime.SetPaused(true);

    EXPECT_EQ(bound.sleeps, 1);
    EXPECT_THAT(added.absences, ElementsAre(90000.5));
    // 90000.5 seconds are one day (86400), one hour (3600) and half a second, written as days,
    // then hours, minutes, seconds and seven decimals.
    EXPECT_TRUE(session.Logged("===> resume 1.01:00:00.5000000 of inactivity"));
}

TEST_F(DeviceServices, BuildValuesComeAsTextAndAgreeWithTheProgram)
{
    // Numbers and booleans are turned into text, with a capital in "True". A null value reads as
    // absent, while a missing build version throws.
    const BuildEnv build{{{"number", 42}, {"flag", true}, {"nothing", nullptr}}};
    EXPECT_EQ(build.GetPref("number"), "42");
    EXPECT_EQ(build.GetPref("flag"), "True");
    EXPECT_EQ(build.GetPref("nothing"), std::nullopt);
    EXPECT_THROW(build.GetBuildVersion(), KeyNotFoundException);
    // The values have to be a JSON object; an array is refused at construction.
    EXPECT_THROW(BuildEnv{Json::array()}, InvalidCastException);
    EXPECT_EQ(AppInfo::GetBundleId(), Application::Identifier());
    // Ties the version the program reports to the one in the build script, so changing only one of
    // them fails here.
    EXPECT_THAT(files.Read(GLIMMERAX_SOURCE_DIR "/CMakeLists.txt"), HasSubstr("VERSION " + AppInfo::GetVersion()));
}

TEST(StoreLinks, OpenThePageOfThePlatformsStore)
{
    using enum RuntimePlatform;
    const StoreService::Settings hosts{"apps.test", "shop.test", "abc123"};
    const struct {
        RuntimePlatform platform;
        const char* androidStore;
        StoreService::Settings settings;
        // The first thing recorded, either an Android call or an opened address; empty when
        // nothing is opened.
        const char* opened;
    } cases[] = {
        {IPhonePlayer, "", hosts, "itms-apps://apps.test/app/id11?at=abc123"},
        {OSXPlayer, "", hosts, "macappstore://apps.test/app/id22"},
        {OSXPlayer, "", {}, ""},
        {LinuxPlayer, "", hosts, ""},
        {RuntimePlatform::Android, "GooglePlay", {}, "android.net.Uri.parse(market://details?id=org.app)"},
        {RuntimePlatform::Android, "amazon", hosts, "android.net.Uri.parse(market://details?id=org.app)"},
        {RuntimePlatform::Android, "AndroidPit", {}, "android.net.Uri.parse(appcenter://package/org.app)"},
        {RuntimePlatform::Android, "Amazon", hosts,
         "android.net.Uri.parse(https://shop.test/gp/mas/dl/android?p=org.app)"},
        {RuntimePlatform::Android,
         "Amazon",
         {.amazonHost = "http://s"},
         "android.net.Uri.parse(http://s/gp/mas/dl/android?p=org.app)"},
        {RuntimePlatform::Android, "Amazon", {}, ""},
    };
    for (const auto& c : cases) {
        HeadlessSession session{{.runtime = {.platform = c.platform}}};
        RecordingAndroid android;
        session.device.android = &android;
        BuildEnv::Instance() = BuildEnv{{{"ANDROID_STORE", c.androidStore}}};
        AppConfig app = AppConfigService{}.GetAppConfig();
        const StoreService store{c.settings};
        // Checked before the ids are filled in, since an app without an id is on no store.
        EXPECT_FALSE(store.IsOnStore(app));
        app.appIdIOS = "11";
        app.appIdOSX = "22";
        app.appIdAndroid = "org.app";

        store.OpenRateDialog(app);
        // Android shows its link in the recorded calls and the other platforms in openedUrls, so
        // whichever has entries is compared.
        const auto& seen = android.calls.empty() ? session.device.openedUrls : android.calls;
        EXPECT_EQ(seen.empty() ? "" : seen.front(), c.opened);
        // The instance replaced above is static, so it is refreshed before the next case or test
        // can read it.
        BuildEnv::Refresh();
    }
}

TEST(StoreLinks, AnOverrideWinsAndAFailingActivityIsOnlyLogged)
{
    HeadlessSession session{{.runtime = {.platform = RuntimePlatform::Android}}};
    RecordingAndroid android;
    session.device.android = &android;
    // The call is still recorded although it throws, which is why startActivity appears in the
    // expected list.
    android.failing = {"startActivity"};
    // The override is static and wins over the store named by the build values. It has to be
    // cleared again with nullopt, or later tests would open the wrong store.
    ResourceBasedAndroidStoreService::OverrideAndroidStore("AndroidPit");
    StoreService{{}}.OpenBuyAppDialog(AppConfig{});
    ResourceBasedAndroidStoreService::OverrideAndroidStore(std::nullopt);

    EXPECT_THAT(android.calls,
                ElementsAre(HasSubstr("appcenter:"), "new android.content.Intent(android.intent.action.VIEW, parse)",
                            "activity.startActivity(android.content.Intent)"));
    EXPECT_TRUE(session.Logged("Exception occurred while attempting to start the activity"));
}

} // namespace
} // namespace Glimmerax::Testing
