/*
 * Plays the login scene from the user's side: the tests press buttons on offscreen screens, let
 * simulated time pass and look at the dialogs, profiles, analytics and game starts that follow.
 * The usual path starts the host with a user's token, opens the login scene and chooses a user
 * type; opening the scene again with a pupil signed in shows the welcome instead of the choice.
 * What StartHost hands to the installers, such as the profile capacity, must be set before it,
 * while the network stub can be changed between steps. A derived fixture covers failures in the
 * online flow.
 */
#include "account/profiles/profile_settings.h"
#include "account/screens/profile_views.h"
#include "localisation/locales/locale_manager.h"
#include "profiles/model/profile.h"
#include "tests/account/screens/login_scene_fixture.h"

#include <filesystem>
#include <map>

namespace Account::Login::Testing {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// StartHost puts this into the token that the stubs' sign-in hands out, so it settles who gets
// signed in, whichever button a test presses.
constexpr const char* StudentToken = "offline-student";
constexpr const char* TeacherToken = "offline-teacher";

class SignIn : public LoginScene {
protected:
    SignIn()
    {
        // A scene with nothing in it, for a test that has to leave the login scene.
        Scenes().Define({.name = "Empty", .build = [](Scene&) {}});
    }

    // The screen is looked up on each call and not kept, so a test can load the scene again
    // between two calls.
    const ControlScreen& Selection() const { return ScreenOf("UserTypeSelection"); }
    const ControlScreen& Welcome() const { return ScreenOf("WelcomeBack"); }
    /// Presses a choice of who plays, and waits until the sign-in has settled and a new pupil is set up.
    void Choose(const char* userType)
    {
        // One second is ample for the stub network, which StartHost gives a delay of 0.1 seconds.
        // A test that raises the delay to 5 presses the button itself instead of coming through
        // here.
        session.Click(Selection().Find(userType));
        session.RunFor(1);
        SetUpNewPupil();
    }
    /// A new pupil joins the offline class and takes the avatar offered.
    void SetUpNewPupil()
    {
        // Both steps are taken only if their screen is showing, so the same helper also serves a
        // teacher, a returning pupil and a sign-in that failed.
        if (ScreenOf("ClassCodeMenu").Root().Visible()) {
            ScreenOf("ClassCodeMenu").Find<Engine::Text>("codeInput").SetValue("OFFLINE1");
            // Gives the screen a moment to take in the typed code before the button is pressed.
            session.RunFor(0.1);
            session.Click(ScreenOf("ClassCodeMenu").Find("validate"));
            session.RunFor(1.5);
        }
        if (ScreenOf("AvatarSelection").Root().Visible()) {
            session.Click(ScreenOf("AvatarSelection").Find("validate"));
            session.RunFor(1.5);
        }
    }
    // The function shares its name with the Profiles namespace. Lookup of a name before :: passes
    // over functions, so Profiles::ProfileAvatarBundle still means the namespace inside these
    // tests.
    Brimlo::Profiles::Synchronization::ISyncProfileManager& Profiles()
    {
        return Host<Brimlo::Profiles::Synchronization::ISyncProfileManager>();
    }
    LoginAccess::ILoginAccessController& Session() { return Host<LoginAccess::ILoginAccessController>(); }
};

TEST_F(SignIn, ANewPupilSaysWhoTheyAreSignsInAndGoesIntoTheGameWithAnAvatar)
{
    StartHost(StudentToken);
    Open(SceneNames::LoginAccess);
    EXPECT_TRUE(Selection().Root().Visible());
    EXPECT_FALSE(Welcome().Root().Visible());
    EXPECT_EQ(Selection().Find<Engine::Text>("prompt").Value(), "Who is playing?");

    session.Click(Selection().Find("student"));
    // Shorter than the network's delay of 0.1 seconds, so the sign-in is still under way and its
    // dialog and overlay can be seen.
    session.Step(0.05);
    EXPECT_EQ(NewestDialog(), "Signing in | Finish signing in in the browser window, then come back here.");
    EXPECT_TRUE(Selection().Find("overlay").Visible());
    session.RunFor(1);
    SetUpNewPupil();

    // The dialog that asked for the browser must have closed by itself, as nothing here pressed a
    // button in it.
    EXPECT_EQ(NewestDialog(), "");
    EXPECT_EQ(playSessions.starts, 1);
    const auto profile = Profiles().Current();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->Nickname(), "Sam");
    EXPECT_TRUE(Host<Profiles::ProfileAvatarBundle>().GetAvatar(ProfileExtensions::GetAvatar(*profile).value_or("")));
    EXPECT_EQ(ProfileExtensions::GetCultureName(*profile), "en-US");
    EXPECT_EQ(Host<IUserTypeManager>().GetUserType(), UserType::Student);
    EXPECT_THAT(analytics.events, Contains("Display LoginAccess Screen screen_name=UserTypeSelection"));
    EXPECT_THAT(analytics.events, Contains("Try Login user_type=Student"));
    EXPECT_THAT(analytics.events, Contains("Finish Login user_type=Student"));
    EXPECT_THAT(analytics.events, Contains("Navigate Menu element_name=student element_group_name=UserType "
                                           "element_scene_name=ScLoginAccess"));
}

