#include "family/login/login_service.h"

#include "engine/application.h"
#include "engine/device.h"
#include "engine/log.h"
#include "engine/tasks/waiting.h"
#include "engine/text.h"
#include "family/app/family_manager.h"
#include "family/service/web_failures.h"
#include "foundation/net/web_request.h"
#include "foundation/text/plain_text.h"
#include "profiles/cloudstorage/exceptions.h"

#include <fmt/format.h>

namespace Family {

using namespace Engine;
using Brimlo::Family::UserDialogSystem::UserChoiceDialogExtension::RequestAlert;
namespace UserChoiceDialogExtension = Brimlo::Family::UserDialogSystem::UserChoiceDialogExtension;
using Glimmerax::Net::Http::WebRequestException;

namespace {

constexpr int NotFound = 404;
/// How many more synchronisations a child gets whose cloud copy kept changing while this app wrote it.
constexpr int ConflictRetries = 3;

/// The cloud refused a write because its copy had changed since it was read: another app of the family wrote it
/// meanwhile. The synchroniser reads it again on its next run, and pulls or pushes from there.
bool IsCloudConflict(const std::exception_ptr& error)
{
    const auto* refusal = FindCause<Brimlo::CloudStorage::CloudStorageBackendException>(error);
    return refusal && refusal->StatusCode() == Glimmerax::Net::Http::HttpStatusCode::PreconditionFailed;
}

/// For a change of the device's list that the sign-in goes on without.
void LogFailure(const Outcome<>& outcome)
{
    if (outcome.error)
        Log::Exception(outcome.error);
}

/// "Error #" and the family backend's error code, when the answer's body holds one; else the failure's message.
std::string BackendErrorOf(const WebRequestException& failure)
{
    const auto* status = dynamic_cast<const Glimmerax::Net::Http::HttpStatusException*>(&failure);
    if (status && !status->ResponseText().empty()) {
        Log::Info("CreateStubUser answer: " + std::to_string(status->ResponseText().size()) + " bytes");
        try {
            const auto body = ParseJson(status->ResponseText());
            if (const auto code = body.find("errorCode"); code != body.end() && code->is_number_integer())
                return "Error #" + std::to_string(code->get<int>());
        } catch (const FormatException&) {
            // An answer that is no JSON tells nothing more than its status.
            return failure.Message();
        }
    }
    return failure.Message();
}

std::string TextOf(const BrimloFamilyManager& manager, const std::string& key)
{
    return manager.LocalizeText(key).value_or(key);
}

} // namespace

SharedLoginUser GetSharedLoginUserFromUserData(const UserData& userData, const AuthorizationToken& token,
                                               const std::string& idToken, const std::string& deviceSecret,
                                               const std::string& environment)
{
    const User user = userData.user.value_or(User{});
    const auto expiry = std::chrono::floor<std::chrono::milliseconds>(token.ExpiresAt()).time_since_epoch();
    return {.username = user.username,
            .uuid = user.uuid,
            .name = user.name,
            .avatar = user.avatar,
            .oauth = SharedLoginOauthData{expiry.count(), idToken, deviceSecret},
            .environment = environment};
}

void LoginService::RestoreTheAnonymousFamily(const std::optional<std::string>& failedAccount)
{
    auto& controller = *m_manager.LoginAccessController;
    auto displaced = std::exchange(m_displaced, std::nullopt);
    // Signed out, the family would lose the anonymous account with its children, which only this device knows.
    if (!displaced || controller.LoggedIn() || failedAccount != displaced->displacedBy || !displaced->session.token)
        return;
    Log::Info("The failed sign-in's account is signed out: the anonymous account and its children come back");
    controller.SetTokenAndUser(*displaced->session.token);
    m_manager.session->Data = std::move(displaced->session);
    m_manager.session->Save();
    auto& profiles = *m_manager.ProfileManager;
    Log::Guarded([&] {
        for (const auto& child : displaced->children.profiles)
            profiles.Add(child);
        for (const auto& child : profiles.All())
            if (child->Id() == displaced->children.current)
                profiles.SetCurrent(child);
    });
}

void LoginService::ShowSpinner(bool visible) const
{
    if (auto* spinner = m_manager.Spinner.Get())
        spinner->SetVisible(visible, this);
}

void LoginService::RequireInternet(const char* operation) const
{
    if (!m_manager.IsInternetReachable())
        throw InvalidLoginOperationException{fmt::format("Must have internet to {}.", operation)};
}

void LoginService::LogAuthenticationEvent(const std::string& name, bool withSource) const
{
    if (!m_manager.Analytics)
        return;
    Glimmerax::Analytics::AnalyticsProperties properties{{"authentication_action", m_authenticationAction}};
    if (withSource)
        properties.emplace_back("authentication_source", m_authenticationSource);
    m_manager.Analytics->LogEvent(name, properties);
}

Task<> LoginService::CreateStubUser(CancellationToken cancellation, bool bypassLoginCheck)
{
    Log::Info("LoginService.CreateStubUser");
    if (!bypassLoginCheck && m_manager.LoginAccessController->LoggedIn())
        throw InvalidLoginOperationException{"Can't create stub user if already Logged In. Please Logout first."};
    RequireInternet("Create Stub User");
    ShowSpinner(true);
    m_authenticationAction = "Create Account";
    m_authenticationSource = "Create Stub User";
    auto outcome = co_await Settle([](LoginService& service, CancellationToken cancellation) -> Task<> {
        auto token = co_await service.m_manager.Service->CreateStubUser({});
        Log::Info("New stub user created.");
        co_await service.ContinueLogin(std::move(token), cancellation);
    }(*this, cancellation));
    if (outcome.error) {
        auto error = outcome.error;
        if (const auto* http = FindCause<WebRequestException>(error)) {
            error = std::make_exception_ptr(
                LoginException{http->Message() + "   [CreateStubUser] " + BackendErrorOf(*http), true, true, error});
        }
        auto handled =
            co_await Settle(HandleFailedLogin("CreateStubUser", error, [this, cancellation, bypassLoginCheck] {
                return CreateStubUser(cancellation, bypassLoginCheck);
            }));
        ShowSpinner(false);
        handled.RethrowIfFailed();
        co_return;
    }
    ShowSpinner(false);
}

LoginService::LoginService(BrimloFamilyManager& manager) : m_manager(manager)
{
    if (!m_manager.LoginAccessController || !m_manager.session || !m_manager.ProfileManager)
        return;
    // The controller tells of the new account before it takes the children of the one before off the device.
    m_userChanged = m_manager.LoginAccessController->OnCurrentUserChanged().Subscribe(
        [this](const std::optional<std::string>& user) {
            const auto& data = m_manager.session->Data;
            const auto anonymous = data.UserId();
            if (!data.IsStubUser() || !anonymous || !user || *user == *anonymous)
                return;
            // A sign-in tells of its account again once the device has taken the children off: the family stays
            // as it was at the first.
            if (m_displaced && m_displaced->session.UserId() == anonymous)
                m_displaced->displacedBy = *user;
            else
                m_displaced = AnonymousFamily{data, m_manager.ProfileManager->GetState(), *user};
        });
}

Task<> LoginService::LoginWithSharedLoginUser(SharedLoginUser user, CancellationToken cancellation)
{
    Log::Info("LoginService.LoginWithSharedLoginUser");
    auto& controller = *m_manager.LoginAccessController;
    if (controller.LoggedIn() && !controller.CurrentUserIsStubUser())
        throw InvalidLoginOperationException{"Can't Log In with Shared Login User while already Logged In with Non "
                                             "Stub User. Please Logout first."};
    RequireInternet("Login With Shared Login User");
    m_authenticationAction = "Log In";
    m_authenticationSource = "Shared Log In";
    ShowSpinner(true);
    Log::Info(fmt::format("Attempting login with shared login user: {} {}", user.username, user.uuid));
    auto outcome =
        co_await Settle([](LoginService& service, SharedLoginUser user, CancellationToken cancellation) -> Task<> {
            const auto oauth = user.oauth.value_or(SharedLoginOauthData{});
            auto token = co_await service.m_manager.Service->SharedLoginTokenExchange(
                oauth.id_token, oauth.device_secret, service.m_manager.Settings->oauthClientIdMobile);
            // The exchange answers with this app's tokens; the device's secret stays the one that was exchanged, and
            // this app keeps it for its own later starts and the maker's other apps.
            if (Glimmerax::PlainText::IsBlank(token.device_secret))
                token.device_secret = oauth.device_secret;
            co_await service.ContinueLogin(std::move(token), cancellation);
        }(*this, user, cancellation));
    if (outcome.error) {
        // The spinner stays up while a refused account is signed out again, as in the other sign-ins: the
        // shared-login screen has hidden its buttons, and would otherwise show nothing at work.
        auto handled =
            co_await Settle(HandleFailedLogin("LoginWithSharedLoginUser", outcome.error, [this, user, cancellation] {
                return LoginWithSharedLoginUser(user, cancellation);
            }));
        ShowSpinner(false);
        handled.RethrowIfFailed();
        co_return;
    }
    ShowSpinner(false);
}

Task<> LoginService::LoginWithBrowserToken(AuthorizationToken token, CancellationToken cancellation)
{
    return SignInWithBrowserToken(std::move(token), std::move(cancellation), KeptSessionFailure::Told);
}

Task<> LoginService::SignInWithBrowserToken(AuthorizationToken token, CancellationToken cancellation,
                                            KeptSessionFailure keptSessionFailure)
{
    Log::Info("LoginService.LoginWithBrowserToken");
    RequireInternet("Login With Browser Token");
    m_authenticationAction = "Log In";
    m_authenticationSource = "Browser";
    ShowSpinner(true);
    auto outcome = co_await Settle(ContinueLogin(token, cancellation));
    if (outcome.error) {
        auto handled = co_await Settle(HandleFailedLogin(
            "LoginWithBrowserToken", outcome.error,
            [this, token, cancellation, keptSessionFailure] {
                return SignInWithBrowserToken(token, cancellation, keptSessionFailure);
            },
            keptSessionFailure));
        ShowSpinner(false);
        handled.RethrowIfFailed();
        co_return;
    }
    ShowSpinner(false);
}

Task<> LoginService::RefreshLogin()
{
    auto& controller = *m_manager.LoginAccessController;
    if (!controller.LoggedIn())
        throw InvalidLoginOperationException{"Can't refresh login if not logged in! Please Login First."};
    // A controller that keeps no token of its own, as in the stub environment, signs in with the saved one.
    auto token = controller.CurrentToken() ? controller.CurrentToken() : m_manager.session->Data.token;
    if (!token)
        throw InvalidLoginOperationException{"Can't refresh login without a token! Please Login First."};
    return SignInWithBrowserToken(*token, {}, KeptSessionFailure::LeftToCaller);
}

Task<> LoginService::RefreshUserData(CancellationToken)
{
    return GetUserData();
}

Task<> LoginService::ContinueLogin(AuthorizationToken token, CancellationToken cancellation)
{
    Log::Info("ContinueLogin");
    if (token.IssuedAtIsNull())
        token.Refresh(token);
    auto& controller = *m_manager.LoginAccessController;
    controller.SetTokenAndUser(token);
    co_await GetUserData();
    // The account is signed in from here, with its token and data saved. When its children's profiles cannot be read
    // the family is told, but the device's list still takes the account, so that the list and this app agree; the
    // profiles are read again at the next synchronisation.
    std::exception_ptr profilesUnread;
    if (!controller.CurrentUserIsStubUser()) {
        const auto synchronized = co_await Settle(SynchronizeProfiles(cancellation));
        if (synchronized.Canceled())
            synchronized.RethrowIfFailed();
        profilesUnread = synchronized.error;
    }

    const auto& data = m_manager.session->Data;
    co_await ShareLogin(GetSharedLoginUserFromUserData(
        data.userData.value_or(UserData{}), data.token.value_or(AuthorizationToken{}), data.idToken, data.deviceSecret,
        NameOf(m_manager.GetBackendSettings().backendEnvironment)));
    // The sign-in is whole without it: an entry of the account before, left in the list, is only offered once more.
    const auto previous = controller.PreviousUserID();
    if (!previous.empty() && std::optional{previous} != controller.LastLoggedInUserId() && previous != m_undoneAccount)
        LogFailure(co_await Settle(controller.RemoveUserFromSharedKeystore(previous)));
    m_undoneAccount.clear();
    if (profilesUnread)
        std::rethrow_exception(profilesUnread);
    m_displaced.reset();
    LogAuthenticationEvent("Authenticate", true);
}

Task<> LoginService::ShareLogin(SharedLoginUser user)
{
    auto& controller = *m_manager.LoginAccessController;
    for (;;) {
        std::exception_ptr failure;
        try {
            co_await controller.AddUserToSharedKeystore(user, false);
            co_return;
        } catch (const IOException&) {
            failure = std::current_exception();
        }
        // The account is signed in here already; only the device's list, which another app may hold, is behind.
        Log::Warning("The device's list of logins cannot be written: " + MessageOf(failure));
        if (!m_manager.UserDialogManager)
            co_return;
        ShowSpinner(false);
        const bool again = co_await UserChoiceDialogExtension::RequestChoice(
            *m_manager.UserDialogManager, TextOf(m_manager, "generic_error_unexpected_title"),
            TextOf(m_manager, "generic_error_unexpected_message"), TextOf(m_manager, "retry"),
            TextOf(m_manager, "cancel"));
        ShowSpinner(true);
        if (!again) {
            Log::Info("The login goes on without the device's list");
            co_return;
        }
    }
}

std::optional<SharedLoginUser> LoginService::SharedLoginEntryOf(const std::string& uuid) const
{
    const auto list = m_manager.LoginAccessController->GetUsersFromSharedKeystore(
        true, false, NameOf(m_manager.GetBackendSettings().backendEnvironment));
    for (const auto* users : {&list.users, &list.stubUsers})
        for (const auto& user : *users)
            if (user.uuid == uuid)
                return user;
    return std::nullopt;
}

Task<> LoginService::GetUserData()
{
    auto outcome = co_await Settle([](LoginService& service) -> Task<> {
        auto& controller = *service.m_manager.LoginAccessController;
        auto data = co_await service.m_manager.Service->GetUserData(controller.LastLoggedInUserId().value_or(""));
        if (!data.user)
            throw LoginException{"Get user data failed.", true, true};
        controller.SetPreviousUserWasStubUser(data.user->IsStub());
        service.m_manager.session->Data.userData = std::move(data);
        service.m_manager.session->Save();
    }(*this));
    if (outcome.error) {
        LogAuthenticationEvent("Authenticate GetUserData Error", false);
        std::rethrow_exception(outcome.error);
    }
}

Task<> LoginService::SynchronizeProfiles(CancellationToken cancellation)
{
    Log::Info("SynchronizeProfiles start");
    auto& profiles = *m_manager.ProfileManager;
    // A child that the family's service no longer has is taken off the device, as one deleted elsewhere.
    const auto gone = [&profiles](const Brimlo::Profiles::ProfilePtr& profile, const std::exception_ptr& error) {
        const auto* http = FindCause<WebRequestException>(error);
        if (!http || http->ResponseCode() != NotFound)
            return false;
        Log::Guarded([&] { profiles.Remove(profile); });
        return true;
    };
    std::vector<Brimlo::Profiles::ProfilePtr> conflicted;
    auto outcome = co_await Settle(
        profiles.Synchronize(cancellation, [&gone, &conflicted](const Brimlo::Profiles::ProfilePtr& profile,
                                                                const std::exception_ptr& error) {
            if (!IsCloudConflict(error))
                return gone(profile, error);
            conflicted.push_back(profile);
            return true;
        }));
    // A conflict with the family's other apps is no failure of the sign-in: the child is synchronised again, and
    // only a conflict that goes on fails it.
    std::exception_ptr failure = outcome.error;
    for (const auto& profile : conflicted) {
        for (int retry = 1; !failure && profiles.Contains(*profile); ++retry) {
            Log::Info("The cloud's copy of " + profile->ToString() + " changed meanwhile; synchronising it again");
            const auto again = co_await Settle(profiles.Synchronize(profile, cancellation));
            if (!again.error || gone(profile, again.error))
                break;
            if (!IsCloudConflict(again.error) || again.Canceled() || retry == ConflictRetries)
                failure = again.error;
        }
    }
    if (failure) {
        LogAuthenticationEvent("Authenticate SynchronizeProfiles Error", false);
        std::rethrow_exception(failure);
    }
    Log::Info("SynchronizeProfiles complete");
}

Task<> LoginService::HandleFailedLogin(std::string context, std::exception_ptr error, Retry retry,
                                       KeptSessionFailure keptSessionFailure)
{
    Log::Exception(error);
    Log::Error("LoginService.HandleFailedLogin : " + context);
    auto& controller = *m_manager.LoginAccessController;
    // A server out of reach says nothing against the account: it stays signed in, and in the device's list, for the
    // next try. Only a refusal of its credentials, or a token of one account over the data of another or over none,
    // signs out.
    const auto last = controller.LastLoggedInUserId();
    const auto stored = m_manager.session->Data.UserId();
    const bool refused = CredentialsRefused(error);
    const bool halfInstalled = last && !last->empty() && (!stored || stored->empty() || *stored != *last);
    // Signing out takes the account out of the device's list; one that was only half installed here is still good
    // for the maker's other apps, and goes back in.
    const auto keptForOtherApps = refused || !halfInstalled ? std::nullopt : SharedLoginEntryOf(*last);
    if ((refused || halfInstalled) && controller.LoggedIn())
        co_await controller.Logout({}, true, false);
    if (keptForOtherApps) {
        LogFailure(co_await Settle(controller.AddUserToSharedKeystore(*keptForOtherApps, true)));
        m_undoneAccount = *last;
    }
    if (refused && last && !last->empty())
        co_await controller.RemoveUserFromSharedKeystore(*last);
    RestoreTheAnonymousFamily(last);
    if (!controller.LoggedIn() && controller.CurrentToken()) {
        // The attempt failed before its account was known: its token must not stand beside no account.
        controller.SetCurrentToken(std::nullopt);
        m_manager.session->Data.token.reset();
        m_manager.session->Save();
    }
    ShowSpinner(false);
    if (keptSessionFailure == KeptSessionFailure::LeftToCaller && controller.LoggedIn()) {
        // The caller offers its own retry to the account that stays: a dialog here would only come before it.
        Log::Info("Login Failed");
        std::rethrow_exception(error);
    }

    const auto device = Engine::Device().Info();
    auto message =
        fmt::format("{}   [{}]\n{} v{}\n{} ({})", TextOf(m_manager, "generic_error_unexpected_message"), context,
                    m_manager.Settings->brimloAppName, Application::Version(), device.model, device.operatingSystem);
    std::string button = "ok";
    const auto* login = ErrorAs<LoginException>(error);
    if (login) {
        if (login->Retryable)
            button = "retry";
        if (login->ExposeMessageToUser)
            message = login->Message();
    }
    if (m_manager.UserDialogManager)
        co_await RequestAlert(*m_manager.UserDialogManager, TextOf(m_manager, "generic_error_unexpected_title"),
                              message, TextOf(m_manager, button));

    if (m_manager.Analytics) {
        const auto* described = ErrorAs<Exception>(error);
        m_manager.Analytics->LogEvent("Authenticate Error",
                                      {{"authentication_action", m_authenticationAction},
                                       {"authentication_source", m_authenticationSource},
                                       {"errorMessage", message},
                                       {"innerException", Describe(error)},
                                       {"error_type", described ? described->TypeName() : std::string{"exception"}}});
    }
    if (login && login->Retryable) {
        co_await retry();
        co_return;
    }
    Log::Info("Login Failed");
    std::rethrow_exception(error);
}

} // namespace Family
