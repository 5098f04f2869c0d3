/*
 * Checks how one app of the family opens another: by its deep link when it is installed, or
 * through the parents' gate to its store page when it is not. The fixture sets up a manager, a
 * gate and a sibling app, and the tests read the outcome from the URLs that the headless device
 * recorded and from the analytics events. The manager's instance and the QA overlay are
 * process-wide state, so the fixture sets both back when a test ends.
 */
#include "family/apps/app_switch.h"
#include "family/apps/launchpad_app_item.h"
#include "family/gates/parents_gate.h"
#include "tests/family/stub_environment.h"

#include <cstdlib>

namespace Family::Testing {
namespace {

namespace AppSwitch = BrimloFamilyManagerAppSwitchExtension;

class AppSwitching : public StubEnvironment {
protected:
    AppSwitching()
    {
        BrimloFamilyManager::Instance = &manager;
        Root().CreateChild("ParentsGate").AddComponent<ParentsGateDialogProvider>(dialogs);
        manager.Settings->backendSettings->storeEndPoint = "https://store.test";
        sibling.iOSBundleId = sibling.androidPackageName = "org.glimmerax.pathways";
        sibling.deepLink = "glimmerax-pathways://";
        session.Step();
    }
    // The manager belongs to the fixture, so the static pointer must be cleared before it is
    // destroyed, or a later test could reach a dead object. The QA flag would otherwise add its
    // pair to the links of later tests.
    ~AppSwitching() override
    {
        BrimloFamilyManager::Instance = nullptr;
        QaOverlayState::SetActive(false);
    }

    // Answers the gate with a year of birth. Setting the text is enough, with no button to press,
    // and the time run before and after lets the gate open and react.
    void AnswerGate(const std::string& year)
    {
        session.RunFor(0.3);
        OpenDialogs().back()->Object().GetComponent<ControlScreen>()->Find("input").Set("text", year);
        session.RunFor(0.3);
    }

    LaunchpadAppItem sibling;
    int thisApp = 0;
};

TEST_F(AppSwitching, TheLinkCarriesTheCallersPairsThenWhoSentIt)
{
    // The rows cover the edges of joining: a path gets exactly one closing slash, a blank path
    // counts as none, and an address that already has a host and path ignores the path given. A
    // referrerApp from the caller is kept and not added a second time, and the QA pair comes last.
    const struct {
        std::string url;
        std::string path;
        QueryParameters given;
        bool qa;
        std::string link;
    } cases[] = {
        {"app://", "home", {}, false, "app://home/?referrerApp=org.glimmerax.algebra"},
        {"app://", "home/", {}, false, "app://home/?referrerApp=org.glimmerax.algebra"},
        {"app://", " ", {}, false, "app://?referrerApp=org.glimmerax.algebra"},
        {"https://a.test/x", "home", {}, false, "https://a.test/x?referrerApp=org.glimmerax.algebra"},
        {"app://",
         "",
         {{"openLearningPath", "true"}, {"referrerApp", "mine"}},
         false,
         "app://?openLearningPath=true&referrerApp=mine"},
        {"app://", "", {}, true, "app://?referrerApp=org.glimmerax.algebra&QA=true"},
    };
    for (const auto& c : cases) {
        QaOverlayState::SetActive(c.qa);
        EXPECT_EQ(AppSwitch::SwitchLink(manager, c.url, c.path, c.given), c.link) << c.link;
    }
}

TEST_F(AppSwitching, TheLinkNamesTheCurrentChildAndNoUserWithoutOne)
{
    const auto child = session.Await(profiles->SynchronizedCreate("Ann"));
    profiles->SetCurrent(child);
    EXPECT_EQ(AppSwitch::SwitchLink(manager, "app://", "", {}),
              "app://?referrerApp=org.glimmerax.algebra&referrerProfile=" + child->Id());
}

TEST_F(AppSwitching, ThisAppOnlyCallsBackAndAnInstalledOneOpensByItsLink)
{
    LaunchpadAppItem self;
    self.iOSBundleId = self.androidPackageName = "org.glimmerax.algebra";
    // The item carries the running app's own id, so nothing is opened and the callback is the only
    // effect.
    AppSwitch::OpenApp(manager, self, [this] { ++thisApp; }, false);
    EXPECT_EQ(thisApp, 1);
    EXPECT_THAT(session.device.openedUrls, IsEmpty());

    // The list holds schemes without "://", while the item's deepLink has it, so the two are
    // matched by scheme.
    manager.Settings->appsInstalledOnDesktop = {"glimmerax-pathways"};
    AppSwitch::OpenApp(manager, sibling, [this] { ++thisApp; }, false, QueryParameters{{"a", "1"}});
    EXPECT_THAT(session.device.openedUrls, ElementsAre("glimmerax-pathways://?a=1&referrerApp=org.glimmerax.algebra"));
    EXPECT_THAT(analytics->events, ElementsAre("AppsHub Open Installed App app=glimmerax-pathways://"));
}

TEST_F(AppSwitching, AMissingAppLeadsThroughTheParentsGateToItsStorePageWhateverTheCallerAsked)
{
    AppSwitch::OpenApp(manager, sibling, nullptr, false);
    AnswerGate("2021");
    EXPECT_THAT(session.device.openedUrls, IsEmpty()) << "a child does not get through";

    // The last argument differs from the first attempt, yet the gate stands in the way again. The
    // exact list below also shows that the child's attempt added no address.
    AppSwitch::OpenApp(manager, sibling, nullptr, true);
    AnswerGate("1984");
    EXPECT_THAT(session.device.openedUrls,
                ElementsAre("https://store.test/store/apps/details?id=org.glimmerax.pathways"));
    EXPECT_THAT(analytics->events, testing::Contains("AppsHub See Uninstalled App app=glimmerax-pathways://"));

    // Without a store address nothing is opened: the count stays at the one from before, and a log
    // entry tells why.
    manager.Settings->backendSettings->storeEndPoint.clear();
    AppSwitch::OpenStorePage(sibling);
    EXPECT_EQ(session.device.openedUrls.size(), 1u);
    EXPECT_TRUE(session.Logged("No store address is set"));
}

TEST_F(AppSwitching, AnAppCountsAsInstalledWhenTheDesktopHasAHandlerForItsScheme)
{
    const auto folder = Application::PersistentDataPath() / "config";
    // The second line names a scheme but no handler, which must count as not installed, just like
    // a scheme that has no line at all.
    WriteFile("config/mimeapps.list", "[Default Applications]\nx-scheme-handler/glimmerax-letters=letters.desktop\n"
                                      "x-scheme-handler/glimmerax-empty=\n");
    const char* before = std::getenv("XDG_CONFIG_HOME");
    // The value is copied because setenv may invalidate the pointer that getenv gave. Afterwards
    // the pointer only tells whether the variable was set, so an unset one is removed again
    // instead of being left empty.
    const std::string kept = before ? before : "";
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    EXPECT_TRUE(AppsOnDevice::IsAppInstalled("glimmerax-letters"));
    EXPECT_FALSE(AppsOnDevice::IsAppInstalled("glimmerax-empty"));
    EXPECT_FALSE(AppsOnDevice::IsAppInstalled("glimmerax-shapes"));
    EXPECT_FALSE(AppsOnDevice::IsAppInstalled(""));
    if (before)
        setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

} // namespace
} // namespace Family::Testing
