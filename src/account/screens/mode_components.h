#pragma once

#include "account/profiles/profile_session_command_manager.h"
#include "account/session/login_access_mode.h"
#include "account/session/teacher_mode.h"
#include "account/session/user_type_manager.h"
#include "engine/application.h"
#include "engine/scenes/scene_object.h"
#include "foundation/accessibility/accessibility_manager.h"
#include "profiles/model/profile.h"

/// Screen elements shared by several modes show or hide their object by one condition each; several on one object
/// combine, all of them or any of them as the one that refreshes says.
namespace Account::Login::Modes {

class ModeComponent : public Engine::Component {
public:
    virtual bool ShouldBeActive() const = 0;
    /// Activates the object by this component's condition, or by those of every mode component on it.
    void Refresh();

    bool shouldFulfillAllConditions = true;

protected:
    void Start() override { Refresh(); }
};

/// Shown unless the accessibility manager is missing or its stub, or, with the flag, hidden while it is live.
class AccessibilityModeComponent : public ModeComponent {
public:
    AccessibilityModeComponent(const Glimmerax::Accessibility::AccessibilityManager* manager,
                               bool shouldDisableWithAccessibility = false)
        : m_manager(manager), m_disable(shouldDisableWithAccessibility)
    {}
    bool ShouldBeActive() const override { return m_manager && !m_manager->UseStub() && !m_disable; }

private:
    const Glimmerax::Accessibility::AccessibilityManager* m_manager;
    bool m_disable;
};

/// Shown in the login modes named.
class LoginAccessModeComponent : public ModeComponent {
public:
    LoginAccessModeComponent(const LoginAccessMode& loginAccessMode, std::vector<std::string> enableMask)
        : m_mode(loginAccessMode), m_mask(std::move(enableMask))
    {}
    bool ShouldBeActive() const override;

private:
    const LoginAccessMode& m_mode;
    std::vector<std::string> m_mask;
};

/// On a phone or a tablet, shown as the flag says; elsewhere always.
class MobileModeComponent : public ModeComponent {
public:
    explicit MobileModeComponent(bool shouldBeActiveOnMobile = true) : m_onMobile(shouldBeActiveOnMobile) {}
    bool ShouldBeActive() const override { return !Engine::Application::IsMobile() || m_onMobile; }

private:
    bool m_onMobile;
};

/// Shown for an online profile, or, with the flag, for one that stays on the device.
class OnlineProfileModeComponent : public ModeComponent {
public:
    OnlineProfileModeComponent(Brimlo::Profiles::ProfilePtr profile, bool shouldDisableWithOnlineProfile = false)
        : m_profile(std::move(profile)), m_disable(shouldDisableWithOnlineProfile)
    {}
    bool ShouldBeActive() const override;

private:
    Brimlo::Profiles::ProfilePtr m_profile;
    bool m_disable;
};

/// Shown where progress can be reset.
class ResetProgressionModeComponent : public ModeComponent {
public:
    explicit ResetProgressionModeComponent(const Profiles::IResetProgressionCommand* resetProgressionCommand)
        : m_command(resetProgressionCommand)
    {}
    bool ShouldBeActive() const override { return m_command != nullptr; }

private:
    const Profiles::IResetProgressionCommand* m_command;
};

/// Shown on the platforms of the first list, if it names any, and not on those of the second.
class RuntimePlatformModeComponent : public ModeComponent {
public:
    RuntimePlatformModeComponent(std::vector<Engine::RuntimePlatform> enableMask,
                                 std::vector<Engine::RuntimePlatform> disableMask)
        : m_enable(std::move(enableMask)), m_disable(std::move(disableMask))
    {}
    bool ShouldBeActive() const override;

private:
    std::vector<Engine::RuntimePlatform> m_enable;
    std::vector<Engine::RuntimePlatform> m_disable;
};

/// Shown where the teacher guide is offered.
class TeacherGuideModeComponent : public ModeComponent {
public:
    explicit TeacherGuideModeComponent(TeacherWebSettings settings) : m_settings(std::move(settings)) {}
    bool ShouldBeActive() const override { return m_settings.enableTeacherGuide; }

private:
    TeacherWebSettings m_settings;
};

/// Shown in teacher mode, or, with the flag, outside it; it follows the switch.
class TeacherModeComponent : public ModeComponent {
public:
    TeacherModeComponent(TeacherMode& mode, bool shouldDisableWithTeacherMode)
        : m_mode(mode),
          m_disable(shouldDisableWithTeacherMode),
          m_changed(mode.OnTeacherModeChanged().Subscribe([this](bool) { Refresh(); }))
    {}
    bool ShouldBeActive() const override { return m_mode.Active() != m_disable; }

private:
    void OnDestroy() override { m_changed = {}; }

    TeacherMode& m_mode;
    bool m_disable;
    Engine::Subscription m_changed;
};

/// Shown to the kinds of user named.
class UserTypeModeComponent : public ModeComponent {
public:
    UserTypeModeComponent(const IUserTypeManager& userTypeManager, std::vector<UserType> enableMask)
        : m_userType(userTypeManager), m_mask(std::move(enableMask))
    {}
    bool ShouldBeActive() const override;

private:
    const IUserTypeManager& m_userType;
    std::vector<UserType> m_mask;
};

} // namespace Account::Login::Modes
