/*
 * Runs the account's analytics, crash metadata and diagnostic reports against doubles held in
 * memory and compares the text they leave behind. A test changes the user, the profiles, the scene
 * or the menu, and the object under test reacts through the events it subscribed to in its
 * start-up call. RecordingAnalytics turns calls into lines of one list, so a single comparison
 * checks content and order together. Several tests make one more change after disposal, which must
 * leave no trace.
 */
#include "account/analytics/account_analytics.h"
#include "account/analytics/account_diagnostics.h"
#include "engine/scenes/scene_manager.h"
#include "foundation/storage/memory_data_storage.h"
#include "localisation/bundles/legacy_localization_manager.h"
#include "localisation/glocalization_installer.h"
#include "localisation/locales/locale_settings.h"
#include "platform/headless/headless_session.h"
#include "tests/account/answering_dialogs.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace Account::Analytics {
namespace {

using Glimmerax::Platform::HeadlessSession;
using testing::ElementsAre;

/// Writes down events with their properties, and user properties, as text.
class RecordingAnalytics : public Glimmerax::Analytics::IAnalytics {
public:
    void Initialize(const std::string& apiKey, const std::string& appName) override
    {
        lines.push_back("init " + apiKey + " " + appName);
    }
    void LogEvent(const std::string& name) override { lines.push_back(name); }
    void LogEvent(const std::string& name, const Glimmerax::Analytics::AnalyticsProperties& properties) override
    {
        // Properties follow the event name in the order in which the container yields them, so one
        // choice of language reads "Select Locale culture_name=de-DE".
        auto line = name;
        for (const auto& [key, value] : properties)
            line += " " + key + "=" + Glimmerax::Analytics::ToText(value);
        lines.push_back(line);
    }
    void SetUserProperty(const std::string& name, const Glimmerax::Analytics::UserPropertyValue& value) override
    {
        // The value goes through the same conversion and text form as event properties, so a count
        // of one profile reads "property profile_count=1".
        lines.push_back("property " + name + "=" +
                        Glimmerax::Analytics::ToText(Glimmerax::Analytics::ToAnalyticsValue(value)));
    }
    void SetUserID(const std::string& id) override { lines.push_back("user " + id); }

    // Events, user ids and user properties share this list in call order. A test can therefore see
    // that a property was set before the event that belongs to it.
    std::vector<std::string> lines;
};

/// A session whose user the test changes.
class Logins : public LoginAccess::ILoginAccessController {
public:
    const Engine::Event<const LoginAccess::UserInfoPtr&>& OnCurrentUserChanged() const override { return changed; }
    LoginAccess::UserInfoPtr CurrentUser() const override { return user; }
    bool LoggedIn() const override { return user != nullptr; }
    bool LoggingIn() const override { return false; }
    bool SessionExpired() const override { return false; }
    // The session calls complete with the present user and raise nothing. Logout does not sign
    // anyone out either: a test does that with Become(nullptr).
    Engine::Task<LoginAccess::UserInfoPtr> RefreshSession(Engine::CancellationToken) override { co_return user; }
    Engine::Task<LoginAccess::UserInfoPtr> Login(Engine::CancellationToken) override { co_return user; }
    Engine::Task<LoginAccess::UserInfoPtr> Logout(Engine::CancellationToken, bool) override { co_return user; }
    void LoadSession() override {}

    // Signs a user in, or out when given null. The field is set before the event is raised, so a
    // handler that asks CurrentUser() or LoggedIn() already sees the new state.
    void Become(LoginAccess::UserInfoPtr next)
    {
        user = std::move(next);
        changed.Raise(user);
    }

