/*
 * Declares what the app can ask of the family service and the play record that passes between
 * them. Callers hold the interface and await the tasks it returns. Reading and storing a learning
 * path use the same record, so a caller can fetch it, change some fields and send it back without
 * losing the others.
 */
#pragma once

#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "family/session/authorization_token.h"
#include "family/session/user_data.h"

#include <cstdint>

namespace Family {

/// A profile's play in one of the maker's apps, as the family service keeps it.
struct LearningPathPayload {
    std::string type = "LEARNING_PATH";
    // Holds 1 only in a payload made here; one read from JSON has the version that the answer
    // gave, or none.
    std::optional<std::int32_t> version = 1;
    // An empty skill is sent as null, which keeps "not known" apart from a skill of 0.
    std::optional<std::int32_t> readingSkill;
    std::optional<std::int32_t> mathSkill;
    /// Milliseconds since 1970 in UTC.
    std::int64_t lastPlayTime = 0;
    std::optional<std::int32_t> lastPlayDuration;
    std::optional<std::int32_t> cumulativePlayDuration;
};

void to_json(Engine::Json& json, const LearningPathPayload& payload);
void from_json(const Engine::Json& json, LearningPathPayload& payload);

/// The family service: the account's data, reports and play records, and the sign-ins that need no browser.
class IBrimloFamilyService {
public:
    virtual ~IBrimloFamilyService() = default;

    virtual Engine::Task<std::string> GetEmail() = 0;
    virtual Engine::Task<UserData> GetUserData(std::string userID) = 0;
    virtual Engine::Task<bool> UsernameAvailable(std::string username, Engine::CancellationToken cancellation) = 0;
    /// WebVTT text.
    virtual Engine::Task<std::string> LoadSubtitles(std::string httpLiveStreamingLink, std::string language) = 0;
    // The two credentials work as a pair: the id token says who signs in, the device secret
    // vouches for the device.
    virtual Engine::Task<AuthorizationToken> SharedLoginTokenExchange(std::string idToken, std::string deviceSecret,
                                                                      std::string oauthClientId) = 0;
    /// A new anonymous account.
    virtual Engine::Task<AuthorizationToken> CreateStubUser(Engine::CancellationToken cancellation) = 0;
    virtual Engine::Task<> MigrateStubUser(std::string sourceUserId, std::string sourceUserAccessToken,
                                           std::string destinationUserId, Engine::CancellationToken cancellation) = 0;
    virtual Engine::Task<std::string> UploadAppReport(std::string userID, std::string profileId, std::string json) = 0;
    virtual Engine::Task<LearningPathPayload> GetLearningPath(std::string userId, std::string profileId,
                                                              std::string appId) = 0;
    // Gives back the text of the service's answer, not a parsed record.
    virtual Engine::Task<std::string> PostLearningPath(std::string userId, std::string profileId, std::string appId,
                                                       LearningPathPayload payload) = 0;
};

} // namespace Family
