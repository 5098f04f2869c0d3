#pragma once

#include "account/profiles/profile_session_command_manager.h"
#include "account/screens/login_dialogs.h"
#include "account/screens/profile_views.h"
#include "account/screens/status_dialogs.h"
#include "account/screens/teacher_access.h"
#include "account/session/teacher_mode.h"
#include "account/session/user_type_manager.h"
#include "engine/tasks/cancellation.h"
#include "engine/ui/controls.h"
#include "foundation/dialogs/account_dialogs.h"
#include "foundation/views/view.h"
#include "foundation/views/view_handlers.h"
#include "profiles/session/profile_session_manager.h"
#include "profiles/sync/synchronizer_manager.h"

#include <memory>
#include <optional>

/// Who is signed in, shown on screen, and the status menu of account actions that opens from it.
namespace Account::StatusMenu::Views {

/// A button held down for its whole duration before it acts: its background fills while it is held and drains when
/// it is let go early.
class TimedButton : public Engine::Component {
public:
    TimedButton(Engine::Button button, Engine::Control background, double duration)
        : duration(duration), m_button(std::move(button)), m_background(std::move(background))
    {}

    const Engine::Event<TimedButton&>& TimerStart() const { return m_timerStart; }
    const Engine::Event<TimedButton&>& TimerEnd() const { return m_timerEnd; }
    const Engine::Event<TimedButton&>& TimerReset() const { return m_timerReset; }
    double Elapsed() const { return m_elapsed; }
    bool Fired() const { return m_fired; }

    /// In seconds.
    double duration;
    /// Starts again after it acted; without it the button acts once and stays full.
    bool resetOnEnd = false;

private:
    void Update() override;
    void PointerDown();
    void PointerUp();

    Engine::Button m_button;
    Engine::Control m_background;
    Engine::Event<TimedButton&> m_timerStart;
    Engine::Event<TimedButton&> m_timerEnd;
    Engine::Event<TimedButton&> m_timerReset;
    double m_elapsed = 0;
    bool m_pointerDown = false;
    bool m_wasPressed = false;
    bool m_fired = false;
};

struct StatusMenuSettings {
    /// How long the reset of the progress must be held.
    double resetProgressionHoldSeconds = 3;
};

/// The status menu's settings: the progress reset, which acts only once its button was held for the whole time.
class SettingMenuView : public Yarv::ViewSystem::View {
public:
    SettingMenuView(Engine::Button close, TimedButton& resetProgression,
                    Profiles::IResetProgressionCommand& resetProgressionCommand)
        : m_close(std::move(close)), m_resetProgression(resetProgression), m_command(resetProgressionCommand)
    {}

    void ResetProgression();

private:
    void Start() override;
    void OnDestroy() override { m_subscriptions.clear(); }

    Engine::Button m_close;
    TimedButton& m_resetProgression;
    Profiles::IResetProgressionCommand& m_command;
    std::vector<Engine::Subscription> m_subscriptions;
};

enum class ViewState { None = 0, Ok = 1, Error = 2, Progress = 3 };

struct LoginAccessStatusPictures {
    std::string ok = "Images/Account/LightGreen";
    std::string error = "Images/Account/LightRed";
    std::string progress = "Images/Account/LightAmber";
};

/// The status light: lit ok, error or in progress, or not at all.
class LoginAccessStatusView : public Yarv::ViewSystem::View {
public:
    using Pictures = LoginAccessStatusPictures;

    explicit LoginAccessStatusView(Engine::Image light, Pictures pictures = {})
        : m_light(std::move(light)), m_pictures(std::move(pictures))
    {}

    ViewState State() const { return m_state; }
    void SetState(ViewState state);
    /// Lights the stored state again.
    void Refresh();

private:
    void Start() override;
    void OnEnable() override { Refresh(); }