TEST_F(SignIn, TheFirstFrameMakesWhatItShowsAndTheKeypadAndTheClassCodeComeFilledInTheFramesAfter)
{
    StartHost(StudentToken);
    // Defined and loaded by hand, because Open runs a whole second after loading and would go past
    // the first frames that matter here.
    Scenes().Define(Screens::LoginSceneDefinition());
    session.Await(Scenes().Load({SceneNames::LoginAccess}));
    EXPECT_TRUE(ScreenOf("Scenery").Loaded());
    EXPECT_FALSE(ScreenOf("TeacherCode").Loaded());
    EXPECT_FALSE(ScreenOf("ClassCodeMenu").Loaded());

    // Two frames are enough for the screens put off at first to be made and filled, though they
    // stay hidden until they are needed.
    session.StepFrames(2);
    EXPECT_EQ(ScreenOf("TeacherCode").Find<Engine::List>("keys").Count(), 10);
    EXPECT_EQ(ScreenOf("ClassCodeMenu").Find<Engine::List>("cells").Count(), Screens::ClassCodeSize);
    EXPECT_FALSE(ScreenOf("ClassCodeMenu").Root().Visible());
    session.RunFor(1);
    EXPECT_TRUE(Selection().Root().Visible());
}

TEST_F(SignIn, AReturningPupilIsWelcomedBackByNameAndTheAvatarTakesThemIntoTheGame)
{
    StartHost(StudentToken);
    Open(SceneNames::LoginAccess);
    // The first pass creates Sam's profile and accounts for one game start; the second Open then
    // finds Sam signed in.
    Choose("student");
    Open(SceneNames::LoginAccess);

    EXPECT_FALSE(Selection().Root().Visible());
    ASSERT_TRUE(Welcome().Root().Visible());
    EXPECT_EQ(Welcome().Find<Engine::Text>("message").Value(), "Welcome back, Sam!");
    EXPECT_EQ(Welcome().Find("wrongUser").GetText("text"), "I am not Sam");
    EXPECT_THAT(Welcome().Find("avatar").GetText("path"), HasSubstr("Images/Account/Avatars/"));

    session.Click(Welcome().Find("launch"));
    // The game must not start at once: the count is still 1 at 0.2 seconds after the press and has
    // to be 2 by 0.5 seconds.
    session.Step(0.2);
    EXPECT_EQ(playSessions.starts, 1);
    session.RunFor(0.3);
    EXPECT_EQ(playSessions.starts, 2);
    EXPECT_FALSE(Welcome().Root().Visible());
}

