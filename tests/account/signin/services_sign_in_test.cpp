/*
 * Signs in to the local services through the manager and the server's own pages: two users go
 * through sign-in, refresh and revocation, and one of them signs in again through Chromium.
 * SigningBrowser records the address that the manager opens, PlainBrowser signs in there and
 * returns the redirect, and requesting that redirect hands the code to the manager's loopback
 * listener. The answers cross real sockets, so the waits for them use RunInRealTime. The
 * revocation has to finish before the last refresh, which must then be refused.
 */
#include "account/signin/oauth_manager.h"
#include "account/signin/oauth_manager_async.h"
#include "foundation/signin/base64_url.h"
#include "foundation/signin/redirect.h"
#include "foundation/signin/system_browser.h"
#include "tests/account/signin/plain_browser.h"
#include "tests/support/local_services.h"
#include "tests/support/real_time.h"

#include <gmock/gmock.h>

namespace Account::Backend::OAuth {
namespace {

using namespace OAuthManagerAsyncExtensions;
using Glimmerax::Testing::RunInRealTime;
using testing::HasSubstr;
using testing::Not;

OAuthSettings SettingsOf(const Glimmerax::ServiceSettings& services)
{
    OAuthSettings settings;
    settings.authorizationEndpoint = services.authorizationServer.authorizationEndpoint;
    settings.tokenEndpoint = services.authorizationServer.tokenEndpoint;
    settings.revokeTokenEndpoint = services.authorizationServer.revocationEndpoint;
    settings.clientId = services.account.clientId;
    settings.clientSecret = services.account.clientSecret;
    settings.scope = services.account.scopes;
    return settings;
}

/// The subject of a JWT access token.
std::string SubjectOf(const Engine::SecretText& token)
{
    const auto& text = token.Reveal();
    // The payload is the part between the first two dots: for h.p.s start is 2, the next dot is at
    // 3, and one character, p, is taken. Without a dot, npos + 1 wraps to 0 and the text is taken
    // as a whole.
    const auto start = text.find('.') + 1;
    const auto payload = Glimmerax::SignIn::Base64Url::Decode(text.substr(start, text.find('.', start) - start));
    // A payload that cannot be decoded becomes an empty object and gives an empty subject, which
    // the tests rule out.
    return Engine::ParseJson(payload.value_or("{}")).value("sub", "");
}

/// The browser that the manager opens: it signs the user in on the server's own page and brings the redirect back to
/// the loopback listener, as a person's browser would.
struct SigningBrowser : Brimlo::Browser::IBrowser {
    void OpenURL(const std::string& url, bool, bool) override { opened = url; }
    void Dismiss() override {}
    void ClearBrowsingData() override {}
    std::string opened;
};

TEST(ServicesSignIn, AStudentAndATeacherEachSignInRefreshWithTheSecretAndRevoke)
{
    Glimmerax::Platform::HeadlessSession session;
    const auto services = Glimmerax::Testing::LocalServices::Settings();
    const struct {
        const char* username;
        const char* password;
    } users[] = {{"noor", "wooden-box-x"}, {"ada", "counting-stars"}};
    for (const auto& [username, password] : users) {
        const auto browser = std::make_shared<SigningBrowser>();
        OAuthManager manager{SettingsOf(services),
                             {.loopback = Glimmerax::SignIn::LoopbackRedirectSettings{.port = 0},
                              .signInTimeLimit = 120,
                              .browser = browser}};
        const auto signedIn = AuthenticateAsync(manager);
        ASSERT_FALSE(browser->opened.empty());
        Testing::PlainBrowser person{session};
        const auto query = Glimmerax::SignIn::ParseQuery(Glimmerax::SignIn::QueryOf(browser->opened));
        const auto loopback = Engine::FindField(query, "redirect_uri").value_or("");
        ASSERT_THAT(loopback, testing::StartsWith("http://127.0.0.1:"));
        // SignIn ends with the address that the server redirects to; the request on the next line
        // is what brings the code to the listener.
        const auto redirect = person.SignIn(browser->opened, loopback, username, password);
        EXPECT_EQ(person.Send({.url = redirect}).status, 200) << username;
        ASSERT_TRUE(RunInRealTime(session, signedIn)) << username;
        const AuthorizationToken token = signedIn.Result();
        EXPECT_FALSE(token.Expired());
        EXPECT_THAT(token.Scope(), testing::Contains("public"));
        const std::string subject = SubjectOf(token.AccessToken());
        EXPECT_FALSE(subject.empty());

        const auto refreshed = RefreshTokenAsync(manager);
        ASSERT_TRUE(RunInRealTime(session, refreshed)) << username;
        EXPECT_NE(refreshed.Result().AccessToken(), token.AccessToken());
        EXPECT_EQ(SubjectOf(refreshed.Result().AccessToken()), subject);
        EXPECT_FALSE(manager.CurrentToken()->RefreshToken().Empty());

        int revoked = 0;
        const auto counting = manager.TokenRevokeComplete().Subscribe([&] { ++revoked; });
        manager.RevokeToken();
        // A refresh sent before the revocation has ended could still succeed, so the test waits
        // for the event first.
        ASSERT_TRUE(session.RunUntil([&] { return revoked == 1; }, 30)) << username;

        // The manager still holds the revoked token, so there is a refresh token to send and the
        // refusal comes from the server.
        const auto refused = Engine::Settle(RefreshTokenAsync(manager));
        ASSERT_TRUE(RunInRealTime(session, refused)) << username;
        EXPECT_TRUE(EndsTheSession(refused.Result().error)) << Engine::Describe(refused.Result().error);

        for (const auto& message : session.log) {
            EXPECT_THAT(message.text, Not(HasSubstr(token.AccessToken().Reveal())));
            EXPECT_THAT(message.text, Not(HasSubstr(token.RefreshToken().Reveal())));
            // Covers the redirect's query as well as the body of the exchange, both of which write
            // the code this way.
            EXPECT_THAT(message.text, Not(HasSubstr("code=")));
        }
    }
}

TEST(ServicesSignIn, ATeacherSignsInThroughChromiumAsAPersonWould)
{
    Glimmerax::Platform::HeadlessSession session;
    // A script run by node stands in for the person at the browser. GLIMMERAX_SOURCE_DIR must
    // expand to a string literal, because it is joined with the path that follows it.
    const auto chromium = std::make_shared<Glimmerax::SignIn::SystemBrowser>(Glimmerax::SignIn::SystemBrowserSettings{
        .command = {"node", GLIMMERAX_SOURCE_DIR "/tools/services/sign_in_with_chromium.js", "ada", "counting-stars"}});
    OAuthManager manager{SettingsOf(Glimmerax::Testing::LocalServices::Settings()),
                         {.loopback = Glimmerax::SignIn::LoopbackRedirectSettings{.port = 0},
                          .signInTimeLimit = 120,
                          .browser = chromium}};
    const auto signedIn = AuthenticateAsync(manager);
    ASSERT_TRUE(RunInRealTime(session, signedIn));
    EXPECT_FALSE(SubjectOf(signedIn.Result().AccessToken()).empty());
    EXPECT_FALSE(signedIn.Result().RefreshToken().Empty());
}

} // namespace
} // namespace Account::Backend::OAuth