    Engine::Event<const LoginAccess::UserInfoPtr&> changed;
    // A test may also set this directly to have someone signed in before a listener starts,
    // without an event.
    LoginAccess::UserInfoPtr user;
};

// The expected list is complete and ordered, so a line too many fails the test as surely as a
// missing one.
TEST(AccountAnalytics, RecordsWhoSignsInTheProfilesAndTheListedScenes)
{
    HeadlessSession session;
    Engine::Scenes().Define({.name = "ScLoginAccess"});
    // This scene is not in the manager's list of scenes, so loading it later must add no line.
    Engine::Scenes().Define({.name = "Elsewhere"});
    Yarv::Persistence::MemoryDataStorage storage;
    UserTypeManager userTypes{storage, {}, UserType::Parent};
    Brimlo::Profiles::ProfileManager profiles{4};
    Logins logins;
    RecordingAnalytics analytics;
    AnalyticsManager manager{analytics,
                             userTypes,
                             profiles,
                             logins,
                             {.apiKey = "", .applicationName = "Glimmerax Algebra", .scenes = {{"ScLoginAccess"}}}};
    manager.Initialize();

    logins.Become(std::make_shared<Backend::UserTeacherInfo>("parent-1", "Ada", "Quill", ""));
    // Signing out adds no line: the expected list goes from the user type straight on to the
    // profile count.
    logins.Become(nullptr);
    const auto noor = std::make_shared<Brimlo::Profiles::Profile>("noor", "Noor");
    // This one call accounts for four lines: the count of 1, the added profile, the current
    // profile's name and the selection. The removal below adds two, the count of 0 and the removed
    // profile.
    Brimlo::Profiles::IProfileManagerExtensions::AddAndSelect(profiles, noor);
    profiles.Remove(noor);
    session.Await(Engine::Scenes().Load({"Elsewhere"}));
    session.Await(Engine::Scenes().Load({"ScLoginAccess"}));
    // Once disposed, the manager must no longer follow the session, so "user parent-2" is absent
    // from the list.
    manager.Dispose();
    logins.Become(std::make_shared<Backend::UserTeacherInfo>("parent-2", "Bo", "Quill", ""));

    EXPECT_THAT(analytics.lines, ElementsAre("init  Glimmerax Algebra", "user parent-1", "property user_type=Parent",
                                             "property profile_count=1", "Add Profile profile_name=Noor",
                                             "property current_profile_name=Noor", "Select Profile profile_name=Noor",
                                             "property profile_count=0", "Remove Profile profile_name=Noor",
                                             "Load Scene scene_name=ScLoginAccess"));
}

/// Takes the reports, or refuses them as the service would.
class Reporter : public Glimmerax::Diagnostics::Reports::IDiagnosticsReporter {
public:
    // NoNetwork and Refuses throw the reporter's own exceptions, which the controller answers with
    // a dialog. Breaks throws an unrelated one, which has to reach the caller.
    enum class Answer { Takes, NoNetwork, Refuses, Breaks };

    Engine::Task<> Report(std::string message, Engine::CancellationToken, std::function<void(float)>) override
    {
        using namespace Glimmerax::Diagnostics::Reports;
        switch (answer) {
        case Answer::Takes: sent.push_back(message); break;
        case Answer::NoNetwork: throw DiagnosticsReporterNetworkException{0, "no answer"};
        case Answer::Refuses: throw DiagnosticsReporterException{500, "refused"};
        case Answer::Breaks: throw Engine::InvalidOperationException{"the archive cannot be made"};
        }
        // This makes the function a coroutine, so an exception thrown in the switch goes to the
        // task's promise and not straight to the caller.
        co_return;
    }