    Engine::Image m_light;
    Pictures m_pictures;
    ViewState m_state = ViewState::None;
};

/// The signed-in user's block: the name, an explanation while nobody is signed in, and the status light. Tapping it
/// opens the status menu.
class LoginAccessUserView : public Yarv::ViewSystem::View {
public:
    struct Parts {
        Engine::Button block;
        Engine::Text explanation;
        Engine::Text userName;
    };

    LoginAccessUserView(Parts parts, LoginAccessStatusView& status) : m_parts(std::move(parts)), m_status(status) {}

    const Engine::Event<>& OnActioned() const { return m_actioned; }
    LoginAccessStatusView& Status() const { return m_status; }
    std::string Explanation() const { return m_parts.explanation.Value(); }
    void SetExplanation(std::string text) const { m_parts.explanation.SetValue(std::move(text)); }
    bool ExplanationEnabled() const { return m_parts.explanation.Visible(); }
    void SetExplanationEnabled(bool enabled) const { m_parts.explanation.SetVisible(enabled); }
    std::string UserName() const { return m_parts.userName.Value(); }
    void SetUserName(std::string name) const { m_parts.userName.SetValue(std::move(name)); }

private:
    void Start() override;
    void OnDestroy() override { m_clicked = {}; }

    Parts m_parts;
    LoginAccessStatusView& m_status;
    Engine::Event<> m_actioned;
    Engine::Subscription m_clicked;
};

/// The small button that opens the status menu.
class LoginAccessButton : public Yarv::ViewSystem::View {
public:
    explicit LoginAccessButton(Engine::Button button) : m_button(std::move(button)) {}
    const Engine::Event<>& OnClick() const { return m_click; }

private:
    void Start() override;
    void OnDestroy() override { m_clicked = {}; }

    Engine::Button m_button;
    Engine::Event<> m_click;
    Engine::Subscription m_clicked;
};

/// How much of the status menu a user gets.
enum class StatusMenuSize { Small, Medium, Big };

/// The status menu's panel of account actions. Entries that only confirm open their dialog; the sizes differ by the
/// entries that the screen shows.
class LoginAccessStatusMenuView : public Yarv::ViewSystem::View, public Account::Views::IProfileView {
public:
    struct Parts {
        Engine::Control frame;
        Engine::Button closeButton;
        Engine::Button displayClassCodeButton;
        Engine::Button changeProfileButton;
        Engine::Button goToClassManagementButton;
        Engine::Button goToAccountManagementButton;
        Engine::Button goToTeacherGuideButton;
        Engine::Button joinNewClassButton;
        Engine::Button logoutButton;
        Engine::Button settingMenuButton;
        Engine::Button accessibilityMenuButton;
        Engine::Button applicationQuitButton;
    };
    /// The views that the entries open; any may be missing.
    struct Opens {
        LoginAccessButton* loginAccessButton = nullptr;
        LoginAccessUserView* loginAccessUserView = nullptr;
        Yarv::ViewSystem::IView* classManagementDialog = nullptr;
        Yarv::ViewSystem::IView* accountManagementDialog = nullptr;
        Yarv::ViewSystem::IView* teacherGuideDialog = nullptr;
        Yarv::ViewSystem::IView* applicationQuitDialog = nullptr;
        Yarv::ViewSystem::IView* waitingView = nullptr;
        Yarv::ViewSystem::IView* classesListDialog = nullptr;
        Yarv::ViewSystem::IView* joinANewClassDialog = nullptr;
        Yarv::ViewSystem::IView* accessibilityMenuView = nullptr;
        Yarv::ViewSystem::IView* settingsMenuView = nullptr;
    };

    LoginAccessStatusMenuView(Parts parts, Opens opens, StatusMenuSize size)
        : m_parts(std::move(parts)), m_opens(opens), m_size(size)
    {}

