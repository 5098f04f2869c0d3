#include "account/session/login_access_controller.h"

#include "account/signin/oauth_exceptions.h"
#include "account/signin/oauth_manager_async.h"
#include "account/signin/oauthenticator.h"
#include "engine/log.h"
#include "engine/tasks/waiting.h"
#include "foundation/storage/serializors.h"

namespace Account::LoginAccess {

using Backend::UserStudentInfo;
using Backend::UserTeacherInfo;
using Backend::OAuth::AuthorizationToken;
using Engine::CancellationToken;
using Engine::Json;
using Engine::Task;

namespace {

constexpr const char* TypeMember = "$type";

/// A failure that the caller meets when it awaits.
template <class E>
Task<UserInfoPtr> Failed(E failure)
{
    const Engine::TaskSource<UserInfoPtr> source;
    source.SetException(std::make_exception_ptr(std::move(failure)));
    return source.GetTask();
}

/// The record classes that a saved session may name, under the names that saved sessions have always used.
struct RecordType {
    const char* name;
    bool (*matches)(const Backend::UserBackend::IUserInfo&);
    Json (*write)(const Backend::UserBackend::IUserInfo&);
    UserInfoPtr (*read)(const Json&);
};

template <class T>
constexpr RecordType RecordTypeOf(const char* name)
{
    return {name, [](const Backend::UserBackend::IUserInfo& user) { return dynamic_cast<const T*>(&user) != nullptr; },
            [](const Backend::UserBackend::IUserInfo& user) { return Json(dynamic_cast<const T&>(user)); },
            [](const Json& json) -> UserInfoPtr { return std::make_shared<T>(json.get<T>()); }};
}

constexpr RecordType RecordTypes[] = {
    RecordTypeOf<UserStudentInfo>("Yarv.Backend.UserBackend.UserStudentInfo, Glimmerax.UserBackend"),
    RecordTypeOf<UserTeacherInfo>("Yarv.Backend.UserBackend.UserTeacherInfo, Glimmerax.UserBackend"),
};

Json UserToJson(const UserInfoPtr& user)
{
    if (!user)
        return nullptr;
    for (const auto& type : RecordTypes)
        if (type.matches(*user)) {
            Json json = Json::object();
            json[TypeMember] = type.name;
            json.update(type.write(*user));
            return json;
        }
    throw Engine::ArgumentException{"A saved session holds students and teachers only"};
}

UserInfoPtr UserFromJson(const Json& json)
{
    if (json.is_null())
        return nullptr;
    if (!json.is_object() || !json.contains(TypeMember) || !json[TypeMember].is_string())
        throw Engine::FormatException{"The saved user names no record class"};
    const auto& name = json[TypeMember].get_ref<const std::string&>();
    for (const auto& type : RecordTypes)
        if (name == type.name)
            return type.read(json);
    throw Engine::FormatException{"The saved user is of a record class that is not known"};
}

} // namespace

Json ToJson(const LoginAccessState& state)
{
    Json json = Json::object();
    json["token"] = state.token ? state.token->ToJson() : Json(nullptr);
    json["userInfo"] = UserToJson(state.userInfo);
    return json;
}

LoginAccessState LoginAccessStateFromJson(const Json& json)
{
    if (!json.is_object())
        throw Engine::FormatException{"A saved session is an object"};
    LoginAccessState state;
    if (const auto token = json.find("token"); token != json.end() && !token->is_null())
        state.token = AuthorizationToken::FromJson(*token);
    if (const auto user = json.find("userInfo"); user != json.end())
        state.userInfo = UserFromJson(*user);
    return state;
}

void to_json(Json& json, const LoginAccessState& state)
{
    json = ToJson(state);
}
void from_json(const Json& json, LoginAccessState& state)
{
    state = LoginAccessStateFromJson(json);
}

LoginAccessController::LoginAccessController(Backend::OAuth::IOAuthManager& oAuthManager,
                                             Backend::IUserService<Backend::UserBackend::IUserInfo>& userService,
                                             Yarv::Persistence::IFullDataStorage& dataStorage, Settings settings,
                                             Brimlo::Browser::IBrowser* browser)
    : m_oAuthManager(oAuthManager),
      m_userService(userService),
      m_dataStorage(dataStorage),
      m_settings(settings),
      m_browser(browser)
{
    if (!dynamic_cast<Glimmerax::IAuthenticable*>(&userService))
        throw Engine::ArgumentException{"The user service of the session must take a signer"};
    m_tokenReady = m_oAuthManager.AuthorizationTokenReady().Subscribe(
        [this](Backend::OAuth::OAuthOperation operation, const AuthorizationToken&) { SaveRefreshedToken(operation); });
}

LoginAccessController::~LoginAccessController()
{
    if (m_userServiceNeedsAuthenticatorDisposal && Authenticable().Authenticator() == m_oAuthenticator.get())
        Authenticable().SetAuthenticator(nullptr);
}

Glimmerax::IAuthenticable& LoginAccessController::Authenticable() const
{
    return dynamic_cast<Glimmerax::IAuthenticable&>(m_userService);
}

bool LoginAccessController::SessionExpired() const
{
    const auto& token = m_oAuthManager.CurrentToken();
    return !token || token->Expired();
}

void LoginAccessController::SetAuthenticator()
{
    if (Authenticable().Authenticator())
        return;
    m_userServiceNeedsAuthenticatorDisposal = true;
    m_oAuthenticator = std::make_unique<Backend::OAuth::OAuthenticator>(&m_oAuthManager);
    Authenticable().SetAuthenticator(m_oAuthenticator.get());
}

void LoginAccessController::SetUser(UserInfoPtr user)
{
    m_currentUser = std::move(user);
    m_signInTokenAwaitsItsUser = 0;
    m_currentUserChanged.Raise(m_currentUser);
    Save();
}

void LoginAccessController::SaveRefreshedToken(Backend::OAuth::OAuthOperation operation)
{
    // A sign-in's token may be another user's: it is saved with its user, once the backend has named them.
    if (operation == Backend::OAuth::OAuthOperation::Refresh && m_currentUser && !m_signInTokenAwaitsItsUser) {
        Save();
        WriteSession();
    }
}

void LoginAccessController::Save()
{
    const Yarv::Persistence::JsonSerializor serializer;
    m_dataStorage.SetString(SaveKey,
                            serializer.Serialize(LoginAccessState{m_oAuthManager.CurrentToken(), m_currentUser}));
}

Task<> LoginAccessController::WriteSession()
{
    const auto written = co_await Engine::Settle(m_dataStorage.SaveInBackground());
    if (written.error && !written.Canceled())
        Engine::Log::Error("===> The session could not be written now; the host's next save tries again: " +
                           Engine::Describe(written.error));
}

Task<UserInfoPtr> LoginAccessController::Login(CancellationToken cancellation)
{
    if (m_loggingIn) {
        Engine::Log::Warning("===> A sign-in was refused: another one is waiting for the browser");
        return Failed(LoginAccessException{"An Authentication Attempt is already running !"});
    }
    return RunLogin(m_signOuts, ++m_loginAttempt, std::move(cancellation));
}

Task<UserInfoPtr> LoginAccessController::RunLogin(long signOuts, long attempt, CancellationToken cancellation)
{
    // A cancelled sign-in lets the next one start at once, and what the cancelled one still brings is dropped.
    const auto registration = cancellation.Register([this, attempt] {
        if (attempt == m_loginAttempt) {
            m_loggingIn = false;
            ++m_loginAttempt;
        }
    });
    m_loggingIn = true;
    const auto stillWanted = [this, signOuts, attempt] {
        if (signOuts != m_signOuts || attempt != m_loginAttempt)
            throw Engine::OperationCanceledException{"The sign-in was cancelled"};
    };
    // A sign-in that fails once its token is current gives back the token that was current before it: a live
    // session's own, as a refresh during the wait has left it, or none, so that no token stands without its user.
    std::optional<AuthorizationToken> earlierToken = m_oAuthManager.CurrentToken();
    bool tokenArrived = false;
    const auto refreshed = m_oAuthManager.AuthorizationTokenReady().Subscribe(
        [this, &earlierToken, &tokenArrived](Backend::OAuth::OAuthOperation operation, const AuthorizationToken&) {
            if (operation == Backend::OAuth::OAuthOperation::Refresh && !tokenArrived)
                earlierToken = m_oAuthManager.CurrentToken();
        });
    const auto outcome =
        co_await Engine::Settle([](LoginAccessController* self, long attempt, CancellationToken cancellation,
                                   std::function<void()> stillWanted, bool* tokenArrived) -> Task<UserInfoPtr> {
            co_await Backend::OAuth::OAuthManagerAsyncExtensions::AuthenticateAsync(self->m_oAuthManager, cancellation);
            *tokenArrived = true;
            self->m_signInTokenAwaitsItsUser = attempt;
            ++self->m_signInTokens;
            stillWanted();
            co_return co_await KeepTheTokensUser(self, cancellation, stillWanted);
        }(this, attempt, cancellation, stillWanted, &tokenArrived));
    if (m_signInTokenAwaitsItsUser == attempt)
        m_signInTokenAwaitsItsUser = 0;
    const bool anotherSignInRuns = attempt != m_loginAttempt && m_loggingIn;
    if (outcome.error && tokenArrived && signOuts == m_signOuts && !anotherSignInRuns) {
        Engine::Log::Info("===> The sign-in failed: the token that was current before it is put back");
        m_oAuthManager.SetCurrentToken(earlierToken);
    }
    if (attempt == m_loginAttempt)
        m_loggingIn = false;
    // Whatever it ended with, a sign-in that is no longer wanted ends as cancelled.
    stillWanted();
    if (outcome.Canceled())
        std::rethrow_exception(outcome.error);
    if (outcome.error) {
        Engine::Log::Error("===> The sign-in failed: " + Engine::Describe(outcome.error));
        throw LoginAccessException{"Something went wrong when logging in", outcome.error};
    }
    co_return *outcome.value;
}

Task<UserInfoPtr> LoginAccessController::KeepTheTokensUser(LoginAccessController* self, CancellationToken cancellation,
                                                           std::function<void()> stillWanted)
{
    self->SetAuthenticator();
    auto user = co_await self->m_userService.GetUserInfo(cancellation);
    stillWanted();
    if (!user)
        throw Backend::BackendException{Backend::HttpStatusCode::NotFound, "The backend gave no user record"};
    self->SetUser(user);
    co_return user;
}

Task<UserInfoPtr> LoginAccessController::RefreshSession(CancellationToken cancellation)
{
    return RunRefresh(m_signOuts, std::move(cancellation));
}

Task<UserInfoPtr> LoginAccessController::RunRefresh(long signOuts, CancellationToken cancellation)
{
    // A refresh that ends after a sign-out would sign the user back in. While a sign-in's token waits for its user,
    // or once it has one, a refresh would save the one user with the other's token.
    const auto stillWanted = [this, signOuts, signIns = m_signInTokens] {
        if (signOuts != m_signOuts)
            throw Engine::OperationCanceledException{"The session ended during the refresh"};
        if (signIns != m_signInTokens || m_signInTokenAwaitsItsUser)
            throw Engine::OperationCanceledException{"A sign-in took the session over during the refresh"};
    };
    stillWanted();
    const auto outcome = co_await Engine::Settle([](LoginAccessController* self, CancellationToken cancellation,
                                                    std::function<void()> stillWanted) -> Task<UserInfoPtr> {
        co_await Backend::OAuth::OAuthManagerAsyncExtensions::RefreshTokenAsync(self->m_oAuthManager, cancellation);
        stillWanted();
        co_return co_await KeepTheTokensUser(self, cancellation, stillWanted);
    }(this, cancellation, stillWanted));
    stillWanted();
    if (outcome.Canceled())
        std::rethrow_exception(outcome.error);
    if (outcome.error) {
        Engine::Log::Error("===> The refresh failed: " + Engine::Describe(outcome.error));
        throw LoginAccessException{"Something went wrong when refreshing", outcome.error};
    }
    co_return *outcome.value;
}

Task<UserInfoPtr> LoginAccessController::Logout(CancellationToken, bool)
{
    if (!m_currentUser)
        return Failed(LoginAccessException{"No user to sign out"});
    auto user = m_currentUser;
    ++m_signOuts;
    if (m_userServiceNeedsAuthenticatorDisposal) {
        m_userServiceNeedsAuthenticatorDisposal = false;
        Authenticable().SetAuthenticator(nullptr);
    }
    m_oAuthenticator.reset();
    m_signInTokenAwaitsItsUser = 0;
    m_oAuthManager.SetCurrentToken(std::nullopt);
    m_dataStorage.DeleteKey(SaveKey);
    WriteSession();
    m_currentUser = nullptr;
    m_currentUserChanged.Raise(nullptr);
    EndBrowserSession();
    return Engine::CompletedTask(std::move(user));
}

void LoginAccessController::EndBrowserSession() const
{
    // A desktop shows the sign-in in the system's browser, whose session only the server's page can end.
    const auto& endpoint = m_oAuthManager.Settings().sessionDestructionEndpoint;
    if (endpoint.empty())
        return;
    auto& browser = m_browser ? *m_browser : Brimlo::Browser::BrowserUtils::PlatformBrowser();
    // The sign-out has happened already: a browser that cannot show the page does not undo it.
    try {
        browser.OpenURL(endpoint, true, false);
    } catch (...) {
        Engine::Log::Error("===> The page that ends the browser's session did not open: " +
                           Engine::Describe(std::current_exception()));
    }
}

void LoginAccessController::LoadSession()
{
    if (!m_dataStorage.HasKey(SaveKey))
        return;
    const Yarv::Persistence::JsonSerializor serializer;
    const auto state = serializer.Deserialize<LoginAccessState>(m_dataStorage.GetString(SaveKey));
    m_oAuthManager.SetCurrentToken(state.token);
    SetAuthenticator();
    m_currentUser = state.userInfo;
    m_currentUserChanged.Raise(m_currentUser);
}

namespace LoginAccessControllerExtensions {

bool LoggedInAndSessionValid(const ILoginAccessController& controller)
{
    return controller.LoggedIn() && !controller.SessionExpired();
}

Task<UserInfoPtr> CheckOrRefreshSession(ILoginAccessController& controller, CancellationToken cancellation)
{
    if (!controller.LoggedIn())
        return Failed(Backend::OAuth::LoginException{"No session to refresh"});
    if (LoggedInAndSessionValid(controller))
        return Engine::CompletedTask(controller.CurrentUser());
    return controller.RefreshSession(std::move(cancellation));
}

} // namespace LoginAccessControllerExtensions

} // namespace Account::LoginAccess
