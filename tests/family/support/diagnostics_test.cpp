/*
 * Tests what testers can start through a deep link: the QA overlay, the clearing of the device
 * secret and the sending of a diagnostics report. The first test checks how a parameter is found
 * in a link; the others hand whole links to the listeners, or call the diagnostics manager
 * directly. The listeners are built without arguments and reach their host through
 * BrimloFamilyManager::Instance, so the fixture has to set it first. One test sends its report to
 * the local services and reads it back from there.
 */
#include "family/apps/app_switch.h"
#include "family/orientation/ui_compatibility_manager.h"
#include "family/support/diagnostics.h"
#include "foundation/views/spinner.h"
#include "tests/family/stub_environment.h"
#include "tests/support/local_services.h"

namespace Family::Testing {
namespace {

TEST(TestersLinks, NameTheirParameterWhole)
{
    // A parameter counts only after the question mark and only as a whole key, in any letter case.
    // Thus noQA, a QA inside another parameter's value and a QA in the path are not found. With
    // needsValue the equals sign must be there, though the value may be empty: "QA=" is found and
    // a bare "QA" is not. A fragment after # does not get in the way.
    const struct {
        const char* url;
        const char* name;
        bool needsValue;
        bool found;
    } cases[] = {
        {"app://open?QA=true", "QA", true, true},
        {"app://open?qa=1&x=2", "QA", true, true},
        {"app://open?x=2&QA=", "QA", true, true},
        {"app://open?QA", "QA", true, false},
        {"app://open?noQA=true", "QA", true, false},
        {"app://open?referrerApp=QA=true", "QA", true, false},
        {"app://QA=true/path", "QA", true, false},
        {"app://open?send-diagnostics", "send-diagnostics", false, true},
        {"app://open?send-diagnostics-please", "send-diagnostics", false, false},
        {"app://open?a=send-diagnostics", "send-diagnostics", false, false},
        {"app://open?DeleteDeviceSecret=1#frag", "DeleteDeviceSecret", true, true},
        {"   ", "QA", false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeepLinks::HasParameter(c.url, c.name, c.needsValue), c.found) << c.url;
}

class TestersTools : public StubEnvironment {
protected:
    TestersTools()
    {
        BrimloFamilyManager::Instance = &manager;
        manager.Spinner = &Glimmerax::Views::Spinners::SpinnerView::Create(Root());
        // Each text is its own key, so the tests can compare a dialog's message with the key and
        // depend on no language.
        texts = [](const std::string& key) -> std::optional<std::string> { return key; };
        manager.localizedText = texts;
        // Both arguments are null, so the manager's compatibility object here has nothing behind
        // it.
        manager.uiCompatibilityManager = std::make_shared<UICompatibilityManager>(nullptr, nullptr);
    }
    // The instance pointer and the overlay's state are static and outlive the fixture. Left as
    // they are, they would give the next test a dangling manager or an overlay that is already on.
    ~TestersTools() override
    {
        BrimloFamilyManager::Instance = nullptr;
        QaOverlayState::SetActive(false);
    }

    std::function<std::optional<std::string>(const std::string&)> texts;
    DiagnosticsFolderReportBuilder builder{{.sourceFolder = "logs"}};
};

TEST_F(TestersTools, TheirLinksDoNothingWhileTheToolsAreOff)
{
    QADeepLinkListener qa;
    session.Await(qa.OnLaunchWithDeepLink("app://open?QA=true"));
    EXPECT_FALSE(QaOverlayState::Active());
    DeleteDeviceSecretListener secret;
    familySession->Data.deviceSecret = "kept";
    session.Await(secret.OnDeepLinkActivated("app://open?DeleteDeviceSecret=1"));
    // The listener's task has ended, but half a second more is run so that a late clearing or quit
    // would still show up in the checks.
    session.RunFor(0.5);
    EXPECT_EQ(familySession->Data.deviceSecret, "kept");
    EXPECT_FALSE(session.GetRuntime().quitRequested);
    EXPECT_TRUE(session.Logged("the testers' tools are off"));

    // The same listener is used again, so the switch is read on each link and not once when the
    // listener is built.
    manager.Settings->qaToolsEnabled = true;
    session.Await(qa.OnDeepLinkActivated("app://open?qaMode=true"));
    EXPECT_FALSE(QaOverlayState::Active()) << "only the whole name counts";
    session.Await(qa.OnDeepLinkActivated("app://open?qa=true"));
    EXPECT_TRUE(QaOverlayState::Active());
    EXPECT_THAT(QaOverlay::Text(manager), HasSubstr("identifier: org.glimmerax.algebra version: "));
}

/// The stub's logins, which also keep what is added to the device's shared list, and can fail to refresh.
class RecordingLogins : public Login::LoginAccessControllerStub {
public:
    using LoginAccessControllerStub::LoginAccessControllerStub;

    // This is a plain function and not a coroutine, so a refused refresh throws from the call
    // itself and not from the returned task. The count goes up first and includes refused
    // attempts.
    Engine::Task<AuthorizationToken> RefreshSession(Engine::CancellationToken cancellation) override
    {
        ++refreshes;
        if (refreshFails)
            throw Engine::InvalidOperationException{"The refresh was refused"};
        return LoginAccessControllerStub::RefreshSession(cancellation);
    }
    // Only notes the user and the flag. The base class is not called, so nothing is written to the
    // shared logins by this method.
    Engine::Task<> AddUserToSharedKeystore(SharedLoginUser user, bool skipValidation) override
    {
        shared.emplace_back(std::move(user), skipValidation);
        co_return;
    }

    int refreshes = 0;
    bool refreshFails = false;
    std::vector<std::pair<SharedLoginUser, bool>> shared;
};

TEST_F(TestersTools, ClearingTheDeviceSecretRefreshesSavesSharesTheUserAndQuitsUnlessTheRefreshFails)
{
    manager.Settings->qaToolsEnabled = true;
    // The failing pass has to come first. Both passes share one runtime and one log, and the
    // successful pass leaves the quit request and the "Refreshed" line behind, which would break
    // the failing pass's checks.
    for (const bool refreshFails : {true, false}) {
        auto logins = std::make_shared<RecordingLogins>(sharedLogins, *familySession, stubSettings.token);
        logins->loggedIn = true;
        logins->refreshFails = refreshFails;
        manager.LoginAccessController->SetImplementation(logins);
        familySession->Data.userData = UserData{User{.uuid = "u-9", .name = "Mo", .username = "mo"}};
        familySession->Data.token = AuthorizationToken{"access", 3600, "refresh", "", "Bearer"};
        familySession->Data.idToken = "id-token";
        familySession->Data.deviceSecret = "secret";
        // Saved with the secret still in it, so the store can show the difference: after a refused
        // refresh it must read "secret" and after a good one an empty text.
        familySession->Save();

        DeleteDeviceSecretListener listener;
        session.Await(listener.OnDeepLinkActivated("app://open?DeleteDeviceSecret=1"));
        session.RunFor(0.5);
        EXPECT_EQ(logins->refreshes, 1);
        EXPECT_EQ(session.GetRuntime().quitRequested, !refreshFails) << refreshFails;
        // A second session loads the store afresh, which proves what was saved and not merely what
        // familySession holds in memory.
        Session stored{OpenFamilyStore()};
        stored.Load();
        if (refreshFails) {
            EXPECT_FALSE(session.Logged("Login Session Refreshed!"));
            EXPECT_EQ(familySession->Data.deviceSecret, "secret");
            EXPECT_EQ(stored.DeviceSecret(), "secret");
            EXPECT_THAT(logins->shared, IsEmpty());
            continue;
        }
        EXPECT_TRUE(session.Logged("Refreshing Login Session..."));
        EXPECT_TRUE(session.Logged("Login Session Refreshed!"));
        EXPECT_EQ(familySession->Data.deviceSecret, "");
        EXPECT_EQ(stored.DeviceSecret(), "") << "the cleared secret is saved";
        // An assertion and not an expectation, because front() on an empty list is undefined.
        ASSERT_EQ(logins->shared.size(), 1u);
        const auto& [user, skipValidation] = logins->shared.front();
        EXPECT_TRUE(skipValidation);
        EXPECT_EQ(user.uuid, "u-9");
        EXPECT_EQ(user.username, "mo");
        EXPECT_EQ(user.environment, "stub");
        ASSERT_TRUE(user.oauth);
        // The shared user keeps the id token but carries the secret already cleared, so the
        // sharing comes after the clearing.
        EXPECT_EQ(user.oauth->id_token, "id-token");
        EXPECT_EQ(user.oauth->device_secret, "");
    }
}

TEST_F(TestersTools, AReportWithoutAServiceSaysThatThereIsNoConnection)
{
    // The reporter gets default settings, with no service address, which is what leads to the
    // no-connection message.
    auto reporter = std::make_shared<Glimmerax::Diagnostics::Reports::DiagnosticsReporter>(
        Glimmerax::Diagnostics::Reports::DiagnosticsReporter::Settings{}, builder);
    DiagnosticsManager diagnostics{reporter};
    int sent = 0;
    const auto counting = diagnostics.OnSendDiagnosticReport().Subscribe([&] { ++sent; });
    // The task is kept and not awaited at once: the dialog must first be read and then closed with
    // Escape.
    const auto sending = diagnostics.SendReport("help", false);
    session.RunFor(0.5);
    EXPECT_EQ(DialogText("message"), "not_connected_to_internet");
    session.TapKey(Engine::Key::Escape);
    session.Await(sending);
    EXPECT_EQ(sent, 0);
    // The spinner must be released on the failing path as well, or it would go on covering the
    // screen.
    EXPECT_THAT(manager.Spinner->Sources(), IsEmpty());
}

TEST_F(TestersTools, ADiagnosticsLinkSendsTheReportToTheServiceWithTheFamilysIdentity)
{
    http.PassOthersTo(&session.Network());
    session.networkPace = std::chrono::milliseconds{15};
    const auto services = Glimmerax::Testing::LocalServices::Settings();
    // Gives the report builder a file to find, in the same folder that its sourceFolder names.
    WriteFile("logs/debugger.log", "a line of the log\n");
    DiagnosticsFolderReportBuilder family{{.sourceFolder = "logs"}};
    auto reporter = std::make_shared<Glimmerax::Diagnostics::Reports::DiagnosticsReporter>(
        Glimmerax::Diagnostics::Reports::DiagnosticsReporter::Settings{services.backendUrl + "/api/v1/diagnostics"},
        family);
    manager.Diagnostics = std::make_shared<DiagnosticsManager>(reporter);
    manager.Settings->qaToolsEnabled = true;
    familySession->Data.userData = UserData{User{.uuid = "u-9", .username = "mo"}};
    // The child is made and set as current before the link arrives, because its id is expected
    // among the report's fields.
    const auto child = session.Await(profiles->SynchronizedCreate("Ann"));
    profiles->SetCurrent(child);

    SendDiagnosticsListener listener;
    const auto launch = listener.OnLaunchWithDeepLink("app://open?send-diagnostics");
    // The report travels over a real connection, so the test waits for the dialog itself, up to a
    // limit of 10, and not for a fixed time.
    ASSERT_TRUE(session.RunUntil([] { return !OpenDialogs().empty(); }, 10));
    session.RunFor(0.3);
    EXPECT_EQ(DialogText("message"), "send_diagnostics_success");
    EXPECT_FALSE(launch.IsDone()) << "the launch waits for the dialog";
    session.TapKey(Engine::Key::Escape);
    session.Await(launch);

    // Asks the local service what it received. The last entry is used, since reports sent earlier
    // may stand before it.
    const auto answer = session.Await(session.Network().Send({.url = services.backendUrl + "/control/diagnostics"}));
    const auto reports = Engine::ParseJson(answer.body);
    ASSERT_FALSE(reports.empty());
    const auto& fields = reports.back()["fields"];
    EXPECT_EQ(fields["message"], "Sent with deeplink");
    EXPECT_EQ(fields["username"], "mo");
    EXPECT_EQ(fields["profileId"], child->Id());
    EXPECT_EQ(fields["backendEnv"], "stub");
    std::vector<std::string> names;
    // The names are gathered to check their order. The expected five are not in alphabetical
    // order, so this relies on the parsed object keeping the order in which the fields were sent.
    // At least five fields are needed for the range below.
    for (const auto& [name, value] : fields.items())
        names.push_back(name);
    EXPECT_THAT(std::vector(names.begin(), names.begin() + 5),
                ElementsAre("message", "userId", "username", "profileId", "backendEnv"));
}

} // namespace
} // namespace Family::Testing
