/*
 * Sends the user backend's requests and turns the answers into records. A service method builds
 * its path and body and hands them to `Call`, which checks the signer, puts the API prefix in
 * front, signs the request and passes it to `SendRequest`. The answer's body then goes through one
 * of the reading helpers, which differ in what an empty body means. Failures of the HTTP layer are
 * translated in one place, so callers meet the backend's own exceptions. The signer is a plain
 * pointer that the service does not own, so it must stay alive while the service may use it.
 */
#include "account/backend/backend_service.h"

#include "engine/tasks/waiting.h"
#include "foundation/net/web_request.h"

namespace Account::Backend {

using Engine::CancellationToken;
using Engine::HttpRequest;
using Engine::HttpResponse;
using Engine::Task;
namespace Http = Glimmerax::Net::Http;

namespace {

// Splits answers from failures: a 304 is handed to the caller, a 400 is thrown.
constexpr int FirstErrorStatus = 400;

} // namespace

// `failure` is written only when the answer is false. On true it keeps whatever it held, so a
// caller that reads it should pass an empty one.
bool AuthenticatorUtility::CanAuthenticate(const IAuthenticator* authenticator,
                                           std::optional<CannotAuthenticateException>* failure)
{
    const char* reason = nullptr;
    if (!authenticator)
        reason = "Authenticator is null";
    else if (!authenticator->CanAuthenticate())
        reason = "Authentication is not ready";
    if (reason && failure)
        failure->emplace(reason);
    return !reason;
}

bool AuthenticatorUtility::CanAuthenticate(const IAuthenticable& service,
                                           std::optional<CannotAuthenticateException>* failure)
{
    return CanAuthenticate(service.Authenticator(), failure);
}

void AuthenticatorUtility::AssertAuthenticationReady(const IAuthenticable& service)
{
    std::optional<CannotAuthenticateException> failure;
    // A false result has always filled `failure`, which is what makes dereferencing it valid.
    if (!CanAuthenticate(service, &failure))
        throw *failure;
}

std::string UserBackend::UrlUtility::Join(const std::vector<std::string>& parts)
{
    std::string joined;
    for (const auto& part : parts) {
        // Compares addresses and not texts, so that a later part equal to the first still gets its
        // slash: {"a", "a"} gives "a/a". Empty parts are kept, and {"a", "", "b"} gives "a//b".
        if (&part != &parts.front())
            joined += '/';
        joined += part;
    }
    return joined;
}

std::string PathSegment(const std::string& id)
{
    // An empty id would leave an empty last segment, and a request for one class would go to
    // "groups/".
    if (id.empty())
        throw Engine::ArgumentException{"An id for the user backend is empty"};
    // Dots are left as they are by the encoding, and "." or ".." would lead the address to another route.
    if (id == "." || id == "..")
        throw Engine::ArgumentException{"An id for the user backend cannot be a segment of dots"};
    return Engine::PercentEncode(id);
}

std::string OneMemberBody(std::string_view name, const std::string& value)
{
    // The name and the value both pass through the JSON writer, so a quote typed into a code stays
    // inside its string: AB"1 is sent as { "group_code": "AB\"1" }.
    return "{ " + Engine::ToJsonText(std::string{name}) + ": " + Engine::ToJsonText(value) + " }";
}

BackendService::BackendService(std::string endPoint, std::shared_ptr<const Yarv::Persistence::ISerializor> serializer,
                               int timeout)
    : m_serializer(std::move(serializer)), m_timeout(timeout), m_endPoint(std::move(endPoint))
{
    // Keeps `m_serializer` from being null, since `Deserialize` uses it without a check.
    if (!m_serializer)
        m_serializer = std::make_shared<Yarv::Persistence::JsonSerializor>();
}

std::exception_ptr BackendService::ParseBackendException(std::exception_ptr failure)
{
    // The cast keeps status numbers that the enum has no name for. Both translated failures carry
    // the first one as their inner exception, and a failure of neither kind comes back as the same
    // pointer, so its type survives.
    if (const auto* status = Engine::ErrorAs<Http::HttpStatusException>(failure))
        return std::make_exception_ptr(
            BackendException{static_cast<HttpStatusCode>(status->ResponseCode()), status->Message(), failure});
    if (const auto* request = Engine::ErrorAs<Http::WebRequestException>(failure))
        return std::make_exception_ptr(BackendNetworkException{"Network Error: " + request->Message(), failure});
    return failure;
}

Engine::HttpFields BackendService::AuthorizationHeaders() const
{
    Engine::HttpFields headers;
    // Without a signer the fields stay empty. Requests made through `Call` don't get that far,
    // because it refuses a missing signer first.
    if (m_authenticator)
        m_authenticator->AuthenticateRequestHeaders(headers);
    return headers;
}

HttpRequest BackendService::BuildRequest(std::string url, std::string method) const
{
    HttpRequest request = Http::WebRequestBuilder::BuildRequest(std::move(method), std::move(url), m_timeout);
    // Signs while building, so the request carries what the signer gives at this moment, even if
    // the signer is replaced before the answer comes.
    Http::WebRequestBuilder::SetHeaders(request, AuthorizationHeaders());
    return request;
}

Task<HttpResponse> BackendService::SendRequest(HttpRequest request, CancellationToken cancellation)
{
    // Settling holds a failure as a value, so that a status can be looked at before deciding
    // whether it is one. A 304 is rebuilt into a response from the exception's parts, a 404 leaves
    // as `BackendException`, and a lost connection as `BackendNetworkException`.
    auto sent = co_await Engine::Settle(Http::SendWebRequest(std::move(request), std::move(cancellation)));
    if (sent.Succeeded())
        co_return std::move(*sent.value);
    // The layer takes only 2xx for success; the backend's callers read every answer below 400.
    if (const auto* status = Engine::ErrorAs<Http::HttpStatusException>(sent.error);
        status && status->ResponseCode() < FirstErrorStatus)
        co_return HttpResponse{
            .status = status->ResponseCode(), .headers = status->ResponseHeaders(), .body = status->ResponseText()};
    std::rethrow_exception(ParseBackendException(sent.error));
}

std::string BackendService::BuildEndpoint(const std::vector<std::string>& parts) const
{
    // The end point is taken as it is and should not end in a slash, or the address would have two
    // in a row.
    std::vector<std::string> all{m_endPoint};
    all.insert(all.end(), parts.begin(), parts.end());
    return UserBackend::UrlUtility::Join(all);
}

Task<HttpResponse> BackendService::Call(std::string method, std::vector<std::string> path, std::string body,
                                        CancellationToken cancellation)
{
    // Comes first so that nothing is sent unsigned. There is no suspension between this check and
    // the signing in `BuildRequest`.
    AuthenticatorUtility::AssertAuthenticationReady(*this);
    // {"groups", "join"} becomes api/v2/groups/join, so callers leave the prefix out.
    path.insert(path.begin(), {"api", "v2"});
    HttpRequest request = BuildRequest(BuildEndpoint(path), std::move(method));
    // For other methods `body` is dropped, which is why the GET callers pass an empty one. The
    // comparison needs the method in capitals.
    if (request.method == "PUT" || request.method == "POST") {
        request.headers.emplace_back("Content-Type", "application/json");
        request.body = std::move(body);
    }
    co_return co_await SendRequest(std::move(request), std::move(cancellation));
}

Task<std::shared_ptr<UserTeacherInfo>> UserTeacherService::GetUserInfo(CancellationToken cancellation)
{
    co_return ReadUser<UserTeacherInfo>(co_await Call("GET", {"users", "me"}, {}, std::move(cancellation)));
}

Task<std::shared_ptr<UserStudentInfo>> UserStudentService::GetUserInfo(CancellationToken cancellation)
{
    co_return ReadUser<UserStudentInfo>(co_await Call("GET", {"profiles", "me"}, {}, std::move(cancellation)));
}

Task<std::shared_ptr<UserStudentInfo>> UserStudentService::UpdateStudent(UserStudentInfo profile,
                                                                         CancellationToken cancellation)
{
    // The record's own id chooses the route, so changing it before the call would address another
    // student. A refused id throws here, before anything is sent.
    std::vector<std::string> path{"profiles", PathSegment(profile.id)};
    std::string body = Engine::ToJsonText(Engine::Json(profile));
    co_return ReadShared<UserStudentInfo>(
        (co_await Call("PUT", std::move(path), std::move(body), std::move(cancellation))).body);
}

Task<std::shared_ptr<UserStudentInfo>> UserStudentService::GetStudent(std::string id, CancellationToken cancellation)
{
    std::vector<std::string> path{"profiles", PathSegment(id)};
    co_return ReadShared<UserStudentInfo>((co_await Call("GET", std::move(path), {}, std::move(cancellation))).body);
}

Task<std::optional<GroupInfo>> GroupService::GetGroupInfo(std::string groupId, CancellationToken cancellation)
{
    std::vector<std::string> path{"groups", PathSegment(groupId)};
    co_return ReadOptional<GroupInfo>((co_await Call("GET", std::move(path), {}, std::move(cancellation))).body);
}

Task<std::optional<std::vector<GroupInfo>>> GroupService::GetGroupsInfo(CancellationToken cancellation)
{
    // An answer of [] gives an empty list, while an answer without a body gives no list at all.
    co_return ReadOptional<std::vector<GroupInfo>>(
        (co_await Call("GET", {"groups"}, {}, std::move(cancellation))).body);
}

Task<std::optional<GroupInfo>> GroupService::JoinGroup(std::string groupCode, CancellationToken cancellation)
{
    // The code travels in the body and not in the path, so `PathSegment` does not check it and an
    // empty code is sent too.
    co_return ReadOptional<GroupInfo>(
        (co_await Call("POST", {"groups", "join"}, OneMemberBody("group_code", groupCode), std::move(cancellation)))
            .body);
}

Task<std::optional<GroupInfo>> GroupService::AddStudentToGroup(std::string profileId, std::string groupId,
                                                               CancellationToken cancellation)
{
    // Only the group's id is checked and escaped as a segment; the profile's id goes in the body.
    std::vector<std::string> path{"groups", PathSegment(groupId), "profiles"};
    co_return ReadOptional<GroupInfo>(
        (co_await Call("POST", std::move(path), OneMemberBody("profile_id", profileId), std::move(cancellation))).body);
}

Task<Engine::SecretText> ExternalAuthorizationProviderService::GetAuthorizationToken(std::string profileId,
                                                                                     CancellationToken cancellation)
{
    std::vector<std::string> path{"profiles", PathSegment(profileId), "token"};
    // The body is not parsed as JSON, and an empty one gives an empty token and no failure.
    co_return Engine::SecretText{(co_await Call("GET", std::move(path), {}, std::move(cancellation))).body};
}

} // namespace Account::Backend