TEST_F(SignIn, AWelcomedPupilOpensTheSmallStatusMenuAndInTeacherModeTheMediumOneThatJoinsAClass)
{
    // Bound before StartHost, which ends by initialising the host, so that teacher mode finds its
    // code there.
    Application::Services().BindInstance(
        std::make_shared<TeacherMode::Settings>(TeacherMode::Settings{.codes = {11111}}));
    StartHost(StudentToken);
    Open(SceneNames::LoginAccess);
    Choose("student");
    Open(SceneNames::LoginAccess);
    ASSERT_TRUE(Welcome().Root().Visible());
    EXPECT_EQ(ScreenOf("UserBlock").Find<Engine::Text>("userName").Value(), "Sam");

    // Presses the same user block each time; whether the small or the medium menu answers depends
    // on teacher mode.
    const auto open = [&] {
        session.Click(ScreenOf("UserBlock").Find("block"));
        session.RunFor(0.5);
    };
    open();
    EXPECT_TRUE(ScreenOf("StatusMenu-small").Root().Visible());
    EXPECT_FALSE(ScreenOf("StatusMenu-small").Find("joinNewClass").Visible());
    session.Click(ScreenOf("StatusMenu-small").Find("close"));
    session.RunFor(0.5);

    // A teacher at the pupil's side switches teacher mode on with the code.
    EXPECT_FALSE(Host<TeacherMode>().Active());
    session.Click(ScreenOf("UserBlock").Find("teacherMode"));
    session.RunFor(0.5);
    const auto keys = ScreenOf("TeacherCode").Find<List>("keys");
    // The code 11111 has five equal digits, so five presses on the first key enter it whole. No
    // confirming button is pressed afterwards.
    for (int i = 0; i < 5; ++i)
        session.Click(keys.At(0).Entry().Find("key"));
    session.RunFor(0.5);
    EXPECT_TRUE(Host<TeacherMode>().Active());
    open();
    ASSERT_TRUE(ScreenOf("StatusMenu-medium").Root().Visible());
    EXPECT_FALSE(ScreenOf("StatusMenu-small").Root().Visible());
    session.Click(ScreenOf("StatusMenu-medium").Find("joinNewClass"));
    session.RunFor(0.5);
    EXPECT_FALSE(ScreenOf("StatusMenu-medium").Root().Visible());
    EXPECT_TRUE(ScreenOf("JoinNewClassDialog").Root().Visible());
}

TEST_F(SignIn, WithNobodySignedInTheStatusMenuOffersNeitherAChangeOfPupilNorASignOut)
{
    StartHost(StudentToken);
    Open(SceneNames::LoginAccess);
    // Opens the menu, joins the names of the visible entries with spaces in the order of the list,
    // and closes the menu again so that it can be called a second time. With only quit visible it
    // returns "quit", without a leading space.
    const auto offered = [&] {
        session.Click(ScreenOf("UserBlock").Find("block"));
        session.RunFor(0.5);
        const ControlScreen& menu = ScreenOf("StatusMenu-small");
        EXPECT_TRUE(menu.Root().Visible());
        std::string entries;
        for (const char* entry : {"changeProfile", "logout", "quit"})
            if (menu.Find(entry).Visible())
                entries += std::string{entries.empty() ? "" : " "} + entry;
        session.Click(menu.Find("close"));
        session.RunFor(0.5);
        return entries;
    };
    EXPECT_EQ(offered(), "quit");

    Choose("student");
    Open(SceneNames::LoginAccess);
    ASSERT_TRUE(Welcome().Root().Visible());
    EXPECT_EQ(offered(), "changeProfile logout quit");
}

TEST_F(SignIn, ATeacherSignsInAndGoesToTheMainMenu)
{
    StartHost(TeacherToken);
    Open(SceneNames::LoginAccess);
    Choose("teacher");
    // A grown-up's sign-in ends in the same Start call as a pupil's, so the one counter serves for
    // both.
    EXPECT_EQ(playSessions.starts, 1);
    EXPECT_EQ(Host<IUserTypeManager>().GetUserType(), UserType::Teacher);
    EXPECT_TRUE(Session().LoggedIn());
    EXPECT_THAT(analytics.events, Contains("Finish Login user_type=Teacher"));
}

