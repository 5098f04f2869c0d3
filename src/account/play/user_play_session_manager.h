#pragma once

#include "account/session/multiplexer.h"
#include "account/session/user_type_manager.h"
#include "engine/tasks/task.h"
#include "foundation/core/standalone_scriptable_installer.h"
#include "foundation/transitions/transitioner_manager.h"
#include "profiles/model/profile_manager.h"
#include "profiles/session/profile_session_manager.h"

namespace Account {

/// Starts and ends the signed-in user's play: a student goes into the game with their profile, a teacher or a parent
/// to the main menu, and everybody comes back to the login scene.
class IUserPlaySessionManager {
public:
    virtual ~IUserPlaySessionManager() = default;
    virtual Engine::Task<> Start() = 0;
    virtual Engine::Task<> Quit() = 0;
};

/// Loads a scene in place of all others inside a transition, and ends once its outro has played.
Engine::Task<> TransitionToScene(Glimmerax::Transitions::ITransitionerManager& transitioner, std::string scene);

/// A student plays their current profile.
class UserStudentPlaySessionManager : public IUserPlaySessionManager, public Engine::TaskScope {
public:
    UserStudentPlaySessionManager(Brimlo::Profiles::IProfileManager& profileManager,
                                  Brimlo::Profiles::Session::IProfileSessionManager& profileSessionManager,
                                  Glimmerax::Transitions::ITransitionerManager& transitionerManager)
        : m_profileManager(profileManager),
          m_profileSessionManager(profileSessionManager),
          m_transitionerManager(transitionerManager)
    {}

    /// Tears down every other profile session and starts the current profile's. Throws `InvalidOperationException`
    /// when no profile is current.
    Engine::Task<> Start() override;
    Engine::Task<> Quit() override;

private:
    Brimlo::Profiles::IProfileManager& m_profileManager;
    Brimlo::Profiles::Session::IProfileSessionManager& m_profileSessionManager;
    Glimmerax::Transitions::ITransitionerManager& m_transitionerManager;
};

/// A teacher or a parent goes to the main menu.
class UserTeacherPlaySessionManager : public IUserPlaySessionManager {
public:
    explicit UserTeacherPlaySessionManager(Glimmerax::Transitions::ITransitionerManager& transitionerManager)
        : m_transitionerManager(transitionerManager)
    {}

    Engine::Task<> Start() override;
    Engine::Task<> Quit() override;

private:
    Glimmerax::Transitions::ITransitionerManager& m_transitionerManager;
};

/// The offline mode treats everybody as a teacher.
class UserOfflinePlaySessionManager : public UserTeacherPlaySessionManager {
public:
    using UserTeacherPlaySessionManager::UserTeacherPlaySessionManager;
};

/// The student's or the teacher's play, by the user type at each call.
class UserPlaySessionManager : public IUserPlaySessionManager, public Multiplexer<IUserPlaySessionManager> {
public:
    UserPlaySessionManager(IUserTypeManager& userTypeManager, IUserPlaySessionManager& studentSessionManager,
                           IUserPlaySessionManager& teacherSessionManager)
        : m_userTypeManager(userTypeManager),
          m_studentSessionManager(studentSessionManager),
          m_teacherSessionManager(teacherSessionManager)
    {}

    Engine::Task<> Start() override { return Select().Start(); }
    Engine::Task<> Quit() override { return Select().Quit(); }

protected:
    /// Throws `ArgumentOutOfRangeException` for a value that is no user type.
    IUserPlaySessionManager& Select() const override;

private:
    IUserTypeManager& m_userTypeManager;
    IUserPlaySessionManager& m_studentSessionManager;
    IUserPlaySessionManager& m_teacherSessionManager;
};

using UserPlaySessionScriptableInstaller = Glimmerax::StandaloneScriptableInstaller<IUserPlaySessionManager>;

/// The student's and the teacher's play, by user type.
class UserOnlinePlaySessionManagerInstaller : public UserPlaySessionScriptableInstaller {
protected:
    void InstallBindings(Engine::Container& container) override;
};

/// Everybody's play as a teacher's.
class UserOfflinePlaySessionManagerInstaller : public UserPlaySessionScriptableInstaller {
protected:
    void InstallBindings(Engine::Container& container) override;
};

} // namespace Account
