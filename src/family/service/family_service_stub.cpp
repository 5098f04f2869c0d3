#include "family/service/family_service_stub.h"

#include "engine/tasks/waiting.h"
#include "foundation/net/web_request.h"

namespace Family {

using namespace Engine;

namespace {
constexpr int InternalServerError = 500;
}

Task<> BrimloFamilyServiceStub::ActAsNetwork(CancellationToken cancellation) const
{
    if (m_shouldHaveInternalError) {
        HttpResponse response;
        response.status = InternalServerError;
        response.body = "Internal server error";
        throw Glimmerax::Net::Http::HttpStatusException{response};
    }
    if (m_requestLatencySeconds > 0)
        co_await Delay(m_requestLatencySeconds, cancellation);
}

Task<std::string> BrimloFamilyServiceStub::GetEmail()
{
    co_await ActAsNetwork();
    co_return SampleEmail;
}

Task<UserData> BrimloFamilyServiceStub::GetUserData(std::string userID)
{
    co_await ActAsNetwork();
    co_return UserData{User{.uuid = userID, .username = "JohnDoe", .countryCode = "US", .primaryUsage = "social"}};
}

Task<bool> BrimloFamilyServiceStub::UsernameAvailable(std::string, CancellationToken)
{
    return CompletedTask(true);
}

Task<std::string> BrimloFamilyServiceStub::LoadSubtitles(std::string, std::string)
{
    return CompletedTask<std::string>("00:00.000 --> 00:03.500\nexample subtitle line 1\n\n00:03.500 --> "
                                      "00:06.500\nexample subtitle line 2\n");
}

Task<AuthorizationToken> BrimloFamilyServiceStub::SharedLoginTokenExchange(std::string, std::string, std::string)
{
    co_await ActAsNetwork();
    co_return m_tokens.Token();
}

Task<AuthorizationToken> BrimloFamilyServiceStub::CreateStubUser(CancellationToken cancellation)
{
    co_await ActAsNetwork(cancellation);
    co_return m_tokens.Token();
}

Task<> BrimloFamilyServiceStub::MigrateStubUser(std::string, std::string, std::string, CancellationToken)
{
    throw NotImplementedException{"The stub family service cannot migrate a stub account"};
}

Task<std::string> BrimloFamilyServiceStub::UploadAppReport(std::string, std::string, std::string)
{
    return CompletedTask<std::string>("{\n\"lastUpdated\": 1650888243953\n}");
}

Task<LearningPathPayload> BrimloFamilyServiceStub::GetLearningPath(std::string, std::string, std::string)
{
    return CompletedTask(LearningPathPayload{});
}

Task<std::string> BrimloFamilyServiceStub::PostLearningPath(std::string, std::string, std::string, LearningPathPayload)
{
    return CompletedTask<std::string>("");
}

} // namespace Family
