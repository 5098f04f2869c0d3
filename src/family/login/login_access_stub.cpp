#include "family/login/login_access_stub.h"

#include "engine/errors.h"
#include "engine/log.h"

namespace Family::Login {

namespace {

/// A signed-looking token whose subject is the stub's test account. It signs nothing: no server reads it.
constexpr const char* DummyAccessToken =
    "eyJhbGciOiJSUzI1NiIsImtpZCI6InN0dWIta2V5LTEiLCJ0eXAiOiJKV1QifQ."
    "eyJzdWIiOiJVc2VyU3R1YiIsImlzcyI6Imh0dHBzOi8vc3R1Yi5pbnZhbGlkIiwianRpIjoiMDAwMDAwMDAtMDAwMC00MDAwLTgwMDAtMDAwMD"
    "AwMDAwMDAxIiwic2lkIjoic3R1Yi1zZXNzaW9uIiwiZXhwIjo0MTAyNDQ0ODAwLCJpYXQiOjE2NTA4ODgyNDN9."
    "c3R1Yi1zaWduYXR1cmUtMDEyMzQ1Njc4OWFiY2RlZi0wMTIzNDU2Nzg5YWJjZGVmLTAxMjM0NTY3ODlhYmNkZWYtMDEyMzQ1Njc4OWFiY2RlZi0"
    "wMTIzNDU2Nzg5YWJjZGVmLTAxMjM0NTY3ODlhYmNkZWYtMDEyMzQ1Njc4OWFiY2RlZi0wMTIzNDU2Nzg5YWJjZGVm";

} // namespace

AuthorizationToken LoginAccessControllerStub::DummyToken()
{
    return {DummyAccessToken, 1234, "spareRenewCookieZ", "dummyScope", "dummyTokenType"};
}

Engine::Task<AuthorizationToken> LoginAccessControllerStub::RefreshSession(Engine::CancellationToken)
{
    if (!loggedIn)
        throw Engine::InvalidOperationException{"No logged in"};
    auto token = DummyToken();
    m_successfulAuthentication.Raise(token);
    return Engine::CompletedTask(std::move(token));
}

Engine::Task<std::optional<AuthorizationToken>> LoginAccessControllerStub::Login(Engine::CancellationToken)
{
    if (loggedIn)
        throw Engine::InvalidOperationException{"Already logged in"};
    loggedIn = true;
    auto token = DummyToken();
    m_successfulAuthentication.Raise(token);
    return Engine::CompletedTask(std::optional{std::move(token)});
}

Engine::Task<std::optional<std::string>> LoginAccessControllerStub::Logout(Engine::CancellationToken, bool,
                                                                           bool destroyLocalSavedata)
{
    if (!loggedIn)
        throw Engine::InvalidOperationException{"No logged in"};
    loggedIn = false;
    if (destroyLocalSavedata)
        m_session.Data.userData.reset();
    return Engine::CompletedTask(std::optional{userId});
}

void LoginAccessControllerStub::LoadSession()
{
    const auto id = m_session.Data.UserId();
    loggedIn = id && !id->empty();
}

void LoginAccessControllerStub::AttemptAuthenticate()
{
    Login({});
}

void LoginAccessControllerStub::SetTokenAndUser(const AuthorizationToken& token)
{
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
    try {
        return Engine::ParseJson(text).get<SharedLoginUsersList>();
    } catch (const std::exception& error) {
        Engine::Log::Error("unable to parse TestSettings usersListJson: " + Engine::Describe(error));
        return {};
    }
}

} // namespace Family::Login
