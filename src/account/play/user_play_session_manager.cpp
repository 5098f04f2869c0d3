/*
 * Takes a signed-in user into play and back out again. The online binding hands out a front that
 * reads the user type on each call and passes Start or Quit to a student or a teacher variant. A
 * student's start goes through the current profile's session, while the other moves are scene
 * loads run inside a transition. The offline binding uses the teacher's behaviour and asks for no
 * type.
 */
#include "account/play/user_play_session_manager.h"

#include "account/app/account_scenes.h"
#include "engine/application.h"
#include "foundation/scenes/scene_context_loader.h"

namespace Account {

using namespace Engine;
using Glimmerax::SceneContexts::ISceneContextLoader;
using Glimmerax::SceneContexts::SceneContextRelationship;

Task<> LoadScene(std::string scene)
{
    co_await Application::Services().Resolve<ISceneContextLoader>().LoadSceneAsync(scene, LoadSceneMode::Single,
                                                                                   SceneContextRelationship::None);
}

Task<> TransitionToScene(Glimmerax::Transitions::ITransitionerManager& transitioner, std::string scene)
{
    // LoadScene takes the name by value, so a running load has its own copy and does not lean on
    // the closure.
    return transitioner.Transition([scene = std::move(scene)](CancellationToken) { return LoadScene(scene); }, {},
                                   {.intro = true, .outro = true});
}

Task<> UserStudentPlaySessionManager::Start()
{
    auto profile = m_profileManager.Current();
    // Checked before the session manager is called, so without a profile no session is touched.
    // The exception travels in the returned task.
    if (!profile)
        throw InvalidOperationException{"A student's play needs a current profile"};
    co_await m_profileSessionManager.Start(std::move(profile));
}

Task<> UserStudentPlaySessionManager::Quit()
{
    return TransitionToScene(m_transitionerManager, SceneNames::LoginAccess);
}

Task<> UserTeacherPlaySessionManager::Start()
{
    return TransitionToScene(m_transitionerManager, SceneNames::MainMenu);
}

Task<> UserTeacherPlaySessionManager::Quit()
{
    return TransitionToScene(m_transitionerManager, SceneNames::LoginAccess);
}

IUserPlaySessionManager& UserPlaySessionManager::Select() const
{
    // If the type changes between the two calls, Quit goes to another variant than Start did. A
    // value outside the three cases leaves the switch and reaches the throw.
    switch (m_userTypeManager.GetUserType()) {
    case UserType::Student: return m_studentSessionManager;
    case UserType::Teacher:
    case UserType::Parent: return m_teacherSessionManager;
    }
    throw ArgumentOutOfRangeException{"UserType"};
}

void UserOnlinePlaySessionManagerInstaller::InstallBindings(Container& container)
{
    container
        .Bind<UserPlaySessionManager>([](Container& c) {
            // Each variant is the multiplexer's alone.
            auto student = std::make_shared<UserStudentPlaySessionManager>(
                c.Resolve<Brimlo::Profiles::IProfileManager>(),
                c.Resolve<Brimlo::Profiles::Session::IProfileSessionManager>(),
                c.Resolve<Glimmerax::Transitions::ITransitionerManager>());
            auto teacher = std::make_shared<UserTeacherPlaySessionManager>(
                c.Resolve<Glimmerax::Transitions::ITransitionerManager>());
            auto manager = std::make_shared<UserPlaySessionManager>(c.Resolve<IUserTypeManager>(), *student, *teacher);
            // The pointer handed out aims at the front, but its deleter owns all three objects.
            // The front holds references to both variants, so it is released before them.
            return std::shared_ptr<UserPlaySessionManager>(
                manager.get(), [manager, student, teacher](UserPlaySessionManager*) mutable {
                    manager.reset();
                    student.reset();
                    teacher.reset();
                });
        })
        .As<IUserPlaySessionManager>();
}

void UserOfflinePlaySessionManagerInstaller::InstallBindings(Container& container)
{
    container.BindSingle<UserOfflinePlaySessionManager, Glimmerax::Transitions::ITransitionerManager>()
        .As<IUserPlaySessionManager>();
}

} // namespace Account
