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
        texts = [](const std::string& key) -> std::optional<std::string> { return key; };
        manager.localizedText = texts;
        manager.uiCompatibilityManager = std::make_shared<UICompatibilityManager>(nullptr, nullptr);
    }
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
    session.RunFor(0.5);
    EXPECT_EQ(familySession->Data.deviceSecret, "kept");
    EXPECT_FALSE(session.GetRuntime().quitRequested);
    EXPECT_TRUE(session.Logged("the testers' tools are off"));

    manager.Settings->qaToolsEnabled = true;
    session.Await(qa.OnDeepLinkActivated("app://open?qaMode=true"));
    EXPECT_FALSE(QaOverlayState::Active()) << "only the whole name counts";
    session.Await(qa.OnDeepLinkActivated("app://open?qa=true"));
    EXPECT_TRUE(QaOverlayState::Active());
    EXPECT_THAT(QaOverlay::Text(manager), HasSubstr("identifier: org.glimmerax.algebra version: "));
}

TEST_F(TestersTools, AReportWithoutAServiceSaysThatThereIsNoConnection)
{
    auto reporter = std::make_shared<Glimmerax::Diagnostics::Reports::DiagnosticsReporter>(
        Glimmerax::Diagnostics::Reports::DiagnosticsReporter::Settings{}, builder);
    DiagnosticsManager diagnostics{reporter};
    int sent = 0;
    const auto counting = diagnostics.OnSendDiagnosticReport().Subscribe([&] { ++sent; });
    const auto sending = diagnostics.SendReport("help", false);
    session.RunFor(0.5);
    EXPECT_EQ(DialogText("message"), "not_connected_to_internet");
    session.TapKey(Engine::Key::Escape);
    session.Await(sending);
    EXPECT_EQ(sent, 0);
    EXPECT_THAT(manager.Spinner->Sources(), IsEmpty());
}

TEST_F(TestersTools, ADiagnosticsLinkSendsTheReportToTheServiceWithTheFamilysIdentity)
{
    http.PassOthersTo(&session.Network());
    session.networkPace = std::chrono::milliseconds{15};
    const auto services = Glimmerax::Testing::LocalServices::Settings();
    WriteFile("logs/debugger.log", "a line of the log\n");
    DiagnosticsFolderReportBuilder family{{.sourceFolder = "logs"}};
    auto reporter = std::make_shared<Glimmerax::Diagnostics::Reports::DiagnosticsReporter>(
        Glimmerax::Diagnostics::Reports::DiagnosticsReporter::Settings{services.backendUrl + "/api/v1/diagnostics"},
        family);
    manager.Diagnostics = std::make_shared<DiagnosticsManager>(reporter);
    manager.Settings->qaToolsEnabled = true;
    familySession->Data.userData = UserData{User{.uuid = "u-9", .username = "mo"}};
    const auto child = session.Await(profiles->SynchronizedCreate("Ann"));
    profiles->SetCurrent(child);

    SendDiagnosticsListener listener;
    const auto launch = listener.OnLaunchWithDeepLink("app://open?send-diagnostics");
    ASSERT_TRUE(session.RunUntil([] { return !OpenDialogs().empty(); }, 10));
    session.RunFor(0.3);
    EXPECT_EQ(DialogText("message"), "send_diagnostics_success");
    EXPECT_FALSE(launch.IsDone()) << "the launch waits for the dialog";
    session.TapKey(Engine::Key::Escape);
    session.Await(launch);

    const auto answer = session.Await(session.Network().Send({.url = services.backendUrl + "/control/diagnostics"}));
    const auto reports = Engine::ParseJson(answer.body);
    ASSERT_FALSE(reports.empty());
    const auto& fields = reports.back()["fields"];
    EXPECT_EQ(fields["message"], "Sent with deeplink");
    EXPECT_EQ(fields["username"], "mo");
    EXPECT_EQ(fields["profileId"], child->Id());
    EXPECT_EQ(fields["backendEnv"], "stub");
    std::vector<std::string> names;
    for (const auto& [name, value] : fields.items())
        names.push_back(name);
    EXPECT_THAT(std::vector(names.begin(), names.begin() + 5),
                ElementsAre("message", "userId", "username", "profileId", "backendEnv"));
}

} // namespace
} // namespace Family::Testing