TEST_F(SignIn, TheLegalLinksOpenTheProgramsOwnPagesInTheLanguageOfTheScreens)
{
    StartHost(StudentToken);
    for (const char* culture : {"en-US", "de-DE", "ja-JP", "fi-FI"}) {
        Host<Yarv::Glocalization::LocaleManager>().SetLocaleUI(std::string{culture});
        Open(SceneNames::LoginAccess);
        // There are no pages of its own for fi-FI, so the English ones must open; the other three
        // cultures lead to their own folder.
        const std::string shown = std::string{culture} == "fi-FI" ? "en-US" : culture;
        for (const auto& [button, page] :
             {std::pair{"privacyPolicy", "privacy-policy"}, std::pair{"termsAndConditions", "terms-and-conditions"}}) {
            ASSERT_TRUE(ScreenOf("Scenery").Find(button).Visible()) << culture;
            session.Click(ScreenOf("Scenery").Find(button));
            // An assertion and not an expectation, since back() on an empty list would be
            // undefined.
            ASSERT_FALSE(session.device.openedUrls.empty());
            const std::string opened = session.device.openedUrls.back();
            EXPECT_THAT(opened, testing::StartsWith("file:///")) << culture;
            EXPECT_THAT(opened, testing::EndsWith("/Legal/" + shown + "/" + page + ".html")) << culture;
            EXPECT_TRUE(std::filesystem::is_regular_file(opened.substr(std::string_view{"file://"}.size())));
        }
    }
}

TEST_F(SignIn, ADeviceOnlyProfilesClassIsNamedInTheScreensLanguageAlsoWhereItsSaveHoldsTheKey)
{
    StartHost(TeacherToken);
    auto& locales = Host<Yarv::Glocalization::LocaleManager>();
    const auto avatars = Profiles::ProfileAvatarBundle::FromFolder("Images/Account/Avatars", {"owl"});
    Brimlo::Profiles::Profile made{"p1", "Noor"};
    // The language is set before the group is added, because AddLocalGroup stores the class name
    // as text in the language of that moment. That is why this profile stays German in all the
    // cases below.
    locales.SetLocaleUI(std::string{"de-DE"});
    ProfileExtensions::AddLocalGroup(made);
    Brimlo::Profiles::Profile saved{"p2", "Ines"};
    // This save holds the text's key instead of a finished name, so its class is translated anew
    // each time it is shown: Japanese under ja-JP, English under en-US.
    ProfileExtensions::AddGroup(saved,
                                {.id = ProfileExtensions::LocalGroupId, .name = "Glimmerax.Profiles.LocalClassLabel"});

    const struct {
        const char* culture;
        const char* made;
        const char* saved;
    } cases[] = {
        {"de-DE", "Nur auf diesem Gerät", "Nur auf diesem Gerät"},
        {"ja-JP", "Nur auf diesem Gerät", "この端末のみ"},
        {"en-US", "Nur auf diesem Gerät", "On this device only"},
    };
    for (const auto& c : cases) {
        locales.SetLocaleUI(std::string{c.culture});
        EXPECT_EQ(Views::ClassesLine(ProfileExtensions::ToViewData(made, avatars, true)), c.made) << c.culture;
        EXPECT_EQ(Views::ClassesLine(ProfileExtensions::ToViewData(saved, avatars, true)), c.saved) << c.culture;
    }
}

TEST_F(SignIn, TheChoicesSpeakInOneSizeThatTheLongestSetsUnderTheTitleThatTheMenuSettingsName)
{
    StartHost(StudentToken);
    // Bound after the host has started but before the scene is first opened, which is early enough
    // for the title to be taken from it.
    Application::Services().BindInstance(
        std::make_shared<MainMenuSettings>(MainMenuSettings{.titleResourcePath = "Images/Account/Garland"}));
    std::map<std::string, int> common;
    for (const char* culture : {"en-US", "el-GR"}) {
        Host<Yarv::Glocalization::LocaleManager>().SetLocaleUI(std::string{culture});
        Open(SceneNames::LoginAccess);
        EXPECT_EQ(ScreenOf("Scenery").Find("title").GetText("path"), "Images/Account/Garland");
        std::vector<int> sizes;
        for (const char* label : {"studentLabel", "teacherLabel", "parentLabel"})
            sizes.push_back(static_cast<int>(Selection().Find(label).GetNumber("bestFitSize")));
        // Comparing all three with the first shows that they are equal without fixing the size
        // itself, which depends on the language.
        EXPECT_THAT(sizes, ElementsAre(sizes[0], sizes[0], sizes[0])) << culture;
        // The common size must also be set as the label's upper limit, or a label with a short
        // text could grow beyond the others.
        EXPECT_EQ(Selection().Find("teacherLabel").GetNumber("bestFitMaximumSize"), sizes[0]) << culture;
        common[culture] = sizes[0];
    }
    // Short labels grow together to fill their buttons; a long one holds all three back.
    EXPECT_GT(common["en-US"], 26);
    EXPECT_LT(common["el-GR"], common["en-US"]);
}

