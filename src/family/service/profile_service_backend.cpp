#include "family/service/profile_service_backend.h"

#include "engine/log.h"
#include "engine/tasks/waiting.h"
#include "family/json_fields.h"
#include "family/profiles/profile_extensions.h"
#include "foundation/net/http_status_code.h"
#include "foundation/net/web_request.h"
#include "foundation/text/plain_text.h"

#include <fmt/format.h>

namespace Family {

using namespace Engine;
using Brimlo::Profiles::Profile;
using Profiles::Birthday;
namespace Http = Glimmerax::Net::Http;
namespace Extensions = Runtime::ProfileExtensions;

namespace {

constexpr const char* TrackingHeader = "X-Brimlo-Tracking";
constexpr int LastMonth = 11;
constexpr int LastDay = 31;

/// An id goes into the name of the profile's save file and into its blobs' paths, so it must be one plain segment.
void RequireSafeId(const std::string& id)
{
    const bool unsafe = id.empty() || id == "." || id == ".." || std::ranges::any_of(id, [](char c) {
                            const auto byte = static_cast<unsigned char>(c);
                            return c == '/' || c == '\\' || byte < 0x20 || byte == 0x7f;
                        });
    if (unsafe)
        throw FormatException{"The family profile service answered a profile id that cannot be used"};
}

std::optional<Birthday> ReadBirthday(const Json& json)
{
    const auto member = json.find("birthday");
    if (member == json.end() || !member->is_array())
        return std::nullopt;
    Birthday birthday;
    for (const Json& value : *member) {
        if (!value.is_number_integer())
            return std::nullopt;
        birthday.push_back(value.get<std::int32_t>());
    }
    return birthday;
}

std::optional<BrimloAvatar> ReadAvatar(const Json& json)
{
    const auto member = json.find("avatar");
    if (member == json.end() || !member->is_object())
        return std::nullopt;
    return BrimloAvatar{JsonFields::String(*member, "emoteId")};
}

Json ParseBody(const HttpResponse& response)
{
    if (response.body.empty())
        throw InvalidOperationException{"There is no json body to deserialize"};
    return ParseJson(response.body);
}

/// Gives the record its avatar, when it has one, and its birthday as the profile's own data.
std::shared_ptr<BrimloProfileDto> WithFamilyData(std::shared_ptr<BrimloProfileDto> profile)
{
    if (profile->avatar)
        Extensions::SetAvatar(*profile, profile->avatar->emoteId);
    Extensions::SetBirthday(*profile, profile->Birthday());
    return profile;
}

} // namespace

bool BrimloProfileDto::operator==(const BrimloProfileDto& other) const
{
    return typeid(*this) == typeid(other) && Id() == other.Id() && avatar == other.avatar &&
           Birthday() == other.Birthday();
}

std::shared_ptr<BrimloProfileDto> ReadProfileRecord(const Json& json)
{
    if (!json.is_object())
        throw FormatException{"A family profile record is no object"};
    const auto id = json.find("id");
    if (id == json.end() || !id->is_string())
        throw FormatException{"A family profile record has no id"};
    RequireSafeId(id->get<std::string>());
    return std::make_shared<BrimloProfileDto>(id->get<std::string>(), JsonFields::String(json, "nickname"),
                                              ReadAvatar(json), ReadBirthday(json));
}

ProfileList ReadProfileList(const Json& json)
{
    ProfileList list;
    const auto profiles = json.is_object() ? json.find("profiles") : json.end();
    if (profiles == json.end() || profiles->is_null())
        return list;
    if (!profiles->is_array())
        throw FormatException{"The family profile list is no list"};
    for (const Json& record : *profiles)
        list.profiles.push_back(ReadProfileRecord(record));
    return list;
}

std::string GetRequestParametersJson(const std::string& nickname, const std::string& emoteId, const Birthday& birthday)
{
    std::string body = R"({"nickname":)" + ToJsonText(nickname) + " ";
    if (Extensions::IsComplete(birthday))
        body += fmt::format(R"(, "birthday":[{}, {}, {}])", birthday[0], std::clamp(birthday[1], 0, LastMonth),
                            std::clamp(birthday[2], 1, LastDay));
    if (!Glimmerax::PlainText::IsBlank(emoteId))
        body += R"(, "avatar": { "emoteId": )" + ToJsonText(emoteId) + " }";
    return body + "}";
}

ProfileServiceBackend::ProfileServiceBackend(std::string xBrimloTracking, std::string familyServiceRoute,
                                             Login::IAuthenticatorProvider& authenticatorProvider,
                                             IUserIdProvider& userIdProvider)
    : m_domain(std::move(familyServiceRoute)), m_xBrimloTracking(std::move(xBrimloTracking))
{
    m_authenticatorSet = authenticatorProvider.OnAuthenticatorSet().Subscribe(
        [this](Glimmerax::IAuthenticator* authenticator) { m_authenticator = authenticator; });
    m_userIdModified = userIdProvider.OnUserIdModified().Subscribe(
        [this](const std::optional<std::string>& userId) { m_userId = userId; });
    m_userId = userIdProvider.GetUserIdOrDefault();
}

void ProfileServiceBackend::Dispose()
{
    m_authenticatorSet.Dispose();
    m_userIdModified.Dispose();
}

std::string ProfileServiceBackend::FamilyUrl() const
{
    if (!m_userId || m_userId->empty())
        throw InvalidOperationException{"The family profile service needs a user"};
    return m_domain + "/" + PercentEncode(*m_userId) + "/family";
}

std::string ProfileServiceBackend::ProfileUrl(const std::string& profileId) const
{
    return FamilyUrl() + "/" + PercentEncode(profileId);
}

HttpRequest ProfileServiceBackend::BuildRequest(std::string url, std::string method, int timeout)
{
    if (!m_authenticator)
        throw Glimmerax::CannotAuthenticateException{"The family profile service has no authenticator yet"};
    HttpFields headers;
    m_authenticator->AuthenticateRequestHeaders(headers);
    headers.emplace_back(TrackingHeader, m_xBrimloTracking);
    HttpRequest request = Http::WebRequestBuilder::BuildRequest(std::move(method), std::move(url), timeout);
    return Http::WebRequestBuilder::SetHeaders(request, headers);
}

Task<HttpResponse> ProfileServiceBackend::Send(HttpRequest request, CancellationToken cancellation)
{
    auto sent = co_await Settle(Http::SendWebRequest(std::move(request), std::move(cancellation)));
    if (sent.Succeeded())
        co_return std::move(*sent.value);
    if (const auto* failure = ErrorAs<Http::WebRequestException>(sent.error)) {
        const auto* status = ErrorAs<Http::HttpStatusException>(sent.error);
        Log::Error(fmt::format("Error{} | StatusCode : {} | Description : {}", failure->Message(),
                               Http::ToString(static_cast<Http::HttpStatusCode>(failure->ResponseCode())),
                               status ? status->ResponseText() : ""));
    }
    std::rethrow_exception(sent.error);
}

Task<ProfileServiceBackend::ProfilePtr> ProfileServiceBackend::Create(std::string nickname,
                                                                      CancellationToken cancellation)
{
    Log::Info("Creating profile for " + nickname + " in the brimlo backend.");
    HttpRequest request = BuildRequest(FamilyUrl(), "POST", TimeoutSeconds);
    request.headers.emplace_back("Content-Type", "application/json");
    request.body = GetRequestParametersJson(nickname, {}, {});
    const auto record = ReadProfileRecord(ParseBody(co_await Send(std::move(request), cancellation)));
    co_return std::make_shared<Profile>(record->Id(), record->Nickname());
}

Task<ProfileServiceBackend::ProfilePtr> ProfileServiceBackend::Update(ProfilePtr profile,
                                                                      CancellationToken cancellation)
{
    HttpRequest request = BuildRequest(ProfileUrl(profile->Id()), "PUT", TimeoutSeconds);
    request.headers.emplace_back("Content-Type", "application/json");
    request.body = GetRequestParametersJson(profile->Nickname(), Extensions::GetEmoteId(*profile),
                                            Extensions::GetBirthday(*profile));
    const auto record = ReadProfileRecord(ParseBody(co_await Send(std::move(request), cancellation)));
    co_return std::make_shared<Profile>(record->Id(), record->Nickname());
}

Task<ProfileServiceBackend::ProfilePtr> ProfileServiceBackend::Delete(ProfilePtr profile,
                                                                      CancellationToken cancellation)
{
    co_await Send(BuildRequest(ProfileUrl(profile->Id()), "DELETE", TimeoutSeconds), cancellation);
    co_return profile;
}

Task<ProfileServiceBackend::ProfilePtr> ProfileServiceBackend::Get(std::string id, CancellationToken cancellation)
{
    const auto response = co_await Send(BuildRequest(ProfileUrl(id), "GET", TimeoutSeconds), cancellation);
    co_return WithFamilyData(ReadProfileRecord(ParseBody(response)));
}

Task<std::vector<ProfileServiceBackend::ProfilePtr>> ProfileServiceBackend::GetProfiles(CancellationToken cancellation)
{
    const auto response = co_await Send(BuildRequest(FamilyUrl(), "GET", TimeoutSeconds), cancellation);
    std::vector<ProfilePtr> profiles;
    for (auto& record : ReadProfileList(ParseBody(response)).profiles)
        profiles.push_back(WithFamilyData(std::move(record)));
    co_return profiles;
}

} // namespace Family
