/*
 * Adds mode components to objects in the open main menu scene and checks whether they show or hide
 * them. A check lets two frames pass and then reads the object's own active flag. What a component
 * judges by comes from the host's services, such as the user type and the teacher mode, or from
 * values passed to it, such as a profile or lists of platforms.
 */
#include "account/profiles/profile_settings.h"
#include "account/screens/mode_components.h"
#include "tests/account/screens/login_scene_fixture.h"

namespace Account::Login::Testing {
namespace {

using namespace Modes;

/// Objects of the main menu's scene that mode components show and hide.
class ModeComponents : public LoginScene {
protected:
    ModeComponents()
    {
        StartHost("offline-teacher");
        Open(SceneNames::MainMenu);
    }
    SceneObject& NewObject() { return Scenes().Active().CreateObject("Element"); }
    // Gives the components two frames to act before the flag is read. The flag is the object's
    // own, so a hidden parent does not alter the answer.
    bool Shown(SceneObject& object)
    {
        session.StepFrames(2);
        return object.ActiveSelf();
    }
};

TEST_F(ModeComponents, AUserTypeMaskShowsTheObjectOnlyToTheTypesItNames)
{
    auto& userType = Host<IUserTypeManager>();
    for (const auto& [type, shown] : {std::pair{UserType::Teacher, true}, std::pair{UserType::Student, false},
                                      std::pair{UserType::Parent, false}}) {
        userType.SetUserType(type);
        auto& object = NewObject();
        object.AddComponent<UserTypeModeComponent>(userType, std::vector<UserType>{UserType::Teacher});
        EXPECT_EQ(Shown(object), shown) << static_cast<int>(type);
    }
}

TEST_F(ModeComponents, SeveralOnOneObjectNeedAllOrAnyAsTheOneThatRefreshesSays)
{
    Host<IUserTypeManager>().SetUserType(UserType::Teacher);
    const auto here = Engine::Application::Platform();
    for (const bool all : {true, false}) {
        auto& object = NewObject();
        auto& user = object.AddComponent<UserTypeModeComponent>(Host<IUserTypeManager>(),
                                                                std::vector<UserType>{UserType::Teacher});
        // The first list names the platforms to show on, and an empty one sets no limit; the
        // second names those to hide on. With the running platform in the second, this condition
        // fails while the user type's holds, so the object shows if any will do and hides if all
        // are needed.
        auto& platform = object.AddComponent<RuntimePlatformModeComponent>(std::vector<Engine::RuntimePlatform>{},
                                                                           std::vector<Engine::RuntimePlatform>{here});
        // Both get the same flag, as either may be the one that refreshes, and they get it before
        // Shown lets frames run.
        user.shouldFulfillAllConditions = platform.shouldFulfillAllConditions = all;
        EXPECT_EQ(Shown(object), !all) << all;
    }
}

TEST_F(ModeComponents, ThePlatformMasksTheProfileAndTheSettingsEachDecideAlone)
{
    const auto here = Engine::Application::Platform();
    // A platform that is not the running one: LinuxPlayer on Android, Android on everything else.
    const auto elsewhere = here == Engine::RuntimePlatform::Android ? Engine::RuntimePlatform::LinuxPlayer
                                                                    : Engine::RuntimePlatform::Android;
    // The last case works out its expected value from this mode too, so it holds whichever mode
    // the host has.
    const auto& loginMode = Host<LoginAccessMode>();
    const auto classless = std::make_shared<Brimlo::Profiles::Profile>("p-1", "Bo");
    auto local = std::make_shared<Brimlo::Profiles::Profile>("p-2", "Cy");
    ProfileExtensions::AddLocalGroup(*local);
    using Platforms = std::vector<Engine::RuntimePlatform>;
    // Pairs a step that adds one component with whether the object should then show. A platform in
    // both lists is hidden, so the second list wins. Passing true after the profile turns that
    // component's answer round.
    const std::vector<std::pair<std::function<void(SceneObject&)>, bool>> cases{
        {[](SceneObject& o) { o.AddComponent<RuntimePlatformModeComponent>(Platforms{}, Platforms{}); }, true},
        {[&](SceneObject& o) { o.AddComponent<RuntimePlatformModeComponent>(Platforms{here}, Platforms{here}); },
         false},
        {[&](SceneObject& o) { o.AddComponent<RuntimePlatformModeComponent>(Platforms{elsewhere}, Platforms{}); },
         false},
        // A profile without classes counts as online.
        {[&](SceneObject& o) { o.AddComponent<OnlineProfileModeComponent>(classless); }, true},
        {[&](SceneObject& o) { o.AddComponent<OnlineProfileModeComponent>(local); }, false},
        {[&](SceneObject& o) { o.AddComponent<OnlineProfileModeComponent>(local, true); }, true},
        {[](SceneObject& o) { o.AddComponent<TeacherGuideModeComponent>(TeacherWebSettings{}); }, true},
        {[](SceneObject& o) {
             o.AddComponent<TeacherGuideModeComponent>(TeacherWebSettings{.enableTeacherGuide = false});
         },
         false},
        {[](SceneObject& o) { o.AddComponent<ResetProgressionModeComponent>(nullptr); }, false},
        {[](SceneObject& o) { o.AddComponent<AccessibilityModeComponent>(nullptr); }, false},
        {[&](SceneObject& o) {
             o.AddComponent<LoginAccessModeComponent>(loginMode, std::vector<std::string>{"Offline"});
         },
         loginMode.name == "Offline"},
    };
    int index = 0;
    for (const auto& [add, shown] : cases) {
        auto& object = NewObject();
        add(object);
        EXPECT_EQ(Shown(object), shown) << index++;
    }
}

TEST_F(ModeComponents, TheTeacherModeComponentFollowsTheSwitch)
{
    auto& mode = Host<TeacherMode>();
    mode.SetActive(false);
    auto& inMode = NewObject();
    // The second argument turns the rule round: false shows the object in teacher mode, true
    // outside it.
    inMode.AddComponent<TeacherModeComponent>(mode, false);
    auto& outOfMode = NewObject();
    outOfMode.AddComponent<TeacherModeComponent>(mode, true);
    EXPECT_FALSE(Shown(inMode));
    EXPECT_TRUE(Shown(outOfMode));
    // The same two objects are used again. The hidden one has to come back, so its component must
    // follow the switch even while its object is inactive.
    mode.SetActive(true);
    EXPECT_TRUE(Shown(inMode));
    EXPECT_FALSE(Shown(outOfMode));
}

} // namespace
} // namespace Account::Login::Testing
