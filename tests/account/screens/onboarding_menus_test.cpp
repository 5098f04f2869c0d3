#include "account/backend/backend_stubs.h"
#include "account/profiles/profile_settings.h"
#include "account/screens/onboarding_menus.h"
#include "account/signin/backend_settings.h"
#include "profiles/model/profile.h"
#include "tests/account/screens/login_scene_fixture.h"

namespace Account::Login::Testing {
namespace {

/// The login scene's menus that set up a user who signs in for the first time, in the offline mode, whose class
/// "Offline class" has the code OFFLINE1.
class SetUpMenus : public LoginScene {
protected:
    void SignIn(const char* token, const char* userType, bool withoutClasses = true)
    {
        StartHost(token);
        if (withoutClasses)
            for (auto& group : Host<Backend::IBackendStub>().Groups())
                group.students.clear();
        Open(SceneNames::LoginAccess);
        session.Click(ScreenOf("UserTypeSelection").Find(userType));
        session.RunFor(1.5);
    }
    const ControlScreen& Code() const { return ScreenOf("ClassCodeMenu"); }
    void Type(const std::string& code)
    {
        Code().Find<Engine::Text>("codeInput").SetValue(code);
        session.RunFor(0.1);
    }
    /// The cells as they show: each character, or "_" for an empty cell.
    std::string Cells() const
    {
        std::string shown;
        const auto cells = Code().Find<List>("cells");
        for (int i = 0; i < cells.Count(); ++i) {
            const auto character = cells.At(i).Entry().GetText("character");
            shown += character.empty() ? "_" : character;
        }
        return shown;
    }
    void Join(const std::string& code)
    {
        Type(code);
        session.Click(Code().Find("validate"));
        session.Step(0.05);
        EXPECT_TRUE(Code().Find("overlay").Visible());
        session.RunFor(1.5);
    }
    /// A teacher whose classes are all gone signs in, with the account site at the address given.
    void SignInWithoutAClass(const std::string& site)
    {
        StartHost("offline-teacher");
        auto& groups = Host<Backend::IBackendStub>().Groups();
        madeClasses = groups;
        groups.clear();
        Host<BackendSettings>().host = site;
        Open(SceneNames::LoginAccess);
        session.Click(ScreenOf("UserTypeSelection").Find("teacher"));
        session.RunFor(1.5);
    }
    /// The menu asks every four seconds while there is no class, and lets the teacher in soon after one is made.
    void ExpectTheMenuToGoOnOnceAClassIsThere()
    {
        session.RunFor(8);
        EXPECT_TRUE(Shows("Onboarding"));
        Host<Backend::IBackendStub>().Groups() = madeClasses;
        session.RunFor(4.5);
        EXPECT_FALSE(Shows("Onboarding"));
        EXPECT_EQ(playSessions.starts, 1);
    }
    /// In a phone's window, a tablet's and the test's own, all held sideways, the menu's panel covers neither the
    /// game's title above it nor the legal links below it.
    void ExpectClearOfTheTitleAndTheLinks(const char* menu)
    {
        for (const Engine::Vector2 window :
             {Engine::Vector2{2340, 1080}, Engine::Vector2{2048, 1536}, Engine::Vector2{1024, 768}}) {
            session.ResizeWindow(window);
            session.StepFrames(2);
            const auto title = session.BoundsOf(ScreenOf("Scenery").Find("title"));
            const auto links = session.BoundsOf(ScreenOf("Scenery").Find("privacyPolicy"));
            const auto panel = session.BoundsOf(ScreenOf(menu).Find("panel"));
            EXPECT_GE(panel.y, title.Bottom()) << menu << " in " << window.x << "x" << window.y;
            EXPECT_LE(panel.Bottom(), links.y) << menu << " in " << window.x << "x" << window.y;
        }
    }
    Brimlo::Profiles::IProfile& Current() { return *Host<Brimlo::Profiles::IProfileManager>().Current(); }
    std::vector<std::string> Classes()
    {
        std::vector<std::string> ids;
        for (const auto& group : ProfileExtensions::GetGroups(Current()))
            ids.push_back(group.id);
        return ids;
    }