    const Engine::Event<>& OnChangeProfile() const { return m_changeProfile; }
    /// Told the class whose code to show.
    const Engine::Event<const Account::Views::ProfileViewData::Group&>& OnDisplayClassCode() const
    {
        return m_displayClassCode;
    }
    const Engine::Button& LogoutButton() const { return m_parts.logoutButton; }
    StatusMenuSize Size() const { return m_size; }
    /// The profile shown, whose classes the class-code entry shows.
    const Account::Views::ProfileViewData& Profile() const override { return m_profile; }
    /// A profile without a class has no code to show, and the menu offers none. Without a pupil shown, as for a
    /// teacher who has no class yet, there is no pupil to change either.
    void SetProfile(Account::Views::ProfileViewData profile) override;

    void Open();
    void DisplayWaitingView(bool display) const;
    /// Changing the pupil and signing out act on whoever is signed in: with nobody, the menu does not offer them.
    void SetSignedIn(bool signedIn);

private:
    void Start() override;
    void OnDestroy() override { m_subscriptions.clear(); }
    void HideAndShow(Yarv::ViewSystem::IView* view);
    void DisplayClassCode();
    void RefreshChangeOfPupil() const;

    Parts m_parts;
    Opens m_opens;
    StatusMenuSize m_size;
    Engine::Event<> m_changeProfile;
    Engine::Event<const Account::Views::ProfileViewData::Group&> m_displayClassCode;
    Account::Views::ProfileViewData m_profile;
    bool m_signedIn = false;
    std::vector<Engine::Subscription> m_subscriptions;
};

/// Opens the status menu that fits the user: the big one for a teacher or a parent in teacher mode, the medium one
/// for a student in teacher mode, the small one outside teacher mode.
class LoginAccessStatusMenuSelector {
public:
    struct Menus {
        LoginAccessStatusMenuView* big = nullptr;
        LoginAccessStatusMenuView* medium = nullptr;
        LoginAccessStatusMenuView* small = nullptr;
    };

    LoginAccessStatusMenuSelector(Menus menus, TeacherMode& teacherMode, IUserTypeManager& userTypeManager)
        : m_menus(menus), m_teacherMode(teacherMode), m_userTypeManager(userTypeManager)
    {}

    /// The menu that fits, or none when it is missing or switched off.
    LoginAccessStatusMenuView* Fitting() const;
    void DisplayStatusMenu() const;

private:
    Menus m_menus;
    TeacherMode& m_teacherMode;
    IUserTypeManager& m_userTypeManager;
};

/// Changes the profile from the status menu: the profile's session ends, which gives the menu of profiles back.
class LoginAccessStatusMenuController : public Engine::Component {
public:
    LoginAccessStatusMenuController(LoginAccessStatusMenuView& menu,
                                    Brimlo::Profiles::Session::IProfileSessionManager& profileSession,
                                    Controllers::ClassCodeDialogController* classCodeDialogController = nullptr)
        : m_menu(menu), m_profileSession(profileSession), m_classCodeDialog(classCodeDialogController)
    {}

    /// Shows the class's code over the menu, and then takes the menu away.
    Engine::Task<> DisplayClassCode(Account::Views::ProfileViewData::Group group);

private:
    void Start() override;
    void OnDestroy() override { m_subscriptions.clear(); }
    void ChangeProfile();

