#pragma once

#include "engine/event.h"
#include "family/login/login_access_controller.h"
#include "family/service/family_service.h"
#include "family/service/stub_user_service.h"
#include "family/settings/backend_settings.h"

#include <functional>

namespace Family {

/// What the family backend's token endpoint and stub-account requests answer with: a token, with the account.
struct AuthenticateData {
    std::string access_token;
    std::int64_t expires = 0;
    std::optional<User> user;
};

/// The family backend's error body. It is no exception type, only the record that a refusal carries.
struct BrimloBackendException {
    std::string error;
    std::int64_t timestamp = 0;
    std::int32_t errorCode = 0;
    std::string errorId;

    /// Nothing when the text is not a JSON object, as a proxy's error page is not.
    static std::optional<BrimloBackendException> Read(const std::string& text);
};

void from_json(const Engine::Json& json, AuthenticateData& data);

/// The signer of the family's requests: the bearer header of the controller's current token.
class BrimloAuthenticator : public Glimmerax::IAuthenticator {
public:
    explicit BrimloAuthenticator(const Login::ILoginAccessController& controller) : m_controller(controller) {}

    bool CanAuthenticate() const override { return m_controller.CurrentToken().has_value(); }
    void AuthenticateRequestHeaders(Engine::HttpFields& headers) const override;

private:
    const Login::ILoginAccessController& m_controller;
};

/// Writes a long text in pieces of at most 1000 characters.
namespace LogSplitUtility {
inline constexpr std::size_t PieceLength = 1000;
void Log(std::string_view report, const std::function<void(std::string)>& log);
} // namespace LogSplitUtility

/// What the shared login's token exchange clears when the backend refuses the saved credentials for good.
struct SharedLoginCleanup {
    std::function<void()> clearSharedLogins;
    std::function<void()> deleteSession;
};

/// The family service over HTTP. Signed requests carry the bearer header of the signer that the provider last told
/// of; without one they fail at once and send nothing. Every request also carries "X-Brimlo-Tracking".
class BrimloFamilyServiceBackend : public IBrimloFamilyService {
public:
    /// Seconds for each request but the token exchange and the stub accounts, which take `timeout`.
    static constexpr int RequestTimeLimit = 10;
    /// What the exchanged tokens are for.
    static constexpr const char* DefaultApiAudience = "https://api.glimmerax.example/";

    BrimloFamilyServiceBackend(const BackendSettings& endPoints, Login::IAuthenticatorProvider& provider,
                               std::string xBrimloTracking, const OAuthSettings& oAuthSettings, int timeout,
                               SharedLoginCleanup cleanup = {});
    ~BrimloFamilyServiceBackend() override = default;

    Engine::Task<std::string> GetEmail() override;
    Engine::Task<UserData> GetUserData(std::string userID) override;
    /// Throws `ArgumentException` at once for a blank name.
    Engine::Task<bool> UsernameAvailable(std::string username, Engine::CancellationToken cancellation) override;
    Engine::Task<std::string> LoadSubtitles(std::string httpLiveStreamingLink, std::string language) override;
    /// Tries three times in all, a second apart, unless the backend refuses the credentials themselves.
    Engine::Task<AuthorizationToken> SharedLoginTokenExchange(std::string idToken, std::string deviceSecret,
                                                              std::string oauthClientId) override;
    Engine::Task<AuthorizationToken> CreateStubUser(Engine::CancellationToken cancellation) override;
    Engine::Task<> MigrateStubUser(std::string sourceUserId, std::string sourceUserAccessToken,
                                   std::string destinationUserId, Engine::CancellationToken cancellation) override;
    Engine::Task<std::string> UploadAppReport(std::string userID, std::string profileId, std::string json) override;
    Engine::Task<LearningPathPayload> GetLearningPath(std::string userId, std::string profileId,
                                                      std::string appId) override;
    Engine::Task<std::string> PostLearningPath(std::string userId, std::string profileId, std::string appId,
                                               LearningPathPayload payload) override;

    Glimmerax::IAuthenticator* Authenticator() const { return m_authenticator; }
    std::string apiAudience = DefaultApiAudience;

private:
    /// The bearer header and the tracking header. Throws `CannotAuthenticateException` without a signer.
    Engine::HttpFields SignedHeaders() const;
    Engine::Task<AuthorizationToken> ExchangeOnce(std::string idToken, std::string deviceSecret,
                                                  std::string oauthClientId, int retries);

    std::string m_authenticateEndPoint;
    std::string m_userDataEndPoint;
    std::string m_tokenEndPoint;
    std::string m_usernameAvailableEndPoint;
    std::string m_familyServiceRoute;
    std::string m_xBrimloTracking;
    int m_timeout;
    SharedLoginCleanup m_cleanup;
    StubUserService m_stubUserService;
    Glimmerax::IAuthenticator* m_authenticator = nullptr;
    Engine::Subscription m_authenticatorSet;
};

} // namespace Family
