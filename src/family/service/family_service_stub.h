#pragma once

#include "family/service/family_service.h"
#include "family/settings/backend_settings.h"

namespace Family {

class Session;

/// The family service of the stub environment: fixed answers, after a latency or with a server error if asked.
class BrimloFamilyServiceStub : public IBrimloFamilyService {
public:
    explicit BrimloFamilyServiceStub(bool shouldHaveInternalError = false, int requestLatencySeconds = 0,
                                     StubTokenSettings tokens = {})
        : m_shouldHaveInternalError(shouldHaveInternalError),
          m_requestLatencySeconds(requestLatencySeconds),
          m_tokens(std::move(tokens))
    {}

    static constexpr const char* SampleEmail = "parent@family.invalid";

    Engine::Task<std::string> GetEmail() override;
    Engine::Task<UserData> GetUserData(std::string userID) override;
    Engine::Task<bool> UsernameAvailable(std::string username, Engine::CancellationToken cancellation) override;
    Engine::Task<std::string> LoadSubtitles(std::string httpLiveStreamingLink, std::string language) override;
    Engine::Task<AuthorizationToken> SharedLoginTokenExchange(std::string idToken, std::string deviceSecret,
                                                              std::string oauthClientId) override;
    Engine::Task<AuthorizationToken> CreateStubUser(Engine::CancellationToken cancellation) override;
    /// Not offered by the stub.
    Engine::Task<> MigrateStubUser(std::string sourceUserId, std::string sourceUserAccessToken,
                                   std::string destinationUserId, Engine::CancellationToken cancellation) override;
    Engine::Task<std::string> UploadAppReport(std::string userID, std::string profileId, std::string json) override;
    Engine::Task<LearningPathPayload> GetLearningPath(std::string userId, std::string profileId,
                                                      std::string appId) override;
    Engine::Task<std::string> PostLearningPath(std::string userId, std::string profileId, std::string appId,
                                               LearningPathPayload payload) override;

private:
    /// Waits the latency, or fails as a server error would.
    Engine::Task<> ActAsNetwork(Engine::CancellationToken cancellation = {}) const;

    bool m_shouldHaveInternalError;
    int m_requestLatencySeconds;
    StubTokenSettings m_tokens;
};

} // namespace Family
