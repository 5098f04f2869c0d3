/*
 * Covers the parts around a sign-in: the deep link filter, the binders for address parameters, the
 * stub manager and the joining of tasks. A link passes the listener's ignore lists before it can
 * complete the pending wait, which accepts it by its state. The binders edit the settings object
 * they were given, so it must outlive them. The stub stands behind an authenticator, which a
 * binder hands to the services and later takes back.
 */
#include "account/signin/account_task_extensions.h"
#include "account/signin/backend_settings.h"
#include "account/signin/deep_link_listener.h"
#include "account/signin/oauth_manager_async.h"
#include "account/signin/oauth_manager_stub.h"
#include "account/signin/oauthenticator.h"
#include "localisation/locales/glocale.h"
#include "tests/account/signin/fixture.h"

namespace Account::Backend::OAuth {
namespace {

using Glimmerax::SignIn::RedirectLinkListener;
using Glimmerax::SignIn::RedirectWait;
using namespace OAuthManagerAsyncExtensions;

TEST(DeepLinkListener, ReadsTheQueryByNameDecoded)
{
    // Names must match whole and in the same case, and only within the query. For
    // session_state=x&state=9 the state is 9, where a plain text search for \"state=\" would stop
    // at x. A missing name gives an empty string.
    const struct {
        const char* url;
        const char* name;
        const char* value;
    } cases[] = {
        {"myapp://oauth/callback?code=abc&state=123", "code", "abc"},
        {"myapp://oauth/callback?code=abc&state=123", "state", "123"},
        {"myapp://oauth/callback?code=abc", "state", ""},
        {"myapp://oauth/callback?session_state=x&state=9", "state", "9"},
        {"myapp://oauth/callback?error_code=5&code=a%2Fb%20c", "code", "a/b c"},
        {"myapp://code/callback", "code", ""},
        {"myapp://oauth/callback?CODE=abc", "code", ""},
        {"myapp://oauth/callback?x=code&Code=abc", "code", ""},
    };
    for (const auto& [url, name, value] : cases)
        EXPECT_EQ(DeepLinkListener::GetParameterValueFromUrl(url, name), value) << url << " " << name;
}

TEST(DeepLinkListener, GivesTheSignInOnlyLinksOffTheListsAndEachLinkOnce)
{
    Glimmerax::Platform::HeadlessSession session;
    const auto links = std::make_shared<RedirectLinkListener>();
    // The wait accepts only a link whose state is 42.
    const RedirectWait wait{Engine::SecretText{"42"}};
    // The wait has to be registered with its address before a link arrives, or there is nothing to
    // take it.
    links->Serve(wait, "myapp://oauth/callback");
    DeepLinkListener listener{links};
    listener.IgnoreScheme("other");
    listener.IgnoreUrl("myapp://diagnostics?code=1&state=42");

    using enum RedirectWait::Verdict;
    using enum RedirectWait::Arrival;
    // The four links are refused in turn: one has no query, one is a listed address, one has a
    // listed scheme in another case, and one is a replay with state 41 instead of 42.
    EXPECT_EQ(listener.URLOpened("myapp://oauth/callback", Live), Ignored);
    EXPECT_EQ(listener.URLOpened("myapp://diagnostics?code=1&state=42", Live), Ignored);
    EXPECT_EQ(listener.URLOpened("OTHER://oauth/callback?code=1&state=42", Live), Ignored);
    EXPECT_EQ(listener.URLOpened("myapp://oauth/callback?code=old&state=41", Replayed), Ignored);
    EXPECT_FALSE(wait.IsDone());
    EXPECT_EQ(listener.URLOpened("myapp://oauth/callback?code=the-code&state=42", Live), Taken);
    // The same link again finds the wait already completed, so a code is handed over once.
    EXPECT_EQ(listener.URLOpened("myapp://oauth/callback?code=the-code&state=42", Live), Ignored);
    // Ignored and taken links alike must stay out of the log, since their query carries the code.
    for (const auto& message : session.log)
        EXPECT_THAT(message.text, Not(HasSubstr("code=")));
}

Yarv::Glocalization::GlocalePtr Locale(const std::string& culture)
{
    return std::make_shared<Yarv::Glocalization::Glocale>(culture, culture);
}

TEST_F(OAuthTest, KeepTheLocaleAndTheUserTypeOfTheAuthorizationAddressEachInOnePlace)
{
    OAuthSettings settings;
    // user_type is already present, so its value is replaced in place; locale is not, so it is
    // added at the end. prompt belongs to neither binder and stays as it is.
    settings.additionalAuthorizationParameters = {{"user_type", "x"}, {"prompt", "login"}};
    OAuthLocaleParameterBinder locale{settings};
    OAuthUserTypeParameterBinder userType{settings};

    // The second argument is the new locale, and only its language part is used: fr-FR becomes fr.
    locale.OnLocaleSet(Locale("de-DE"), Locale("fr-FR"));
    userType.OnUserType(UserType::Student);
    EXPECT_THAT(settings.additionalAuthorizationParameters,
                ElementsAre(AdditionalAuthorizationParameter{"user_type", "profile"},
                            AdditionalAuthorizationParameter{"prompt", "login"},
                            AdditionalAuthorizationParameter{"locale", "fr"}));
    // A second call must rewrite the existing entries, so the positions 0 and 2 read below still
    // hold.
    locale.OnLocaleSet(Locale("de-DE"), Locale("de-DE"));
    userType.OnUserType(UserType::Teacher);
    EXPECT_EQ(settings.additionalAuthorizationParameters[0].value, "user");
    EXPECT_EQ(settings.additionalAuthorizationParameters[2].value, "de");
    EXPECT_EQ(OAuthUserTypeParameterBinder::GetOAuthParameterValue(UserType::Parent), "user");
    // A value outside the enumeration throws before the settings are touched, so the teacher's
    // value remains.
    EXPECT_THROW(userType.OnUserType(static_cast<UserType>(7)), Engine::ArgumentException);
    EXPECT_EQ(settings.additionalAuthorizationParameters[0].value, "user");
}

// A bare service that shows what the binder sets. The pointer is not owned, and null means that no
// authenticator is bound.
struct Service : Glimmerax::IAuthenticable {
    Glimmerax::IAuthenticator* Authenticator() const override { return authenticator; }
    void SetAuthenticator(Glimmerax::IAuthenticator* value) override { authenticator = value; }
    Glimmerax::IAuthenticator* authenticator = nullptr;
};

TEST_F(OAuthTest, TheStubSignsInAtOnceWithItsTokenAndKeepsItForTheNextSignIn)
{
    // 31,536,000 seconds are 365 days, so the token is still valid when Expired is checked.
    OAuthManagerStub stub{AuthorizationToken{"stub-access", 31'536'000, "stub-refresh", "public", "Bearer"}, {}};
    const auto token = AuthenticateAsync(stub);
    // The task is complete without a single frame being run.
    ASSERT_TRUE(token.IsDone());
    EXPECT_EQ(token.Result().AccessToken().Reveal(), "stub-access");
    EXPECT_FALSE(token.Result().Expired());

    OAuthenticator authenticator{&stub};
    Service backend;
    AuthenticatorBinder binder{&authenticator, {&backend}};
    binder.Initialize();
    EXPECT_EQ(backend.authenticator, &authenticator);
    EXPECT_TRUE(backend.authenticator->CanAuthenticate());
    // The authenticator asks its manager on each call, so clearing the token takes effect without
    // binding again.
    stub.SetCurrentToken(std::nullopt);
    EXPECT_FALSE(backend.authenticator->CanAuthenticate());
    // Dispose clears the pointer in the service, which would otherwise still refer to the
    // authenticator after its end.
    binder.Dispose();
    EXPECT_EQ(backend.authenticator, nullptr);

    // The stub refreshes from the token it was built with, even though the current one was cleared
    // above.
    EXPECT_EQ(session.Await(RefreshTokenAsync(stub)).AccessToken().Reveal(), "stub-access");
    EXPECT_THROW(stub.RevokeToken(), Engine::NotImplementedException);
}

TEST_F(OAuthTest, TheStubThatEmulatesAnErrorFailsTheSignInAndCancelsWhenAsked)
{
    OAuthManagerStub stub{AuthorizationToken{"stub-access", 60, "r", "public", "Bearer"}, {}, true};
    EXPECT_EQ(Engine::MessageOf(FailureOf(AuthenticateAsync(stub))), "Emulated error");
    EXPECT_FALSE(stub.CurrentToken());
    int cancelled = 0;
    const auto counting = stub.AuthenticationCancelled().Subscribe([&] { ++cancelled; });
    // The sign-in has already failed by now, so the event is raised even with nothing pending.
    stub.CancelAuthentication();
    EXPECT_EQ(cancelled, 1);
}

TEST_F(OAuthTest, WhenAllOrExceptionGivesEveryTaskItsRecordInOrderAndNeverFails)
{
    using AccountTaskExtensions::WhenAllOrException;
    EXPECT_THAT(session.Await(WhenAllOrException<int>({})), IsEmpty());

    // The sources settle out of order, slow last, to show that records follow the order of the
    // input and not of completion.
    const Engine::TaskSource<int> slow, failing, cancelled;
    const auto all =
        WhenAllOrException<int>({slow.GetTask(), failing.GetTask(), Engine::CompletedTask(3), cancelled.GetTask()});
    failing.SetException(std::make_exception_ptr(Engine::IOException{"disk full"}));
    cancelled.SetCanceled();
    session.StepFrames(2);
    // Three of the four tasks have settled, and neither the failure nor the cancellation ends the
    // wait early.
    EXPECT_FALSE(all.IsDone());
    slow.SetResult(1);
    const auto records = session.Await(all);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_TRUE(records[0].IsSuccess());
    EXPECT_EQ(records[0].Result(), 1);
    EXPECT_FALSE(records[1].IsSuccess());
    // A failed record gives a default value, here 0, so IsSuccess has to be checked before Result
    // is trusted.
    EXPECT_EQ(records[1].Result(), 0);
    EXPECT_EQ(Engine::MessageOf(records[1].Exception()), "disk full");
    EXPECT_EQ(records[2].Result(), 3);
    EXPECT_TRUE(Engine::IsCancellation(records[3].Exception()));
}

} // namespace
} // namespace Account::Backend::OAuth
