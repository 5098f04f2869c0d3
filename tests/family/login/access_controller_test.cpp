#include "engine/io/files.h"
#include "engine/tasks/waiting.h"
#include "family/login/access_controller.h"
#include "family/login/shared_login_file.h"
#include "family/service/web_failures.h"
#include "foundation/signin/base64_url.h"
#include "tests/family/stub_environment.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>

namespace Family::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// An access token of the user, shaped as the authorization server makes them.
std::string AccessTokenOf(const std::string& user)
{
    using Glimmerax::SignIn::Base64Url::Encode;
    return Encode(R"({"alg":"RS256"})") + "." + Encode(R"({"sub":")" + user + R"(","iss":"here"})") + ".c2ln";
}

AuthorizationToken TokenOf(const std::string& user, std::string deviceSecret = "d3vice")
{
    AuthorizationToken token{AccessTokenOf(user), 3600, "r3fresh-" + user, "public", "Bearer"};
    token.id_token = "id-" + user;
    token.device_secret = std::move(deviceSecret);
    token.Refresh(token);
    return token;
}

SharedLoginUser Account(std::string uuid, std::string username, std::string environment = "qa")
{
    return {.username = std::move(username),
            .uuid = std::move(uuid),
            .oauth = SharedLoginOauthData{0, "id-token", "device-secret"},
            .environment = std::move(environment)};
}

/// The OAuth client as the controller sees it: a sign-in that waits until the test ends it, and refreshes and
/// revocations that answer as the test says.
struct ScriptedOAuth : OAuth::IOAuthManager {
    Engine::Task<AuthorizationToken> LoginWithOAuth(OAuth::HeaderParameters,
                                                    Engine::CancellationToken cancellation) override
    {
        login = {};
        return Engine::WithCancellation(login.GetTask(), cancellation);
    }
    Engine::Task<AuthorizationToken> RefreshToken(Engine::SecretText refreshToken, OAuth::HeaderParameters,
                                                  Engine::CancellationToken) override
    {
        refreshedWith.push_back(refreshToken.Reveal());
        if (refreshFailure)
            throw OAuth::OAuthException{"refused"};
        return Engine::CompletedTask(refreshed);
    }
    Engine::Task<> RevokeToken(AuthorizationToken token, OAuth::HeaderParameters, Engine::CancellationToken) override
    {
        revoked.push_back(token.refresh_token);
        if (revokeFails)
            throw OAuth::OAuthException{"The token request failed: Request timeout"};
        return Engine::CompletedTask();
    }

    Engine::TaskSource<AuthorizationToken> login;
    AuthorizationToken refreshed;
    bool refreshFailure = false;
    bool revokeFails = false;
    std::vector<std::string> refreshedWith;
    std::vector<std::string> revoked;
};

class RealLogin : public StubEnvironment {
protected:
    std::shared_ptr<Login::LoginAccessController> Controller(std::shared_ptr<ISharedLoginStorage> storage)
    {
        return std::make_shared<Login::LoginAccessController>(OAuthSettings{}, oauth, std::move(storage), profiles,
                                                              familySession, nullptr, false, browser);
    }

    std::shared_ptr<ScriptedOAuth> oauth = std::make_shared<ScriptedOAuth>();
    struct QuietBrowser : Brimlo::Browser::IBrowser {
        void OpenURL(const std::string& url, bool, bool) override { opened.push_back(url); }
        void Dismiss() override {}
        void ClearBrowsingData() override {}
        std::vector<std::string> opened;
    };
    std::shared_ptr<QuietBrowser> browser = std::make_shared<QuietBrowser>();
    ~RealLogin() override { std::filesystem::remove_all(sharedFile.parent_path()); }

