/*
 * Keeps the token in use, the account it belongs to and the stored session in step. Tokens from
 * the stored session, the browser sign-in and a refresh all pass through SetTokenAndUser, which
 * reads the account, announces it, builds a new authenticator and then fills the session. A logout
 * synchronises, revokes, leaves the shared list and clears the local state, in that order, and
 * raises m_signOuts so that a refresh still under way installs nothing. Changes of the shared list
 * take the hold, read afresh, alter and write; a removal that gets no hold waits in
 * m_waitingRemovals, which each read of the list leaves out.
 */
#include "family/login/access_controller.h"

#include "engine/log.h"
#include "engine/tasks/waiting.h"
#include "engine/text.h"
#include "engine/time.h"
#include "family/json_fields.h"
#include "family/login/login_service.h"
#include "family/service/web_failures.h"
#include "foundation/signin/base64_url.h"
#include "foundation/text/plain_text.h"

#include <fmt/format.h>

namespace Family::Login {

using Brimlo::Profiles::ProfilePtr;
using Engine::Task;

namespace {

// DestroyLocalSaveData clears the saved state of these two ids besides the profiles it is given.
constexpr const char* DefaultFamilyProfileId = "default_b_family_user";
constexpr const char* AutoProfileId = "auto";
constexpr const char* HeldByAnotherApp = "Another app holds the shared login";

// Searches both lists, so an account is found whether it was stored as a stub or as a full user.
// An unknown uuid changes nothing.
void RemoveUser(SharedLoginUsersList& list, const std::string& uuid)
{
    for (auto* users : {&list.users, &list.stubUsers})
        std::erase_if(*users, [&](const SharedLoginUser& user) { return user.uuid == uuid; });
}

} // namespace

// Accepts exactly three parts: "a.b" lacks the second dot and "a.b.c.d" has a third, so both
// throw. Only the middle part is decoded; the last is not looked at.
JWTPayload JWTTokenDecoder::Decode(const std::string& token)
{
    // For "aa.bb.cc" the dots are at 2 and 5, so the claims are the 5 - 2 - 1 = 2 characters from
    // index 3, "bb".
    const auto first = token.find('.');
    const auto second = first == std::string::npos ? first : token.find('.', first + 1);
    if (second == std::string::npos || token.find('.', second + 1) != std::string::npos)
        throw Engine::ArgumentException{"Token must consist from 3 delimited by dot parts"};
    // Four base64 characters carry three bytes. A remainder of one character holds only 6 bits,
    // less than a byte, so a part of length 5 is refused while 6 and 7 pass. The header gets this
    // length check though it is never decoded.
    for (const auto& part : {token.substr(0, first), token.substr(first + 1, second - first - 1)})
        if (part.size() % 4 == 1)
            throw Engine::ArgumentException{"Illegal base64url string!"};
    const auto payload = Glimmerax::SignIn::Base64Url::Decode(token.substr(first + 1, second - first - 1));
    if (!payload)
        throw Engine::ArgumentException{"Illegal base64url string!"};
    // Text such as "[1]" parses as JSON but has no named claims, hence the separate check for an
    // object.
    const auto json = Engine::ParseJson(*payload);
    if (!json.is_object())
        throw Engine::ArgumentException{"The token's claims are no JSON object"};
    using namespace JsonFields;
    return {String(json, "sub"),
            String(json, "iss"),
            String(json, "jti"),
            String(json, "sid"),
            Integer<std::int64_t>(json, "exp"),
            Integer<std::int64_t>(json, "iat")};
}

std::string JWTTokenDecoder::ExtractUserIDFromToken(const std::string& accessToken)
{
    return Decode(accessToken).sub;
}

// The profile manager, the state manager factory and the browser may be null, and the code tests
// for that. The session, the OAuth manager and the shared storage are used without a test and must
// be given. Nothing is loaded here: a stored token counts only after LoadSession.
LoginAccessController::LoginAccessController(
    OAuthSettings settings, std::shared_ptr<OAuth::IOAuthManager> oAuthManager,
    std::shared_ptr<ISharedLoginStorage> sharedLoginStorage,
    std::shared_ptr<Brimlo::Profiles::Synchronization::ISyncProfileManager> profileManager,
    std::shared_ptr<Session> session, std::shared_ptr<ProfileStateManagerFactory> profileStateManagerFactory,
    bool bypassSharedLoginStorage, std::shared_ptr<Brimlo::Browser::IBrowser> browser)
    : m_settings(std::move(settings)),
      m_oAuthManager(std::move(oAuthManager)),
      m_sharedLoginStorage(std::move(sharedLoginStorage)),
      m_profileManager(std::move(profileManager)),
      m_session(std::move(session)),
      m_profileStateManagerFactory(std::move(profileStateManagerFactory)),
      m_bypassSharedLoginStorage(bypassSharedLoginStorage),
      m_browser(std::move(browser))
{}

Brimlo::Browser::IBrowser& LoginAccessController::Browser() const
{
    return m_browser ? *m_browser : Brimlo::Browser::BrowserUtils::PlatformBrowser();
}

// The session's user id decides, not m_currentToken. An absent id and an empty one both mean
// signed out.
bool LoginAccessController::LoggedIn() const
{
    const auto user = m_session->Data.UserId();
    return user && !user->empty();
}

// Changes the session in memory only; a caller that needs the token to outlive the program saves
// it, as RefreshSession does.
void LoginAccessController::SetTokenAndUser(const AuthorizationToken& token)
{
    // Read first: a token whose user cannot be read leaves the session as it was.
    auto user = JWTTokenDecoder::ExtractUserIDFromToken(token.access_token);
    // Every new token shifts the ids, also one for the same account: after A signs in the previous
    // id is "", and after A's first refresh it is "A". A logout keeps m_lastLoggedInUserId, so
    // when B signs in after A the previous id is "A".
    m_previousUserID = m_lastLoggedInUserId.value_or("");
    m_currentToken = token;
    Engine::Log::Info("previousUserID set to: " + m_previousUserID);
    m_lastLoggedInUserId = std::move(user);
    // Listeners run before the session takes the token, so here LastLoggedInUserId already names
    // the new account while the session still holds its earlier data.
    m_currentUserChanged.Raise(m_lastLoggedInUserId);
    Engine::Log::Info("LastLoggedInUserId set to: " + *m_lastLoggedInUserId);
    // Must come before the session takes the token: SetAuthenticator finds a change of user by
    // comparing the session's user with m_lastLoggedInUserId. With the token already stored, the
    // two could no longer show the account that was there before.
    SetAuthenticator();
    m_session->Data.token = m_currentToken;
    // A token without a device secret leaves the stored pair alone. The secret and the id token
    // are replaced together, so both come from the same answer.
    if (!Glimmerax::PlainText::IsBlank(token.device_secret)) {
        m_session->Data.deviceSecret = token.device_secret;
        m_session->Data.idToken = token.id_token;
    }
}

// The controller owns the authenticator and listeners get a bare pointer. The earlier object is
// already destroyed when the event is raised, so a listener must replace the pointer it kept, and
// drop it when a logout raises null.
void LoginAccessController::SetAuthenticator()
{
    m_authenticator = std::make_unique<BrimloAuthenticator>(*this);
    m_authenticatorSet.Raise(m_authenticator.get());
    if (m_session->Data.UserId() != m_lastLoggedInUserId && m_profileManager && m_profileManager->Count() > 0) {
        // The loop walks a copy of the profiles, since each removal may change the manager's own
        // list.
        Engine::Log::Guarded([&] {
            // The children leave the device's list, but not their saves: a sign-out that did not reach the services,
            // such as that of a refused sign-in, kept them, and the last game of each may not have reached the cloud.
            // Their own account's next sign-in here finds them again, and sends what the cloud lacks.
            for (const auto& child : std::vector{m_profileManager->All()})
                m_profileManager->RemoveKeepingSave(child);
            m_profileManager->Clear();
            Engine::Log::Info("User change detected. Profiles cleared.");
        });
    }
}

// Without a stored token an authenticator is still built and announced, so listeners have one
// before the first sign-in. A stored token whose account cannot be read throws out of here.
void LoginAccessController::LoadSession()
{
    const auto& token = m_session->Data.token;
    if (!token || token->access_token.empty())
        SetAuthenticator();
    else
        SetTokenAndUser(*token);
}

// A failed or cancelled sign-in ends with no value instead of an exception, because the OAuth task
// is settled and its error is passed on through the events.
Task<std::optional<AuthorizationToken>> LoginAccessController::Login(Engine::CancellationToken cancellation)
{
    Engine::Log::Info("Login");
    m_authenticationInProgress = true;
    // Either the caller's token or CancelAttempt ends this attempt. The local copy stays usable
    // for the check further down after CancelAttempt has emptied the member.
    const auto attempt = Engine::CancellationTokenSource::LinkedTo({cancellation});
    m_attemptCancellation = attempt;
    auto outcome = co_await Engine::Settle(m_oAuthManager->LoginWithOAuth(m_additionalHeaders, attempt.Token()));
    if (outcome.Succeeded()) {
        // A token that arrives but cannot be read turns the outcome into a failure, so it takes
        // the same path as a refused sign-in and the browser is still dismissed.
        try {
            SetTokenAndUser(*outcome.value);
        } catch (...) {
            outcome.error = std::current_exception();
        }
    }
    Browser().Dismiss();
    if (outcome.Succeeded()) {
        // Lowered before the event, so a listener may already start another attempt. The progress
        // flag stays up until the listeners have run, so LoggingIn is still true for them, while
        // those of m_attemptComplete find both flags down.
        m_authenticationAttempt = false;
        m_successfulAuthentication.Raise(*outcome.value);
        m_authenticationInProgress = m_authenticationAttempt = false;
        m_attemptComplete.Raise();
        co_return outcome.value;
    }
    // Tested after success, so a sign-in that finished despite a cancel still counts. A cancelled
    // one raises no failure event.
    if (attempt.IsCancellationRequested()) {
        Engine::Log::Info("The sign-in was cancelled");
        co_return std::nullopt;
    }
    Engine::Log::Error("Failed Auth: " + Engine::Describe(outcome.error));
    auto message = Engine::MessageOf(outcome.error);
    if (message.empty())
        message = "ErrorMessage.UnknownError";
    m_failedAuthentication.Raise(message);
    m_failedGetUserInfo.Raise(message);
    co_return std::nullopt;
}

// Starts the sign-in without waiting for it and drops its task, so the result reaches callers only
// through the events.
void LoginAccessController::AttemptAuthenticate()
{
    Engine::Log::Info("AttemptAuthenticate");
    if (m_authenticationAttempt)
        throw InvalidLoginOperationException{"An Authentication Attempt is already running !"};
    m_authenticationAttempt = true;
    Login({});
    // The progress flag is already down when the sign-in succeeded or was cancelled before Login
    // returned. While one is still running the flag is up, and the attempt stays open.
    if (!m_authenticationInProgress) {
        Engine::Log::Info("EndAuthenticationAttempt");
        m_authenticationAttempt = false;
    }
}

void LoginAccessController::CancelAttempt()
{
    // Both flags go down first, so code that the cancel wakes finds no attempt open.
    m_authenticationAttempt = m_authenticationInProgress = false;
    if (m_attemptCancellation) {
        // The source is copied out and the member emptied before Cancel, since cancelling may run
        // code that comes back to this controller. A nested CancelAttempt then finds nothing to
        // cancel again, and a source stored by a new attempt is not wiped.
        const auto attempt = *m_attemptCancellation;
        m_attemptCancellation.reset();
        attempt.Cancel();
    }
    m_cancelLogin.Raise();
}

// Not a coroutine itself, so a missing token throws at the call and not when the task is awaited.
Task<AuthorizationToken> LoginAccessController::RefreshSession(Engine::CancellationToken cancellation)
{
    if (!m_currentToken)
        throw InvalidLoginOperationException{"There is no token to refresh"};
    // The coroutine lambda captures nothing and takes all it needs as parameters, because captures
    // would die with the temporary lambda while the task still runs. The controller is passed by
    // reference and must outlive the task.
    return [](LoginAccessController& controller, Engine::SecretText refreshToken,
              Engine::CancellationToken cancellation) -> Task<AuthorizationToken> {
        // With 3 sign-outs at the start and one during the wait, the count is 4 afterwards, and
        // the new token is refused. Comparing the count also catches a sign-out followed by a new
        // sign-in, when a token is present again.
        const int signOuts = controller.m_signOuts;
        auto token = co_await controller.m_oAuthManager->RefreshToken(
            std::move(refreshToken), controller.m_additionalHeaders, std::move(cancellation));
        // Installed now, it would bring back the account that signed out, or stand over the one signed in since.
        if (controller.m_signOuts != signOuts)
            throw SessionEndedException{"The session signed out while its token was refreshed"};
        controller.SetTokenAndUser(token);
        // A rotated refresh token must outlive the program.
        controller.m_session->Save();
        controller.Browser().Dismiss();
        // The same event as for a browser sign-in, so listeners hear of refreshed tokens too,
        // after the session has been saved.
        controller.m_successfulAuthentication.Raise(token);
        co_return token;
    }(*this, Engine::SecretText{m_currentToken->refresh_token}, std::move(cancellation));
}

// All synchronisations are started before the first is awaited, and all are settled before any
// failure is judged. With an empty list the profile manager is not touched, which Logout relies on
// when there is none.
Task<> LoginAccessController::SynchronizeBeforeLogout(std::vector<ProfilePtr> profiles,
                                                      Engine::CancellationToken cancellation)
{
    std::vector<Task<ProfilePtr>> synchronizations;
    synchronizations.reserve(profiles.size());
    for (const auto& profile : profiles)
        synchronizations.push_back(m_profileManager->Synchronize(profile, cancellation));
    for (const auto& outcome : co_await Engine::SettleAll(std::move(synchronizations))) {
        // A cancel goes on as it is, so callers can tell it from a failure. An error with a
        // ProfileStateSynchronizationException among its causes does not stop the logout; any
        // other error does.
        if (outcome.Canceled())
            outcome.RethrowIfFailed();
        if (outcome.error &&
            !FindCause<Brimlo::Profiles::Synchronization::ProfileStateSynchronizationException>(outcome.error))
            throw LoginAccessException{"Some profile could not be synchronized", outcome.error};
    }
}

// Throws at the call when nobody is signed in. Up to the revocation a failure leaves token,
// session and shared list untouched, so the logout can be tried again; after it, the local state
// is cleared even when the shared list cannot be changed.
Task<std::optional<std::string>> LoginAccessController::Logout(Engine::CancellationToken cancellation, bool forceLogout,
                                                               bool destroyLocalSavedata)
{
    if (!LoggedIn())
        throw LoginException{"No user to sign out", true, false};
    return [](LoginAccessController& self, Engine::CancellationToken cancellation, bool forceLogout,
              bool destroyLocalSavedata) -> Task<std::optional<std::string>> {
        Engine::Log::Info("===> Logging out");
        // Copied at the start, so the profiles synchronised here are the ones whose data is
        // destroyed at the end.
        const auto profiles = self.m_profileManager ? self.m_profileManager->All() : std::vector<ProfilePtr>{};
        if (forceLogout)
            Engine::Log::Info("Forcing Logout.");
        else
            co_await self.SynchronizeBeforeLogout(profiles, cancellation);

        if (!self.m_settings.sessionDestructionEndpoint.empty())
            Engine::Log::Guarded(
                [&] { self.Browser().OpenURL(self.m_settings.sessionDestructionEndpoint, true, false); });
        // Settling a nested task makes a missing token an outcome like a server's refusal: it
        // stops a plain logout, and a forced one goes on.
        auto revoked =
            co_await Engine::Settle([](LoginAccessController& self, Engine::CancellationToken cancellation) -> Task<> {
                if (!self.m_currentToken)
                    throw Engine::InvalidOperationException{"AuthorizationToken cannot be null"};
                co_await self.m_oAuthManager->RevokeToken(*self.m_currentToken, self.m_additionalHeaders, cancellation);
            }(self, cancellation));
        if (revoked.error) {
            // A cancel ends even a forced logout, while the local sign-in state is still whole.
            if (revoked.Canceled())
                revoked.RethrowIfFailed();
            // A logout that the server could not take is a logout failure like a synchronisation's, which the
            // logout dialog offers to retry and then to force.
            if (!forceLogout)
                throw LogoutNotTakenException{"The server could not sign the user out", revoked.error};
            Engine::Log::Warning("The tokens could not be revoked: " + Engine::MessageOf(revoked.error));
        }

        // The account leaves the device's list first; a failure there is logged, and the sign-out goes on.
        if (self.m_lastLoggedInUserId) {
            const auto removed = co_await Engine::Settle(self.RemoveUserFromSharedKeystore(*self.m_lastLoggedInUserId));
            if (removed.error)
                Engine::Log::Exception(removed.error);
        }
        self.ClearLocalLoginState();
        if (destroyLocalSavedata)
            self.DestroyLocalSaveData(profiles);
        self.m_currentToken.reset();
        // The id is kept after the logout, so the next SetTokenAndUser can report it as the
        // previous user.
        co_return self.m_lastLoggedInUserId;
    }(*this, std::move(cancellation), forceLogout, destroyLocalSavedata);
}

void LoginAccessController::ClearLocalLoginState()
{
    // Counted before anything is cleared, so a refresh that resumes from here on is refused.
    ++m_signOuts;
    m_authenticator.reset();
    m_authenticatorSet.Raise(nullptr);
    auto& data = m_session->Data;
    data.token.reset();
    data.deviceSecret.clear();
    data.idToken.clear();
    m_session->Delete();
    m_session->Save();
    m_session->Data.GenerateDefaultUserId();
}

// Each removal is guarded by itself, so one failure does not keep the others from being tried.
void LoginAccessController::DestroyLocalSaveData(const std::vector<ProfilePtr>& profiles)
{
    for (const auto& profile : profiles)
        Engine::Log::Guarded([&] { m_profileManager->Remove(profile); });
    if (!m_profileStateManagerFactory)
        return;
    for (const char* id : {AutoProfileId, DefaultFamilyProfileId})
        Engine::Log::Guarded([&] {
            const auto manager =
                m_profileStateManagerFactory->Create(std::make_shared<Brimlo::Profiles::Profile>(id, ""));
            // A null state is set only where a state exists, so an id without one is not written
            // to.
            if (manager && manager->GetState())
                manager->SetState(nullptr);
        });
}

// Text that cannot be turned into a list yields an empty one instead of an exception. Only a
// FormatException has the stored text replaced; after other errors it stays as it is.
SharedLoginUsersList LoginAccessController::ReadSharedList(bool locked)
{
    const auto text = m_sharedLoginStorage->GetUsersListJson();
    SharedLoginUsersList list;
    if (!text.empty()) {
        try {
            list = Engine::ParseJson(text).get<SharedLoginUsersList>();
        } catch (const Engine::FormatException&) {
            Engine::Log::Error("failed to parse use sharedLoginUsersList");
            // Another app may have written the list again since it was read here: only the damaged text goes. One
            // that holds it now writes it whole, or the next read here replaces it.
            Engine::Log::Guarded([&] {
                // An empty Hold stands for the caller's own, so the lock is not tried a second
                // time. When the lock cannot be had, nothing is written.
                const auto hold = locked ? std::optional{ISharedLoginStorage::Hold{}} : m_sharedLoginStorage->TryLock();
                if (hold && (locked || m_sharedLoginStorage->GetUsersListJson() == text))
                    m_sharedLoginStorage->SetUsersListJson(Engine::ToJsonText(SharedLoginUsersList{}));
            });
        } catch (const std::exception& error) {
            Engine::Log::Warning(std::string{"The shared login's list cannot be read: "} + error.what());
        }
    }
    // With A and B stored and A waiting, the caller and the cache get only B. Writing that result
    // back is what takes A out of the storage.
    for (const auto& uuid : m_waitingRemovals)
        RemoveUser(list, uuid);
    m_cachedSharedUsersList = list;
    return list;
}

// The caller must hold the list and pass one that comes from a read under that hold, or changes by
// other apps would be lost.
void LoginAccessController::SaveSharedList(const SharedLoginUsersList& list)
{
    Engine::Log::Info(
        fmt::format("SaveUsersToSharedKeystore: {} users, {} stub users", list.users.size(), list.stubUsers.size()));
    // Written first: if this throws, the cache and the waiting removals stay as they were and can
    // be tried again.
    m_sharedLoginStorage->SetUsersListJson(Engine::ToJsonText(list));
    m_cachedSharedUsersList = list;
    // The list was read without them.
    m_waitingRemovals.clear();
}

SharedLoginUsersList LoginAccessController::GetUsersFromSharedKeystore(bool clearCache, bool validUsersOnly,
                                                                       const std::string& backendEnvironment)
{
    if (m_bypassSharedLoginStorage) {
        Engine::Log::Info("GetUsersFromSharedKeystore stopped by Shared Login Storage Bypass");
        return {};
    }
    // The cache keeps the whole list and the filters work on the result, so one call's environment
    // does not narrow the next. An empty cache leads to a read even when clearCache is false.
    const auto all = !clearCache && m_cachedSharedUsersList ? *m_cachedSharedUsersList : ReadSharedList(false);
    const auto list = SharedLoginUserExtensions::FilterByEnvironment(all, backendEnvironment);
    return validUsersOnly ? SharedLoginUserExtensions::GetValidUsersOnly(list) : list;
}

Engine::Task<std::optional<LoginAccessController::SharedListHold>> LoginAccessController::HoldSharedList()
{
    const double until = Engine::Time::RealtimeSinceStartup() + SharedListWaitLimit;
    for (;;) {
        // Tried before the clock is checked, so there is at least one try, and a long frame still
        // gets a last one: resumed after 2.3 seconds, it tries once more and only then gives up.
        if (auto hold = m_sharedLoginStorage->TryLock())
            co_return SharedListHold{std::move(*hold)};
        if (Engine::Time::RealtimeSinceStartup() >= until)
            co_return std::nullopt;
        co_await Engine::NextFrame();
    }
}

// Waits before each try, as it is started just after one has failed. An IOException ends the loop
// but leaves the removals in the set, and the next removal that gets no hold starts it anew.
Engine::Task<> LoginAccessController::FinishWaitingRemovals(Engine::TaskScope&, LoginAccessController& self)
{
    try {
        // A change made here meanwhile took them with it.
        while (!self.m_waitingRemovals.empty()) {
            co_await Engine::Delay(SharedListRetryPause);
            // The set is checked again because an addition or another save may have emptied it
            // during the pause; the list is then not written.
            if (auto hold = self.m_sharedLoginStorage->TryLock(); hold && !self.m_waitingRemovals.empty())
                self.SaveSharedList(self.ReadSharedList(true));
        }
    } catch (const Engine::IOException& failure) {
        // This app's reads still leave them out, and its next change of the list tries again.
        Engine::Log::Warning(std::string{"The signed-out accounts cannot leave the device's list: "} + failure.what());
    }
}

// An invalid account is skipped without an error unless skipValidation is set. Without a hold this
// throws, unlike a removal, since an addition is not kept for later.
Engine::Task<> LoginAccessController::AddUserToSharedKeystore(SharedLoginUser userToAdd, bool skipValidation)
{
    if (m_bypassSharedLoginStorage) {
        Engine::Log::Info("AddUserToSharedKeystore stopped by Shared Login Storage Bypass");
        co_return;
    }
    Engine::Log::Info("AddUserToSharedKeystore  userToAdd.uuid:" + userToAdd.uuid +
                      "   userToAdd.username:" + userToAdd.username);
    if (!skipValidation && !SharedLoginUserExtensions::IsValid(userToAdd))
        co_return;
    // The account belongs in the list again, even when this change cannot be made.
    m_waitingRemovals.erase(userToAdd.uuid);
    const auto hold = co_await HoldSharedList();
    if (!hold)
        throw Engine::IOException{HeldByAnotherApp};
    auto list = ReadSharedList(true);
    // Removing first keeps one entry for each account and lets a stub become a full user: adding B
    // to users A, B gives B, A, with the latest in front.
    RemoveUser(list, userToAdd.uuid);
    auto& into = userToAdd.IsStubUser() ? list.stubUsers : list.users;
    into.insert(into.begin(), userToAdd);
    SaveSharedList(list);
}

// The uuid is taken by value because the wait for the hold can span frames, in which the caller's
// string, such as m_lastLoggedInUserId, may change.
Engine::Task<> LoginAccessController::RemoveUserFromSharedKeystore(std::string uuid)
{
    if (m_bypassSharedLoginStorage) {
        Engine::Log::Info("RemoveUserFromSharedKeystore stopped by Shared Login Storage Bypass");
        co_return;
    }
    const auto hold = co_await HoldSharedList();
    if (!hold) {
        // The account is gone for this app at once, and from the list as soon as the other app lets it go: a frozen
        // app must not leave a sign-out half done.
        Engine::Log::Warning("Another app holds the device's list of logins: the account leaves it once that app "
                             "lets go");
        m_waitingRemovals.insert(uuid);
        // A read from the cache does not pass through ReadSharedList's filter, so the account is
        // taken out here too.
        if (m_cachedSharedUsersList)
            RemoveUser(*m_cachedSharedUsersList, uuid);
        // One running task is enough: it looks at the set again after each pause and so picks up
        // accounts added later.
        if (!m_finishingRemovals || m_finishingRemovals->IsDone())
            m_finishingRemovals = FinishWaitingRemovals(m_waitingChanges, *this);
        co_return;
    }
    auto list = ReadSharedList(true);
    RemoveUser(list, uuid);
    SaveSharedList(list);
}

// Also runs with the bypass set, unlike the other changes. It writes without reading first, so a
// damaged list is replaced as well.
Engine::Task<> LoginAccessController::ClearSharedKeystore()
{
    Engine::Log::Info("ClearSharedKeystore");
    const auto hold = co_await HoldSharedList();
    if (!hold)
        throw Engine::IOException{HeldByAnotherApp};
    m_sharedLoginStorage->SetUsersListJson(Engine::ToJsonText(SharedLoginUsersList{}));
    m_waitingRemovals.clear();
    // With the bypass set no method here fills the cache, so it is left empty.
    if (!m_bypassSharedLoginStorage)
        m_cachedSharedUsersList = SharedLoginUsersList{};
}

} // namespace Family::Login
