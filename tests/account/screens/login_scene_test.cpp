#include "account/profiles/profile_settings.h"
#include "tests/account/screens/login_scene_fixture.h"

namespace Account::Login::Testing {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr const char* StudentToken = "offline-student";
constexpr const char* TeacherToken = "offline-teacher";

class SignIn : public LoginScene {
protected:
    const ControlScreen& Selection() const { return Screen("UserTypeSelection"); }
    const ControlScreen& Welcome() const { return Screen("WelcomeBack"); }
    /// Presses a choice of who plays, and waits until the sign-in has settled.
    void Choose(const char* userType)
    {
        session.Click(Selection().Find(userType));
        session.RunFor(1);
    }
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
    session.Step(0.05);
    EXPECT_EQ(NewestDialog(), "Signing in | Finish signing in in the browser window, then come back here.");
    EXPECT_TRUE(Selection().Find("overlay").Visible());
    session.RunFor(1);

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
}

TEST_F(SignIn, AReturningPupilIsWelcomedBackByNameAndTheAvatarTakesThemIntoTheGame)
{
    StartHost(StudentToken);
    Open(SceneNames::LoginAccess);
    Choose("student");
    Open(SceneNames::LoginAccess);

    EXPECT_FALSE(Selection().Root().Visible());
    ASSERT_TRUE(Welcome().Root().Visible());
    EXPECT_EQ(Welcome().Find<Engine::Text>("message").Value(), "Welcome back, Sam!");
    EXPECT_EQ(Welcome().Find("wrongUser").GetText("text"), "I am not Sam");
    EXPECT_THAT(Welcome().Find("avatar").GetText("path"), HasSubstr("Images/Account/Avatars/"));

    session.Click(Welcome().Find("launch"));
    session.Step(0.2);
    EXPECT_EQ(playSessions.starts, 1);
    session.RunFor(0.3);
    EXPECT_EQ(playSessions.starts, 2);
    EXPECT_FALSE(Welcome().Root().Visible());
}

TEST_F(SignIn, ATeacherSignsInAndGoesToTheMainMenu)
{
    StartHost(TeacherToken);
    Open(SceneNames::LoginAccess);
    Choose("teacher");
    EXPECT_EQ(playSessions.starts, 1);
    EXPECT_EQ(Host<IUserTypeManager>().GetUserType(), UserType::Teacher);
    EXPECT_TRUE(Session().LoggedIn());
    EXPECT_THAT(analytics.events, Contains("Finish Login user_type=Teacher"));
}

} // namespace
} // namespace Account::Login::Testing