TEST_F(SignIn, AFailedSignInIsToldPlainlyAndTheChoicesWorkAgain)
{
    // Each case switches on one fault in the stub and names the dialog it must lead to. Only the
    // missing network gets a message of its own; an error on the server gets the general one.
    const struct {
        const char* fault;
        std::function<void(Backend::Testing::NetworkStub&)> inject;
        const char* dialog;
    } cases[] = {
        {"no network", [](auto& network) { network.networkError = true; },
         "Sign in | There is no internet connection. Check the connection and try again."},
        {"backend answers 500", [](auto& network) { network.internalError = true; },
         "Sign in | Something went wrong. Please try again in a moment."},
    };
    expectedProblems = {"Emulated network error", "Emulated internal server error",
                        "Something went wrong during logging"};
    StartHost(StudentToken);
    Open(SceneNames::LoginAccess);
    for (const auto& c : cases) {
        c.inject(*network);
        Choose("student");
        EXPECT_EQ(NewestDialog(), c.dialog) << c.fault;
        EXPECT_FALSE(Session().LoggedIn()) << c.fault;
        PressInNewestDialog("ok");

        EXPECT_TRUE(Selection().Root().Visible()) << c.fault;
        EXPECT_FALSE(Selection().Find("overlay").Visible()) << c.fault;
        // The failed attempt must not have reached the game, or the count of 1 after the second
        // attempt would prove nothing.
        EXPECT_EQ(playSessions.starts, 0) << c.fault;
        *network = {};
        // The assignment clears the fault in the very stub that the host uses, and the delay along
        // with it, so the delay has to be set again.
        network->delay = 0.1F;
        Choose("student");
        EXPECT_EQ(playSessions.starts, 1) << c.fault;

        // Back to the state at the start of a case: no games counted and nobody signed in, so that
        // the next Open shows the choice and not the welcome.
        playSessions.starts = 0;
        session.Await(Session().Logout({}, true));
        Open(SceneNames::LoginAccess);
    }
}

TEST_F(SignIn, APupilWhoSignsInAgainFindsTheirProfile)
{
    StartHost(StudentToken);
    Open(SceneNames::LoginAccess);
    Choose("student");
    const auto profile = Profiles().Current();
    session.Await(Session().Logout({}, true));
    Open(SceneNames::LoginAccess);
    Choose("student");

    EXPECT_EQ(playSessions.starts, 2);
    // Signing out with everything saved keeps the profile on the device, and the second sign-in
    // must take up that same object instead of adding another.
    EXPECT_EQ(Profiles().Count(), 1);
    EXPECT_EQ(Profiles().Current(), profile);
}

TEST_F(SignIn, AProfileThatCannotBeAddedLeavesNothingOfItsSynchronisationBehind)
{
    expectedProblems = {"excess of capacity", "Something went wrong during logging"};
    // Has to come before StartHost, which copies the number into the profile installer.
    profileCapacity = 1;
    StartHost(StudentToken);
    // Lou takes the only place, so the sign-in itself succeeds but Sam's profile is refused.
    session.Await(Profiles().SynchronizedAdd(std::make_shared<Brimlo::Profiles::Profile>("someone-else", "Lou")));
    Open(SceneNames::LoginAccess);
    Choose("student");

    EXPECT_EQ(NewestDialog(), "Sign in | Something went wrong. Please try again in a moment.");
    EXPECT_EQ(playSessions.starts, 0);
    // The refused profile never becomes current, so the lookup uses a new one with the pupil's id
    // and name.
    const Brimlo::Profiles::Profile sam{"offline-student-sam", "Sam"};
    EXPECT_FALSE(Host<Brimlo::Synchronization::ISynchronizerManager<Brimlo::Profiles::IProfile>>().Contains(sam));
}