    /// Outside the program's data folder, as the list is, and new for each run of the tests.
    std::filesystem::path sharedFile =
        std::filesystem::temp_directory_path() /
        ("family-shared-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}())) /
        "shared-login.json";
};

TEST_F(RealLogin, TwoAppsShareOneListFileThatOnlyItsUserCanRead)
{
    const auto first = Controller(std::make_shared<SharedLoginFileStorage>(sharedFile));
    const auto second = Controller(std::make_shared<SharedLoginFileStorage>(sharedFile));
    EXPECT_EQ(first->GetUsersFromSharedKeystore(true, false, "").Count(), 0u);
    first->AddUserToSharedKeystore(Account("u-1", "ann"), false);
    second->AddUserToSharedKeystore(Account("u-2", "stub_user_2"), false);
    // Each change is made on what the other app wrote meanwhile, not on a list read before.
    first->AddUserToSharedKeystore(Account("u-3", "bo"), false);
    const auto list = second->GetUsersFromSharedKeystore(true, true, "qa");
    ASSERT_EQ(list.users.size(), 2u);
    EXPECT_EQ(list.users[0].uuid, "u-3");
    EXPECT_EQ(list.stubUsers.size(), 1u);
    struct stat status{};
    ASSERT_EQ(::stat(sharedFile.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    // While another app holds the list, a change waits, and then fails rather than write over it.
    const auto held = std::make_shared<SharedLoginFileStorage>(sharedFile)->Lock();
    EXPECT_THROW(first->RemoveUserFromSharedKeystore("u-1"), Engine::IOException);
    EXPECT_EQ(second->GetUsersFromSharedKeystore(true, false, "").Count(), 3u);
}

TEST_F(RealLogin, EveryReadKeepsToTheEnvironmentAskedForAndADamagedListIsReplaced)
{
    const auto storage = std::make_shared<SharedLoginStorageStub>(
        Engine::ToJsonText(SharedLoginUsersList{{Account("u-1", "ann", "stage")}, {}}));
    const auto login = Controller(storage);
    EXPECT_EQ(login->GetUsersFromSharedKeystore(true, false, "stage").Count(), 1u);
    EXPECT_EQ(login->GetUsersFromSharedKeystore(false, false, "production").Count(), 0u);
    EXPECT_EQ(login->GetUsersFromSharedKeystore(false, false, "").Count(), 1u);
    login->ClearSharedKeystore();
    EXPECT_EQ(login->GetUsersFromSharedKeystore(false, false, "").Count(), 0u);

    storage->SetUsersListJson("{\"users\":[");
    EXPECT_EQ(login->GetUsersFromSharedKeystore(true, false, "").Count(), 0u);
    EXPECT_EQ(storage->GetUsersListJson(), R"({"users":[],"stubUsers":[]})");
}

TEST_F(RealLogin, CancellingTheAttemptEndsTheSignInWithoutAFailure)
{
    const auto login = Controller(sharedLogins);
    std::vector<std::string> failures;
    const auto failed = login->OnFailedAuthentication().Subscribe([&](const auto& text) { failures.push_back(text); });
    login->AttemptAuthenticate();
    EXPECT_TRUE(login->LoggingIn());
    EXPECT_THROW(login->AttemptAuthenticate(), InvalidLoginOperationException);
    login->CancelAttempt();
    session.StepFrames(2);
    EXPECT_TRUE(oauth->login.GetTask().IsDone() == false);
    EXPECT_FALSE(login->LoggingIn());
    EXPECT_TRUE(failures.empty());

    // The next attempt is its own, and its token signs the user in.
    login->AttemptAuthenticate();
    oauth->login.SetResult(TokenOf("u-7"));
    session.StepFrames(2);
    EXPECT_EQ(login->LastLoggedInUserId(), "u-7");
    EXPECT_FALSE(login->LoggingIn());
    EXPECT_EQ(familySession->Data.deviceSecret, "d3vice");
}

TEST_F(RealLogin, ARefreshIsSavedAndASignOutClearsOnlyWhatItMay)
{
    const auto login = Controller(sharedLogins);
    EXPECT_THROW(login->Logout({}, false, false), LoginException);
    login->SetTokenAndUser(TokenOf("u-1"));
    familySession->Data.userData = UserData{User{.uuid = "u-1", .username = "ann"}};
    EXPECT_FALSE(login->SessionExpired());

    oauth->refreshed = TokenOf("u-1", "");
    oauth->refreshed.access_token = AccessTokenOf("u-1") + "x";
    session.Await(login->RefreshSession({}));
    EXPECT_THAT(oauth->refreshedWith, ElementsAre("r3fresh-u-1"));
    const Session stored{OpenFamilyStore()};
    ASSERT_TRUE(stored.Data.token);
    EXPECT_EQ(stored.Data.token->access_token, oauth->refreshed.access_token);
    EXPECT_EQ(stored.Data.deviceSecret, "d3vice") << "a token without a device secret keeps the one held";

    oauth->revokeFails = true;
    const auto kept = session.Await(Engine::Settle(login->Logout({}, false, false)));
    EXPECT_TRUE(Engine::ErrorAs<Login::LoginAccessException>(kept.error)) << "a logout failure, which may be retried";
    EXPECT_TRUE(FindCause<OAuth::OAuthException>(kept.error));
    EXPECT_TRUE(login->LoggedIn());
    EXPECT_TRUE(login->CurrentToken());

    EXPECT_EQ(session.Await(login->Logout({}, true, false)), "u-1");
    EXPECT_FALSE(login->LoggedIn());
    EXPECT_FALSE(login->CurrentToken());
    EXPECT_FALSE(familySession->Data.token);
    EXPECT_TRUE(familySession->Data.deviceSecret.empty());
}

TEST_F(RealLogin, TheTokensSubjectIsReadAndWhatIsNoTokenIsRefused)
{
    EXPECT_EQ(Login::JWTTokenDecoder::ExtractUserIDFromToken(AccessTokenOf("u-9")), "u-9");
    EXPECT_THAT([] { Login::JWTTokenDecoder::Decode("a.b"); },
                ThrowsMessage<Engine::ArgumentException>("Token must consist from 3 delimited by dot parts"));
    EXPECT_THAT([] { Login::JWTTokenDecoder::Decode("abcde.abcd.x"); },
                ThrowsMessage<Engine::ArgumentException>("Illegal base64url string!"));
}

} // namespace
} // namespace Family::Testing
