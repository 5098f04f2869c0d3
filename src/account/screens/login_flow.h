#pragma once

#include "account/backend/backend_service.h"
#include "account/play/user_play_session_manager.h"
#include "account/profiles/profile_settings.h"
#include "account/screens/login_dialogs.h"
#include "account/screens/login_menus.h"
#include "account/screens/onboarding_menus.h"
#include "account/session/login_access_multiplexer.h"
#include "foundation/analytics/analytics.h"
#include "foundation/views/spinner.h"
#include "localisation/locales/locale_manager.h"
#include "profiles/profile_sync/sync_profile_manager.h"

namespace Account::Login::Controllers {

/// What the login scene plays each time it opens.
class IScreenFlowController {
public:
    virtual ~IScreenFlowController() = default;
    virtual Engine::Task<> Play(Engine::CancellationToken cancellation) = 0;
};

/// Takes every user from the login scene's first picture to a started session: a returning pupil is welcomed back
/// and goes into the game, a returning teacher or parent goes to the main menu, and everybody else says who they
/// are and signs in. Each line of its log ends with the number of the cancellation that its run goes under.
class TeacherStudentLoginFlowController : public IScreenFlowController,
                                          public Engine::IInitializable,
                                          public Engine::IDisposable,
                                          public Engine::TaskScope {
public:
    struct Services {
        Yarv::Glocalization::LocaleManager& localeManager;
        Glimmerax::Views::Spinners::SpinnerView& spinnerView;
        IUserPlaySessionManager& userPlaySessionManager;
        Brimlo::Profiles::Synchronization::ISyncProfileManager& profileManager;
        LoginAccess::ILoginAccessController& loginAccess;
        ILoginAccessForceLogoutController& loginAccessForceLogout;
        IUserTypeManager& userTypeManager;
        Glimmerax::AccountServices::UserDialog::IUserDialogManager& userDialog;
        Backend::IGroupService& groupService;
        const Profiles::ProfileAvatarBundle& profileAvatarBundle;
        Glimmerax::Analytics::IAnalytics& analytics;
        /// Tells whether a profile's save is known to have reached the cloud; without it, none is.
        const ProfileListCleaner* profileListCleaner = nullptr;
    };
    struct Menus {
        UserTypeSelectionMenuController& userTypeSelection;
        WelcomeBackMenuController& welcomeBack;
        /// The menus that set up a newly signed-in user; a scene without one skips its step.
        JoinClassMenuController* joinClass = nullptr;
        AvatarSelectionMenuController* avatarSelection = nullptr;
        UnconventionalOnboardingMenuController* onboarding = nullptr;
    };

    TeacherStudentLoginFlowController(Services services, Menus menus) : m_services(services), m_menus(menus) {}
    ~TeacherStudentLoginFlowController() override { EndTasks(); }

    /// Plays the flow once, without waiting for it.
    void Initialize() override { Play({}); }
    /// Stops the session check, the profile repair and the welcome back.
    void Dispose() override;
    Engine::Task<> Play(Engine::CancellationToken cancellation) override;

    /// Seconds before each menu.
    double transitionDuration = 0.2;
    static constexpr double SpinnerPause = 0.2;

protected:
    virtual Engine::Task<LoginAccess::UserInfoPtr> Login(Engine::CancellationToken cancellation);
    virtual Engine::Task<> CheckOrRefreshSession(Engine::CancellationToken cancellation);

private:
    Engine::Task<> RepairReturningStudent(Engine::CancellationToken cancellation);
    Engine::Task<> PlayUserTypeSelection(Engine::CancellationToken cancellation);
    Engine::Task<> SignInAndSetUp(Engine::CancellationToken cancellation);
    Engine::Task<> SetUpSignedInUser(UserType userType, LoginAccess::UserInfoPtr user,
                                     Engine::CancellationToken cancellation);
    Engine::Task<> ReportSetUpFailure(std::exception_ptr failure, Engine::CancellationToken cancellation);
    Engine::Task<> AddStudentProfile(LoginAccess::UserInfoPtr user, Engine::CancellationToken cancellation);
    Engine::Task<> PlayWelcomeBack(Engine::CancellationToken cancellation);
    /// Plays one of the set-up menus; its failure is logged and the set-up goes on without it.
    Engine::Task<> PlaySetUpMenu(Controllers::ScreenController& menu, const std::string& name,
                                 const std::string& failureLine, Engine::CancellationToken cancellation);
    Engine::Task<> SignOutTheWrongUser(Engine::CancellationToken cancellation);
    Engine::Task<> StartStudentSession(Engine::CancellationToken cancellation);
    Engine::Task<> StartTeacherSession(Engine::CancellationToken cancellation);
    Engine::Task<> HideSpinner(Engine::CancellationToken cancellation);
    /// Gives a profile without an avatar or a language the bundle's chance and the default one. True when it did.
    bool FillMissingSettings(Brimlo::Profiles::IProfile& profile, bool avatar = true) const;

    Services m_services;
    Menus m_menus;
    std::optional<Engine::CancellationTokenSource> m_flowCancellation;
};

/// The number that ties the log lines of one run together.
std::string RequestTokenNumber(const Engine::CancellationToken& cancellation);

} // namespace Account::Login::Controllers