/// The servers' way of signing in, over the stubs, where signing out quits the play and loads the login scene anew.
class SetUpFailure : public SignIn {
protected:
    SetUpFailure()
    {
        // The host is given this same object, not a copy. It must say Offline while StartHost
        // installs the stubs, and a later change of the name is then seen by the host too.
        loginMode = std::make_shared<LoginAccessMode>(LoginAccessMode{.name = "Offline"});
        // Makes Quit load the login scene, so a sign-out replaces the screens, and a message shown
        // only after it would be lost with them.
        playSessions.quitReloadsTheLoginScene = true;
        expectedProblems = {"Emulated internal server error", "The game could not start",
                            "Something went wrong during logging"};
    }
    void SignInAs(const char* token, const char* userType)
    {
        StartHost(token);
        // The stubs are in place; from here on the pupil's and the grown-up's own sign-ins run over them.
        loginMode->name = "Online";
        Open(SceneNames::LoginAccess);
        Choose(userType);
    }
    // Expects the failure's dialog to be open. Being still signed in at that point proves the
    // order: the user is told first, and only closing the dialog starts the sign-out.
    void ExpectToldThenSignedOutIntoAFreshScene()
    {
        EXPECT_EQ(NewestDialog(), "Sign in | Something went wrong. Please try again in a moment.");
        EXPECT_TRUE(Session().LoggedIn());
        // Both faults are lifted before the button is pressed, so that the sign-out and the
        // reloaded scene run undisturbed.
        network->internalError = false;
        playSessions.failStart = false;
        PressInNewestDialog("ok");
        session.RunFor(1);

        EXPECT_FALSE(Session().LoggedIn());
        EXPECT_EQ(playSessions.quits, 1);
        EXPECT_EQ(NewestDialog(), "");
        // Asked for first, because the scene has been loaded anew and the lookups below need the
        // new screen to be there.
        ASSERT_NE(Scenes().FindObject("UserTypeSelection"), nullptr);
        EXPECT_TRUE(Selection().Root().Visible());
        EXPECT_FALSE(Selection().Find("overlay").Visible());
    }
};

TEST_F(SetUpFailure, APupilWhoseGameCannotStartIsToldBeforeTheSignOutReloadsTheScene)
{
    playSessions.failStart = true;
    SignInAs(StudentToken, "student");
    // The attempt is counted before it throws, so 1 means that the game was asked for and failed,
    // and was not tried again.
    EXPECT_EQ(playSessions.starts, 1);
    ExpectToldThenSignedOutIntoAFreshScene();
}

TEST_F(SetUpFailure, AGrownUpWhoseClassesCannotBeReadIsToldBeforeTheSignOutReloadsTheScene)
{
    // The server fails from the moment the grown-up is signed in.
    StartHost(TeacherToken);
    loginMode->name = "Online";
    // Needs a started host, yet must be in place before anybody signs in, which is why this test
    // does not use SignInAs. The check on the user keeps a change to nobody from switching the
    // fault on again during the sign-out.
    const auto failOnceSignedIn =
        Session().OnCurrentUserChanged().Subscribe([this](const LoginAccess::UserInfoPtr& user) {
            if (user)
                network->internalError = true;
        });
    Open(SceneNames::LoginAccess);
    Choose("teacher");
    // The failure strikes between the sign-in and the game, so no start is ever asked for.
    EXPECT_EQ(playSessions.starts, 0);
    ExpectToldThenSignedOutIntoAFreshScene();
}

TEST_F(SignIn, StoppingTheSignInGivesTheChoicesBackWithoutSigningIn)
{
    StartHost(StudentToken);
    // Long enough that the sign-in is still waiting when its dialog is closed half a second later.
    network->delay = 5;
    Open(SceneNames::LoginAccess);
    session.Click(Selection().Find("student"));
    session.RunFor(0.5);
    PressInNewestDialog("ok");
    // Goes well past the 5 seconds of the delay, so an answer that arrives after the user has
    // stopped would show itself as a sign-in or a game start.
    session.RunFor(6);

    EXPECT_FALSE(Session().LoggedIn());
    EXPECT_EQ(playSessions.starts, 0);
    EXPECT_TRUE(Selection().Root().Visible());
    EXPECT_FALSE(Selection().Find("overlay").Visible());
    EXPECT_TRUE(session.Logged("The user cancelled the login. isCancelled:False isCanceledConfirm:True"));
}

