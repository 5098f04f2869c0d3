/*
 * Answers the login calls from a flag, without waiting for anything. Login sets the flag and
 * Logout clears it, each refusing to run twice in a row, while RefreshSession needs it set.
 * LoadSession derives the flag from the user id in the shared session, and SetTokenAndUser writes
 * the token's parts there.
 */
#include "family/login/login_access_stub.h"

#include "engine/errors.h"
#include "engine/log.h"

namespace Family::Login {

Engine::Task<AuthorizationToken> LoginAccessControllerStub::RefreshSession(Engine::CancellationToken)
{
    if (!loggedIn)
        throw Engine::InvalidOperationException{"No logged in"};
    auto token = m_tokens.Token();
    // The event comes before the move into the task, since a moved token may have lost its
    // contents.
    m_successfulAuthentication.Raise(token);
    return Engine::CompletedTask(std::move(token));
}

Engine::Task<std::optional<AuthorizationToken>> LoginAccessControllerStub::Login(Engine::CancellationToken)
{
    if (loggedIn)
        throw Engine::InvalidOperationException{"Already logged in"};
    // Set before the event is raised, so a listener that asks LoggedIn() gets true.
    loggedIn = true;
    auto token = m_tokens.Token();
    m_successfulAuthentication.Raise(token);
    return Engine::CompletedTask(std::optional{std::move(token)});
}

Engine::Task<std::optional<std::string>> LoginAccessControllerStub::Logout(Engine::CancellationToken, bool,
                                                                           bool destroyLocalSavedata)
{
    if (!loggedIn)
        throw Engine::InvalidOperationException{"No logged in"};
    loggedIn = false;
    // A logout without this option changes nothing but the flag; the session keeps its user data.
    if (destroyLocalSavedata)
        m_session.Data.userData.reset();
    return Engine::CompletedTask(std::optional{userId});
}

void LoginAccessControllerStub::LoadSession()
{
    const auto id = m_session.Data.UserId();
    // A missing id and an empty one both count as signed out.
    loggedIn = id && !id->empty();
}

void LoginAccessControllerStub::AttemptAuthenticate()
{
    // The returned task is dropped, as the login is complete by then and listeners hear of it
    // through the event. This throws when already signed in.
    Login({});
}

void LoginAccessControllerStub::SetTokenAndUser(const AuthorizationToken& token)
{
    // Unlike Login, this accepts a signed-in state and raises no event.
    loggedIn = true;
    m_session.Data.token = token;
    m_session.Data.deviceSecret = token.device_secret;
    m_session.Data.idToken = token.id_token;
}

SharedLoginUsersList LoginAccessControllerStub::GetUsersFromSharedKeystore(bool, bool, const std::string&)
{
    const auto text = m_sharedLoginStorage->GetUsersListJson();
    if (text.empty())
        return {};
    // Covers both the parsing and the conversion to the list, so a failure in either is logged and
    // gives an empty list.
    try {
        return Engine::ParseJson(text).get<SharedLoginUsersList>();
    } catch (const std::exception& error) {
        Engine::Log::Error("unable to parse TestSettings usersListJson: " + Engine::Describe(error));
        return {};
    }
}

} // namespace Family::Login