    std::vector<Backend::BackendGroupStub> madeClasses;
};

TEST_F(SetUpMenus, ANewPupilJoinsTheClassByItsCodeThenPicksAnAvatarAndPlays)
{
    SignIn("offline-student", "student");
    ASSERT_TRUE(Shows("ClassCodeMenu"));
    EXPECT_EQ(playSessions.starts, 0);
    ExpectClearOfTheTitleAndTheLinks("ClassCodeMenu");

    // Typed in any case, the code shows in capitals, and is taken only whole.
    Type("offl");
    EXPECT_EQ(Cells(), "OFFL____");
    EXPECT_FALSE(Code().Find("validate").Interactable());
    Type("offline1");
    EXPECT_EQ(Cells(), "OFFLINE1");
    EXPECT_TRUE(Code().Find("validate").Interactable());
    Join("offline1");
    EXPECT_FALSE(Shows("ClassCodeMenu"));
    EXPECT_EQ(Classes(), std::vector<std::string>{"offline-class-1"});

    // The avatar menu offers a random avatar at once; the arrows change it, and the one shown is saved.
    ASSERT_TRUE(Shows("AvatarSelection"));
    ExpectClearOfTheTitleAndTheLinks("AvatarSelection");
    const auto& menu = ScreenOf("AvatarSelection");
    EXPECT_EQ(menu.Find<Engine::Text>("welcome").Value(), "Welcome, Sam! Pick the creature that is you.");
    const auto offered = menu.Find("avatar").GetText("path");
    EXPECT_THAT(offered, testing::HasSubstr("Images/Account/Avatars/"));
    session.Click(menu.Find("next"));
    // The arrow jumps under the finger, and settles back.
    session.RunFor(0.05);
    EXPECT_GT(menu.Find("next").GetNumber("scale"), 1.1);
    session.RunFor(0.5);
    EXPECT_EQ(menu.Find("next").GetNumber("scale"), 1);
    const auto picked = menu.Find("avatar").GetText("path");
    EXPECT_NE(picked, offered);
    session.Click(menu.Find("validate"));
    session.RunFor(1.5);
    EXPECT_FALSE(Shows("AvatarSelection"));
    EXPECT_EQ("Images/Account/Avatars/" + ProfileExtensions::GetAvatar(Current()).value_or(""), picked);
    EXPECT_EQ(playSessions.starts, 1);
}

TEST_F(SetUpMenus, ACodeThatFailsSaysWhyAndTheMenuWaitsForAnother)
{
    SignIn("offline-student", "student");
    ASSERT_TRUE(Shows("ClassCodeMenu"));
    struct Case {
        std::string code;
        bool networkError;
        const char* message;
    };
    for (const auto& [code, networkError, message] :
         {Case{"NOPE1234", false, "This class code is unknown : NOPE1234"},
          Case{"OFFLINE1", true, "There is no internet connection. Check the connection and try again."}}) {
        network->networkError = networkError;
        Join(code);
        EXPECT_EQ(NewestDialog(), "Type the code of your class | " + std::string{message});
        PressInNewestDialog("ok");
        EXPECT_TRUE(Shows("ClassCodeMenu")) << code;
        EXPECT_EQ(Cells(), "________") << code;
        EXPECT_FALSE(Code().Find("overlay").Visible());
        EXPECT_TRUE(Code().Find("validate").Visible());
        EXPECT_TRUE(Classes().empty());
    }
    network->networkError = false;
    Join("OFFLINE1");
    EXPECT_TRUE(Shows("AvatarSelection"));
}

TEST_F(SetUpMenus, AGrownUpPutsThePupilOnlyIntoAClassOfTheirOwn)
{
    SignIn("offline-teacher", "teacher", false);
    auto profile = std::make_shared<Brimlo::Profiles::Profile>("offline-student-sam", "Sam");
    session.Await(Host<Brimlo::Profiles::Synchronization::ISyncProfileManager>().SynchronizedAddAndSelect(profile));
    auto* controller = Scenes().FindObject("Menus")->GetComponent<JoinClassMenuController>();
    const auto played = controller->Play({});
    session.RunFor(0.5);
    ASSERT_TRUE(Shows("ClassCodeMenu"));

    Join("NOPE1234");
    EXPECT_EQ(NewestDialog(), "Type the code of your class | This class code is unknown : NOPE1234");
    PressInNewestDialog("ok");
    EXPECT_TRUE(Classes().empty());

    Join("OFFLINE1");
    EXPECT_TRUE(played.IsDone());
    EXPECT_EQ(Classes(), std::vector<std::string>{"offline-class-1"});
    // The class is listed once, however often it is joined.
    const auto again = controller->Play({});
    session.RunFor(0.5);
    Join("OFFLINE1");
    EXPECT_TRUE(again.IsDone());
    EXPECT_TRUE(session.Logged("Is already a member of this group"));
    EXPECT_EQ(Classes().size(), 1U);
}

TEST_F(SetUpMenus, AGrownUpWithoutAClassIsSentToMakeOneAndGoesOnOnceItIsThere)
{
    SignInWithoutAClass("https://site.test");
    ASSERT_TRUE(Shows("Onboarding"));
    EXPECT_EQ(playSessions.starts, 0);
    ExpectClearOfTheTitleAndTheLinks("Onboarding");
    const auto grownUp = Host<LoginAccess::ILoginAccessController>().CurrentUser();
    ASSERT_TRUE(grownUp);
    EXPECT_THAT(ScreenOf("Onboarding").Find<Engine::Text>("message").Value(),
                testing::StartsWith("Hello " + grownUp->UserName() + "!"));

    // The owl hops, and hops again the next time the menu shows.
    session.RunFor(1);
    EXPECT_EQ(ScreenOf("Onboarding").Find("animator").GetText("state"), "");

    session.Click(ScreenOf("Onboarding").Find("goToAccount"));
    session.RunFor(0.5);
    EXPECT_TRUE(ScreenOf("Onboarding").Find("spinner").Visible());
    ASSERT_FALSE(session.device.openedUrls.empty());
    EXPECT_EQ(session.device.openedUrls.back(), "https://site.test/classes");
    EXPECT_THAT(NewestDialog(), testing::HasSubstr("Create your class on the account site."));
    ExpectTheMenuToGoOnOnceAClassIsThere();
}

TEST_F(SetUpMenus, TheStatusMenuOfAGrownUpWithoutAClassOffersNoChangeOfPupil)
{
    SignInWithoutAClass("https://site.test");
    ASSERT_TRUE(Shows("Onboarding"));
    // As a teacher who signs in in person is.
    Host<TeacherMode>().SetActive(true);
    session.Click(ScreenOf("UserBlock").Find("block"));
    session.RunFor(0.5);
    const ControlScreen& menu = ScreenOf("StatusMenu-big");
    ASSERT_TRUE(menu.Root().Visible());
    std::string offered;
    for (const char* entry : {"displayClassCode", "changeProfile", "classManagement", "logout", "quit"})
        if (menu.Find(entry).Visible())
            offered += std::string{offered.empty() ? "" : " "} + entry;
    EXPECT_EQ(offered, "classManagement logout quit");
}

TEST_F(SetUpMenus, WithoutAnAccountSiteTheGrownUpIsNotSentAnywhereAndTheMenuGoesOnOnceAClassIsThere)
{
    SignInWithoutAClass("");
    ASSERT_TRUE(Shows("Onboarding"));
    EXPECT_FALSE(ScreenOf("Onboarding").Find("goToAccount").Visible());
    ExpectTheMenuToGoOnOnceAClassIsThere();
    EXPECT_TRUE(session.device.openedUrls.empty());
}

} // namespace
} // namespace Account::Login::Testing