    Answer answer = Answer::Takes;
    // Stays empty whenever the answer is one that throws.
    std::vector<std::string> sent;
};

TEST(AccountDiagnostics, SendsAReportWhenItMayAndSaysHowItWent)
{
    using Answer = Reporter::Answer;
    // The first two rows ask first: a no sends nothing and leaves the question as the last dialog,
    // a yes sends one report. The third row does not ask, so the dialogs' prepared no has no
    // effect and the report still goes out. In the last two rows the sending fails, which shows a
    // dialog but records no event.
    const struct {
        bool ask;
        bool yes;
        Answer answer;
        size_t sent;
        // A part of the text of the last dialog, which AnsweringDialogs keeps as title, message
        // and button in one string.
        const char* lastDialog;
        // Whether analytics hears of the report, which happens just when it was sent.
        bool told;
    } cases[] = {
        {true, false, Answer::Takes, 0, "Send a report on how the game runs", false},
        {true, true, Answer::Takes, 1, "The report has been sent", true},
        {false, false, Answer::Takes, 1, "The report has been sent", true},
        {false, false, Answer::NoNetwork, 0, "no internet connection", false},
        {false, false, Answer::Refuses, 0, "Something went wrong", false},
    };
    HeadlessSession session;
    // The dialogs speak English.
    Engine::Container texts;
    Yarv::Glocalization::GlocalizationInstaller{
        std::make_shared<Yarv::Glocalization::LocaleSettings>(
            Yarv::Glocalization::LoadLocaleSettings("Screens/Account/Texts/Locales")),
        Yarv::Glocalization::Plugin::AllPlugins()}
        .Install(texts);
    Glimmerax::AccountServices::LegacyLocalizationManagerInstaller::Install(texts);
    texts.Initialize();
    for (const auto& c : cases) {
        // Each row gets new doubles, so its counts start from zero.
        Reporter reporter;
        reporter.answer = c.answer;
        Testing::AnsweringDialogs dialogs;
        dialogs.answer = c.yes;
        Diagnostics::DiagnosticsReporterViewController controller{reporter};
        Yarv::Persistence::MemoryDataStorage storage;
        UserTypeManager userTypes{storage, {}, UserType::Teacher};
        Brimlo::Profiles::ProfileManager profiles{4};
        Logins logins;
        RecordingAnalytics analytics;
        // The manager is given the controller's address to hear of sent reports. Declared after
        // the controller, it is also destroyed before it.
        AnalyticsManager manager{analytics, userTypes, profiles, logins, {}, nullptr, &controller};
        manager.Initialize();

        session.Await(controller.SendReport(dialogs, "Sent from MainMenu", c.ask));
        EXPECT_EQ(reporter.sent.size(), c.sent) << c.lastDialog;
        // This must stop the test on failure, because back() on an empty vector is undefined.
        ASSERT_FALSE(dialogs.asked.empty()) << c.lastDialog;
        EXPECT_THAT(dialogs.asked.back(), testing::HasSubstr(c.lastDialog));
        // The event has no properties, so its line is the bare name and an exact match counts it.
        EXPECT_EQ(std::ranges::count(analytics.lines, "Send Diagnostic Report"), c.told ? 1 : 0) << c.lastDialog;
        manager.Dispose();
    }

    // A failure of its own is no refusal of the service: it ends the task, without a dialog.
    Reporter broken;
    broken.answer = Answer::Breaks;
    Testing::AnsweringDialogs dialogs;
    Diagnostics::DiagnosticsReporterViewController controller{broken};
    // The report is sent without asking, so the empty list below means that neither a question nor
    // a failure dialog appeared.
    EXPECT_THROW(session.Await(controller.SendReport(dialogs, "Sent from MainMenu", false)),
                 Engine::InvalidOperationException);
    EXPECT_THAT(dialogs.asked, testing::IsEmpty());
    texts.Dispose();
}

TEST(CrashReportMetadata, FollowsWhoIsSignedInAndWhichProfilePlays)
{
    HeadlessSession session;
    Yarv::Persistence::MemoryDataStorage storage;
    UserTypeManager userTypes{storage, {}, UserType::Student};
    Brimlo::Profiles::ProfileManager profiles{4};
    Logins logins;
    // Set without raising the event, so the updater has to read the present user by itself when it
    // is initialized.
    logins.user = std::make_shared<Backend::UserStudentInfo>("student-7", "sam");
    Diagnostics::LoggedCrashReportMetadata metadata;
    Diagnostics::CrashReportMetadataUpdater updater{userTypes, logins, profiles, metadata};
    updater.Initialize();
    // Reads the three values afresh at each call, in the order user id, user type, profile.
    const auto values = [&] {
        return metadata.Value("userid") + " " + metadata.Value("usertype") + " " + metadata.Value("currentProfile");
    };
    EXPECT_EQ(values(), "student-7 Student none");

    const auto sam = std::make_shared<Brimlo::Profiles::Profile>("class-1/sam", "Sam");
    Brimlo::Profiles::IProfileManagerExtensions::AddAndSelect(profiles, sam);
    EXPECT_EQ(values(), "student-7 Student class-1/sam");

    // The user type becomes none along with the id, although userTypes still says Student. The
    // profile does not depend on the login and stays.
    logins.Become(nullptr);
    EXPECT_EQ(values(), "none none class-1/sam");
    // The profile is still selected in the manager, so the none expected here comes from the empty
    // state handed over.
    updater.OnNext(Brimlo::Profiles::Storage::ProfileManagerState{});
    EXPECT_EQ(values(), "none none none");

    // After disposal neither the new user type nor the new login may reach the metadata.
    updater.Dispose();
    userTypes.SetUserType(UserType::Teacher);
    logins.Become(std::make_shared<Backend::UserTeacherInfo>("teacher-1", "Ada", "Quill", ""));
    EXPECT_EQ(values(), "none none none");
}

TEST(AccountDiagnostics, AReportSaysWhoIsSignedInBeforeTheDevice)
{
    HeadlessSession session;
    Yarv::Persistence::MemoryDataStorage storage;
    UserTypeManager userTypes{storage, {}, UserType::Teacher};
    Logins logins;
    Diagnostics::DiagnosticsFolderReportBuilder builder{{}, logins, userTypes, nullptr};
    // Asks the builder anew each time, so the second call shows that it reads the login and the
    // user type when asked and does not keep them from its construction.
    const auto keysAndValues = [&] {
        std::vector<std::string> lines;
        for (const auto& [key, value] : builder.GetMetadata())
            lines.push_back(fmt::format("{}={}", key, value));
        return lines;
    };
    auto lines = keysAndValues();
    // The range below takes four elements and needs them to exist. Requiring a fifth also shows
    // that more metadata follows the version.
    ASSERT_GT(lines.size(), 4U);
    EXPECT_THAT(std::vector(lines.begin(), lines.begin() + 4),
                ElementsAre("userId=none", "userType=Teacher", "currentProfile=none", testing::StartsWith("version=")));

    logins.Become(std::make_shared<Backend::UserStudentInfo>("student-7", "sam"));
    userTypes.SetUserType(UserType::Student);
    lines = keysAndValues();
    EXPECT_THAT(std::vector(lines.begin(), lines.begin() + 2), ElementsAre("userId=student-7", "userType=Student"));
}

/// A language menu that the test presses.
class LanguageMenu : public Yarv::Glocalization::ILocaleSelectionMenu {
public:
    const Yarv::Glocalization::LocaleEvent& OnLocaleSelected() const override { return selected; }
    const Engine::Event<IView&>& OnVisibleChange() const override { return visibleChange; }
    bool Visible() const override { return true; }
    void SetVisible(bool) override {}
    Engine::Routine SetVisibleAsync(bool) override { co_return; }
    const std::string& Title() const override { return title; }
    void SetTitle(std::string) override {}
    void AddLocaleSelectionButton(const std::string&, std::string, const Engine::Picture*) override {}
    bool ContainsLocaleSelectionButton(const std::string&) const override { return false; }
    void RemoveLocaleSelectionButton(const std::string&) override {}
    void ClearLocaleSelectionButtons() override {}

    std::string title;
    // The listener subscribes to this through OnLocaleSelected(), and raising it plays the part of
    // a pressed button.
    Yarv::Glocalization::LocaleEvent selected;
    Engine::Event<IView&> visibleChange;
};

TEST(AccountAnalytics, RecordsTheLanguagesChosenInAMenuWhileTheListenerLives)
{
    HeadlessSession session;
    Engine::Scenes().Define({.name = "Languages"});
    // The listener's object is created in the active scene, so a scene is loaded first.
    session.Await(Engine::Scenes().Load({"Languages"}));
    LanguageMenu menu;
    RecordingAnalytics analytics;
    auto& object = Engine::Scenes().Active().CreateObject("Listener");
    object.AddComponent<LocaleSelectionAnalyticsListener>(analytics, menu);
    // Gives the new component a frame to start listening before the first choice.
    session.Step();
    menu.selected.Raise("de-DE");
    object.Destroy();
    // Gives the destruction a frame to take effect, so that the second choice finds no listener
    // and leaves no line.
    session.Step();
    menu.selected.Raise("ja-JP");
    EXPECT_THAT(analytics.lines, ElementsAre("Select Locale culture_name=de-DE"));
}

} // namespace
} // namespace Account::Analytics
