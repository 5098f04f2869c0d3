/*
 * Drives the dialogs behind the status menus, the accessibility menu and the outdated-program
 * dialog by simulated clicks, then checks what is visible, which addresses were opened and which
 * analytics events were recorded. The base fixture binds its settings, starts the host, signs in,
 * opens the main menu and turns teacher mode on, in that order; a test then adds pupils, opens a
 * menu and taps through it. Two derived fixtures reuse its helpers, one with a screen reader bound
 * beforehand, the other with the login scene in place of the main menu. Time moves as the session
 * is run, so the seconds given to the helpers are part of what is tested.
 */
#include "account/profiles/profile_settings.h"
#include "account/screens/status_dialogs.h"
#include "account/signin/backend_settings.h"
#include "foundation/accessibility/accessibility_manager.h"
#include "profiles/model/profile.h"
#include "tests/account/screens/login_scene_fixture.h"

namespace Account::Login::Testing {
namespace {

/// The main menu of the offline teacher Robin, whose class "offline-class-1" has the code OFFLINE1 on the backend,
/// with the big status menu open; the teacher code is 11111.
class StatusDialogs : public LoginScene {
protected:
    void Open(std::string host = "https://site.test", TeacherWebSettings web = {.teacherGuide = "https://guide.test"})
    {
        auto& services = Application::Services();
        services.BindInstance(std::make_shared<TeacherMode::Settings>(TeacherMode::Settings{.codes = {11111}}));
        services.BindInstance(std::make_shared<TeacherWebSettings>(std::move(web)));
        StartHost("offline-teacher");
        // Reached through the host, so it can be set only once that has started, and it is set
        // before the scene opens and its menu is shown.
        Host<BackendSettings>().host = std::move(host);
        session.Await(Host<LoginAccess::ILoginAccessController>().Login({}));
        LoginScene::Open(SceneNames::MainMenu);
        // Without teacher mode the user block would open the small menu, and the taps on
        // "StatusMenu-big" would miss.
        Host<TeacherMode>().SetActive(true);
    }
    /// A pupil of the given classes, on the pedestal.
    void AddPupil(const std::vector<Backend::GroupInfo>& groups)
    {
        // The id is fixed, so a test adds one pupil at most. The groups are attached before the
        // profile is added, and it is made current only once the add has completed.
        auto profile = std::make_shared<Brimlo::Profiles::Profile>("p-sam", "Sam");
        for (const auto& group : groups)
            ProfileExtensions::AddGroup(*profile, group);
        auto& profiles = Host<Brimlo::Profiles::Synchronization::ISyncProfileManager>();
        session.Await(profiles.SynchronizedAdd(profile));
        profiles.SetCurrent(profile);
        session.RunFor(0.5);
    }
    void OpenMenu()
    {
        session.Click(ScreenOf("UserBlock").Find("block"));
        session.RunFor(0.5);
    }
    // The seconds are the time given to the scene after the click. Half a second is enough for a
    // panel to open or close; taps that wait for the backend's class code pass more.
    void Tap(const char* object, const char* part, double seconds = 0.5)
    {
        session.Click(ScreenOf(object).Find(part));
        session.RunFor(seconds);
    }
    /// A press on the dimmed screen beside the panel.
    void TapBeside()
    {
        // Relies on no panel reaching this corner of the screen.
        session.Tap({10, 10});
        session.RunFor(0.5);
    }
    // Reads the cells back through the displayer's own view, so a test compares one string instead
    // of walking the list.
    std::string ShownCode() const
    {
        const auto cells = ScreenOf("ClassCodeDialog").Find<List>("code");
        return StatusMenu::Views::CodeDisplayerView{cells}.Shown();
    }
    std::vector<std::string> Opened() const { return session.device.openedUrls; }
};

// The profile carries "STALE" and the backend "OFFLINE1", so the text shown tells which of the two
// was used. With a single class the menu goes straight to the code, without the list of classes.
TEST_F(StatusDialogs, AClassShowsTheCodeThatTheBackendKnowsNow)
{
    Open();
    AddPupil({{.id = "offline-class-1", .name = "Offline class", .code = "STALE"}});
    OpenMenu();
    Tap("StatusMenu-big", "displayClassCode", 2);
    ASSERT_TRUE(Shows("ClassCodeDialog"));
    EXPECT_FALSE(Shows("StatusMenu-big"));
    EXPECT_EQ(ShownCode(), "OFFLINE1");
    EXPECT_EQ(ScreenOf("ClassCodeDialog").Find<Engine::Text>("message").Value(),
              "The code of the class Offline class:");

    // The overlay gives the menu back; the close button does not.
    TapBeside();
    EXPECT_FALSE(Shows("ClassCodeDialog"));
    EXPECT_TRUE(Shows("StatusMenu-big"));
    // No new OpenMenu is needed here: the tap beside the dialog has brought the menu back.
    Tap("StatusMenu-big", "displayClassCode", 2);
    Tap("ClassCodeDialog", "close");
    EXPECT_FALSE(Shows("ClassCodeDialog"));
    EXPECT_FALSE(Shows("StatusMenu-big"));
}

TEST_F(StatusDialogs, ABackendThatDoesNotAnswerInTimeLeavesTheCodeThatTheDeviceKnows)
{
    Open();
    AddPupil({{.id = "offline-class-1", .name = "Offline class", .code = "STALE"}});
    // Set after the sign-in and the adding of the pupil, so that only the request for the code is
    // slow.
    network->delay = 5;
    OpenMenu();
    // Brackets the time limit: nothing shows after about 3.1 s, and the dialog is there half a
    // second later, at about 3.6 s. The answer would need 5 s, so the code shown can only be the
    // device's.
    Tap("StatusMenu-big", "displayClassCode", 3.1);
    EXPECT_FALSE(Shows("ClassCodeDialog"));
    session.RunFor(0.5);
    ASSERT_TRUE(Shows("ClassCodeDialog"));
    EXPECT_EQ(ShownCode(), "STALE");
    EXPECT_TRUE(session.Logged("Timeout -> using local groupViewData"));
}

TEST_F(StatusDialogs, AFailingBackendAndABlankCodeShowNull)
{
    Open();
    // A code of one space counts as no code. With the backend failing as well there is nothing to
    // show, and the dialog spells out "NULL".
    AddPupil({{.id = "offline-class-1", .name = "Offline class", .code = " "}});
    network->networkError = true;
    OpenMenu();
    Tap("StatusMenu-big", "displayClassCode", 2);
    ASSERT_TRUE(Shows("ClassCodeDialog"));
    EXPECT_EQ(ShownCode(), "NULL");
    // A failure is logged with other words than a timeout, which tells the two ways to the local
    // data apart.
    EXPECT_TRUE(session.Logged("Backend error -> using local groupViewData"));
}

TEST_F(StatusDialogs, SeveralClassesAreListedAndTheListComesBackFromTheirCode)
{
    Open();
    AddPupil({{.id = "offline-class-1", .name = "Offline class", .code = "STALE"},
              {.id = "elsewhere", .name = "Art club", .code = "ART22"}});
    OpenMenu();
    Tap("StatusMenu-big", "displayClassCode");
    ASSERT_TRUE(Shows("ClassesList"));
    const auto classes = ScreenOf("ClassesList").Find<List>("classes");
    ASSERT_EQ(classes.Count(), 2);
    // The second row is the class "elsewhere", so "ART22" also proves that the row's own class is
    // used and not the first one.
    session.Click(classes.At(1).Entry().Find("displayClassCode"));
    session.RunFor(2);
    ASSERT_TRUE(Shows("ClassCodeDialog"));
    EXPECT_FALSE(Shows("ClassesList"));
    EXPECT_EQ(ShownCode(), "ART22");
    TapBeside();
    // Closing by the overlay goes back one step, to the list the code was opened from, and not to
    // the menu.
    EXPECT_TRUE(Shows("ClassesList"));
}

TEST_F(StatusDialogs, ThePagesOfTheSiteOpenOnceConfirmedAndTheDialogStays)
{
    Open();
    struct Case {
        const char* entry;
        const char* dialog;
        const char* address;
        const char* event;
    };
    // The three entries share one flow: the entry replaces the menu with its dialog, "yes" opens
    // the page and leaves the dialog, "no" closes it. It has to be closed before the next round,
    // which starts from the user block again.
    for (const auto& [entry, dialog, address, event] :
         {Case{"classManagement", "ClassManagementDialog", "https://site.test/classes", "Open Class Management"},
          Case{"accountManagement", "AccountManagementDialog", "https://site.test/users/edit",
               "Open Account Management"},
          Case{"teacherGuide", "TeacherGuideDialog", "https://guide.test", "Open Teacher Guide"}}) {
        OpenMenu();
        Tap("StatusMenu-big", entry);
        ASSERT_TRUE(Shows(dialog)) << entry;
        EXPECT_FALSE(Shows("StatusMenu-big"));
        // The opened addresses add up over the rounds, so only the last one is compared; in the
        // first round there is none yet.
        EXPECT_TRUE(Opened().empty() || Opened().back() != address);
        Tap(dialog, "yes");
        ASSERT_FALSE(Opened().empty()) << entry;
        EXPECT_EQ(Opened().back(), address);
        EXPECT_TRUE(std::ranges::find(analytics.events, std::string{event}) != analytics.events.end()) << entry;
        EXPECT_TRUE(Shows(dialog));
        Tap(dialog, "no");
        EXPECT_FALSE(Shows(dialog));
    }
}

TEST_F(StatusDialogs, PagesWithoutAnAddressAreNotOffered)
{
    // Two reasons for hiding are covered at once: the empty host removes class and account
    // management, while the teacher guide has an address but is switched off.
    Open("", {.teacherGuide = "https://guide.test", .enableTeacherGuide = false});
    OpenMenu();
    for (const char* entry : {"classManagement", "accountManagement", "teacherGuide"})
        EXPECT_FALSE(ScreenOf("StatusMenu-big").Find(entry).Visible()) << entry;
    // Nor is a class code for a pupil without a class.
    EXPECT_FALSE(ScreenOf("StatusMenu-big").Find("displayClassCode").Visible());
    // The dialog is not merely hidden: the scene has no such object.
    EXPECT_EQ(Scenes().FindObject("ClassManagementDialog"), nullptr);
}

TEST_F(StatusDialogs, JoiningANewClassIsAPlaceholderThatCloses)
{
    Open();
    // Pressing "yes" logs this text, and it is announced here as an expected problem.
    expectedProblems = {"OnValidated"};
    // A student in teacher mode gets the medium menu, the one tapped here for joining a class.
    Host<IUserTypeManager>().SetUserType(UserType::Student);
    OpenMenu();
    ASSERT_TRUE(Shows("StatusMenu-medium"));
    Tap("StatusMenu-medium", "joinNewClass");
    ASSERT_TRUE(Shows("JoinNewClassDialog"));
    Tap("JoinNewClassDialog", "yes");
    EXPECT_TRUE(session.Logged("OnValidated"));
    EXPECT_FALSE(Shows("JoinNewClassDialog"));
}

/// A reader that only keeps its switches.
struct QuietReader : Glimmerax::Accessibility::IScreenReader {
    void Reinitialize() override {}
    void Deactivate() override {}
    // Enabled and active follow the same switch, so turning navigation on makes the reader active
    // at once.
    bool IsEnabled() const override { return enabled; }
    bool IsActive() const override { return enabled; }
    void EnableAccessibility(bool enable) override { enabled = enable; }
    int SpeechRate() const override { return rate; }
    void SetSpeechRate(int value) override { rate = value; }
    bool enabled = false;
    // The speech rate test expects the slider to start at this value.
    int rate = 50;
};

class AccessibilityMenu : public StatusDialogs {
protected:
    // Hides the base fixture's OpenMenu and includes Open, so a test calls this alone. The manager
    // is bound before the scene opens, and the events recorded on the way are dropped, so that a
    // test sees only those of its own switches.
    void OpenMenu()
    {
        Application::Services().BindInstance(std::make_shared<Glimmerax::Accessibility::AccessibilityManager>(
            reader, Glimmerax::Accessibility::AccessibilitySettings{}));
        Open();
        StatusDialogs::OpenMenu();
        Tap("StatusMenu-big", "accessibility");
        analytics.events.clear();
    }
    const ControlScreen& Menu() const { return ScreenOf("Accessibility"); }
    void Switch(const char* name)
    {
        session.Click(Menu().Find(name));
        session.RunFor(0.3);
    }
    // The tests read this object's switches after the menu has changed them through the manager,
    // so both must work on the same reader.
    QuietReader reader;
};

TEST_F(AccessibilityMenu, OpeningChangesNothingAndTheReaderWaitsForNavigation)
{
    // Set before the menu opens, so that navigation and reader both start switched off.
    reader.readerEnabled = false;
    OpenMenu();
    ASSERT_TRUE(Shows("Accessibility"));
    EXPECT_TRUE(analytics.events.empty());
    EXPECT_FALSE(reader.enabled);
    EXPECT_FALSE(Menu().Find<Toggle>("accessibility").IsOn());
    EXPECT_FALSE(Menu().Find("reader").Interactable());

    Switch("accessibility");
    EXPECT_TRUE(reader.enabled);
    EXPECT_TRUE(Menu().Find("reader").Interactable());
    Switch("reader");
    EXPECT_TRUE(reader.readerEnabled);
    EXPECT_EQ(analytics.events, (std::vector<std::string>{"Toggle Accessibility Navigation enable=True",
                                                          "Toggle Accessibility Reader enable=True"}));

    // Navigation off takes the reader with it.
    analytics.events.clear();
    // One press gives two events here, navigation first and then the reader, because the reader
    // was on.
    Switch("accessibility");
    EXPECT_FALSE(reader.enabled);
    EXPECT_FALSE(reader.readerEnabled);
    EXPECT_FALSE(Menu().Find<Toggle>("reader").IsOn());
    EXPECT_FALSE(Menu().Find("reader").Interactable());
    EXPECT_EQ(analytics.events, (std::vector<std::string>{"Toggle Accessibility Navigation enable=False",
                                                          "Toggle Accessibility Reader enable=False"}));
    // The reader stays off this time, so switching navigation off again reports navigation alone.
    Switch("accessibility");
    analytics.events.clear();
    Switch("accessibility");
    EXPECT_EQ(analytics.events, std::vector<std::string>{"Toggle Accessibility Navigation enable=False"});
}

TEST_F(AccessibilityMenu, TheSpeechRateRoundsHalfwayToEven)
{
    OpenMenu();
    const auto slider = Menu().Find("speechRate");
    EXPECT_EQ(slider.GetNumber("value"), 50);
    // The two halves tell the rounding rules apart: 2.5 becomes 2 and 3.5 becomes 4, where
    // rounding halves up would give 3 and 4. The 70.2 is a plain case, rounded to 70.
    for (const auto& [value, rate] : {std::pair{2.5, 2}, std::pair{3.5, 4}, std::pair{70.2, 70}}) {
        slider.Set("value", value);
        // The new value is set first and then reported by the event, as a drag of the slider would
        // do.
        slider.Item().Invoke("moved");
        session.StepFrames(2);
        EXPECT_EQ(reader.rate, rate) << value;
    }
}

/// The login scene's dialog for a program that is too old, whose catalogue a grown-up opens.
class OutdatedApp : public StatusDialogs {
protected:
    // Takes the place of Open: nobody is signed in and teacher mode is left to the test. The
    // dialog is shown directly through its controller, so that no version has to be out of date.
    void OpenLogin()
    {
        auto& services = Application::Services();
        services.BindInstance(std::make_shared<TeacherMode::Settings>(TeacherMode::Settings{.codes = {11111}}));
        services.BindInstance(
            std::make_shared<TeacherWebSettings>(TeacherWebSettings{.appCatalog = "https://catalog.test"}));
        StartHost("offline-teacher");
        LoginScene::Open(SceneNames::LoginAccess);
        Scenes()
            .FindObject("OutdatedAppDialog")
            ->GetComponent<StatusMenu::Controllers::OutdatedAppDialogController>()
            ->DisplayDialog();
        session.RunFor(0.5);
    }
    bool KeypadShown() const { return ScreenOf("TeacherCode").Find("overlay").Visible(); }
};

TEST_F(OutdatedApp, InTeacherModeTheCatalogueOpensAtOnce)
{
    OpenLogin();
    // Switched on after the dialog is already showing, so the mode has to be looked at when "yes"
    // is pressed.
    Host<TeacherMode>().SetActive(true);
    EXPECT_EQ(ScreenOf("OutdatedAppDialog").Find<Engine::Text>("title").Value(), "Time for an update");
    Tap("OutdatedAppDialog", "yes");
    EXPECT_FALSE(KeypadShown());
    ASSERT_FALSE(Opened().empty());
    EXPECT_EQ(Opened().back(), "https://catalog.test");
}

TEST_F(OutdatedApp, OutOfTeacherModeTheCatalogueWaitsForTheTeacherCode)
{
    OpenLogin();
    Host<TeacherMode>().SetActive(false);
    Tap("OutdatedAppDialog", "yes");
    ASSERT_TRUE(KeypadShown());
    Tap("TeacherCode", "close");
    EXPECT_TRUE(Opened().empty());
    EXPECT_FALSE(Host<TeacherMode>().Active());

    // Closing the keypad gave up only that request; the dialog is still there and can be confirmed
    // again.
    Tap("OutdatedAppDialog", "yes");
    const auto keys = ScreenOf("TeacherCode").Find<List>("keys");
    // The first key is the digit 1, so five presses enter 11111.
    for (int i = 0; i < 5; ++i)
        session.Click(keys.At(0).Entry().Find("key"));
    session.RunFor(0.5);
    // The right code does two things: it turns teacher mode on and lets the waiting page open.
    EXPECT_TRUE(Host<TeacherMode>().Active());
    ASSERT_FALSE(Opened().empty());
    EXPECT_EQ(Opened().back(), "https://catalog.test");
}

} // namespace
} // namespace Account::Login::Testing