    LoginAccessStatusMenuView& m_menu;
    Brimlo::Profiles::Session::IProfileSessionManager& m_profileSession;
    Controllers::ClassCodeDialogController* m_classCodeDialog;
    std::vector<Engine::Subscription> m_subscriptions;
};

/// Keeps the user block in step with the session, and signs out from the status menu's logout entries, after the
/// teacher code and a confirmation. A session that expired is refreshed instead; one that cannot be refreshed goes on
/// to the sign-out.
class LoginAccessUserViewController : public Engine::IInitializable,
                                      public Engine::IDisposable,
                                      public Engine::TaskScope {
public:
    using IUserDialogManager = Glimmerax::AccountServices::UserDialog::IUserDialogManager;

    /// `logoutDialog` asks whether to sign the user out, and waits while that runs.
    LoginAccessUserViewController(LoginAccess::ILoginAccessController& loginAccess, LoginAccessUserView& userView,
                                  IUserDialogManager& userDialog,
                                  TeacherAccess::TeacherModeViewController& teacherAccess,
                                  std::vector<LoginAccessStatusMenuView*> statusMenus,
                                  LoginAccessSimpleDialogView& logoutDialog);
    ~LoginAccessUserViewController() override { EndTasks(); }

    void Initialize() override;
    void Dispose() override;
    virtual void Refresh();
    void RefreshState();
    bool IsRequestInProgress() const;
    LoginAccessUserView* UserView() const { return m_userView.Get(); }
    /// Seconds after which a sign-out or refresh is given up.
    static constexpr double RequestTimeout = 2000;

protected:
    bool Alive() const { return !m_own.Token().IsCancellationRequested() && m_userView; }

    Engine::CancellationTokenSource m_own;

private:
    Engine::Task<> RequestAccess();
    Engine::Task<> RunRefreshState();
    Engine::Task<> Logout(Engine::CancellationToken cancellation);

    LoginAccess::ILoginAccessController& m_loginAccess;
    Engine::Handle<LoginAccessUserView> m_userView;
    IUserDialogManager& m_userDialog;
    TeacherAccess::TeacherModeViewController& m_teacherAccess;
    std::vector<Engine::Handle<LoginAccessStatusMenuView>> m_statusMenus;
    Engine::Handle<LoginAccessSimpleDialogView> m_logoutDialog;
    std::vector<Engine::Subscription> m_subscriptions;
    std::shared_ptr<Engine::CancellationTokenSource> m_request;
    std::shared_ptr<Engine::CancellationTokenSource> m_requestAccess;
};

/// The user block of the full sign-in, which also lights how the profiles' synchronisation stands.
class LoginAccessSynchronizedUserViewController : public LoginAccessUserViewController {
public:
    LoginAccessSynchronizedUserViewController(
        LoginAccess::ILoginAccessController& loginAccess, LoginAccessUserView& userView,
        Brimlo::Synchronization::ISynchronizerManager<Brimlo::Profiles::IProfile>& profileSynchronizerManager,
        IUserDialogManager& userDialog, TeacherAccess::TeacherModeViewController& teacherAccess,
        std::vector<LoginAccessStatusMenuView*> statusMenus, LoginAccessSimpleDialogView& logoutDialog)
        : LoginAccessUserViewController(loginAccess, userView, userDialog, teacherAccess, std::move(statusMenus),
                                        logoutDialog),
          m_loginAccess(loginAccess),
          m_synchronizers(profileSynchronizerManager)
    {}

    void Initialize() override;
    void Refresh() override;

private:
    Engine::Task<> Follow(Brimlo::Synchronization::SynchronizationState state);
    void Show(Brimlo::Synchronization::SynchronizationState state);

    LoginAccess::ILoginAccessController& m_loginAccess;
    Brimlo::Synchronization::ISynchronizerManager<Brimlo::Profiles::IProfile>& m_synchronizers;
};

} // namespace Account::StatusMenu::Views

namespace Account::Login::Utilities::LoginAccessControllerExtensions {

/// Asks in `view` whether to sign the user out, and does it while the view waits; closing the view then stops the
/// sign-out. A sign-out that fails is told, and the user may try again `allowedRetries` times under a "signing out"
/// dialog; after that, with `allowForceQuit`, the user may sign out anyway and lose what was not synchronised. Gives
/// the user signed out by a try again, and none otherwise.
Engine::Task<LoginAccess::UserInfoPtr>
LogoutWithUserDialog(LoginAccess::ILoginAccessController& controller,
                     Engine::Handle<StatusMenu::Views::LoginAccessSimpleDialogView> view,
                     IUserDialogManager& userDialog, int allowedRetries, bool allowForceQuit,
                     Engine::CancellationToken cancellation);

} // namespace Account::Login::Utilities::LoginAccessControllerExtensions