TEST_F(SignIn, AGameThatFailsToStartAfterTheWelcomeKeepsThePupilSignedIn)
{
    StartHost(StudentToken);
    Open(SceneNames::LoginAccess);
    // Can be set this late because the list is read only in TearDown.
    expectedProblems = {"The game could not start"};
    Choose("student");
    // Only now, since the first sign-in has to succeed for Sam to be welcomed at all.
    playSessions.failStart = true;
    Open(SceneNames::LoginAccess);
    session.Click(Welcome().Find("launch"));
    session.RunFor(1);

    EXPECT_EQ(NewestDialog(), "Sign in | Something went wrong. Please try again in a moment.");
    PressInNewestDialog("ok");
    // Here lies the difference from a failure during a new sign-in, which signs the pupil out
    // again: after the welcome the session and the profile are kept, and only the play is quit.
    EXPECT_TRUE(Session().LoggedIn());
    EXPECT_NE(Profiles().Current(), nullptr);
    EXPECT_EQ(playSessions.quits, 1);
}

TEST_F(SignIn, TheWrongPupilIsSignedOutAndAnUnsavedProgressGoesOnlyWhenAGrownUpSaysSo)
{
    StartHost(StudentToken);
    Open(SceneNames::LoginAccess);
    Choose("student");
    const auto profile = Profiles().Current();
    // Release takes the profile out of the synchroniser alone; the profile manager still holds it,
    // so it stays the current one.
    const auto unsaved = [&] {
        // The save has not reached the cloud: nothing knows it as synchronised.
        Host<Brimlo::Synchronization::ISynchronizerManager<Brimlo::Profiles::IProfile>>().Release(*profile);
    };

    Open(SceneNames::LoginAccess);
    unsaved();
    session.Click(Welcome().Find("wrongUser"));
    session.RunFor(0.5);
    EXPECT_EQ(NewestDialog(), "Sign out anyway? | Some progress has not been saved online yet. If you sign out now, "
                              "it will be lost on this device.");
    PressInNewestDialog("cancel");
    EXPECT_TRUE(Session().LoggedIn());
    EXPECT_EQ(Profiles().Current(), profile);
    // The play has been quit once by now although the sign-out was declined; the second round
    // brings the count to 2.
    EXPECT_EQ(playSessions.quits, 1);

    Open(SceneNames::LoginAccess);
    unsaved();
    session.Click(Welcome().Find("wrongUser"));
    session.RunFor(0.5);
    PressInNewestDialog("ok");
    EXPECT_FALSE(Session().LoggedIn());
    // Agreeing to the loss removes the unsaved profile from the device, unlike an ordinary
    // sign-out, which keeps it.
    EXPECT_EQ(Profiles().Count(), 0);
    EXPECT_EQ(playSessions.quits, 2);
}

TEST_F(SignIn, ASignedOutPupilWhoIsNotTheWelcomedOneChoosesAgainUntilTheSceneGoes)
{
    StartHost(StudentToken);
    Open(SceneNames::LoginAccess);
    Choose("student");
    Open(SceneNames::LoginAccess);
    // The session ends elsewhere while the welcome shows, as a refused refresh on resume ends it.
    session.Await(Session().Logout({}, true));
    session.Click(Welcome().Find("wrongUser"));
    session.RunFor(1);
    EXPECT_TRUE(Selection().Root().Visible());
    // Keeps the new sign-in waiting, so that it is certainly unfinished when the scene goes away.
    network->delay = 5;
    session.Click(Selection().Find("student"));
    session.RunFor(0.5);

    // Leaving the scene cancels that sign-in for good: the choice stops, and does not start over and over.
    session.Await(Scenes().Load({"Empty"}));
    session.RunFor(1);
    EXPECT_TRUE(session.Logged("===> PlayUserTypeSelection: Cancelled."));
    int restarts = 0;
    for (const auto& line : session.log)
        restarts += line.text.find("Unexpected error, restart login") != std::string::npos;
    // Each log line with the text adds one to the count. A single restart is expected over the
    // whole test; a second would mean that the cancelled choice had begun again.
    EXPECT_EQ(restarts, 1);
}

} // namespace
} // namespace Account::Login::Testing
