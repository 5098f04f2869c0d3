/*
 * Sends the family's account, report, play-record, subtitle and token-exchange requests over HTTP
 * and reads their answers. Signed calls take their headers from the signer that the provider's
 * event last stored, and do so before they return a task, so a missing signer throws from the call
 * itself. Requests sent through SendLogged log a failure before it reaches the caller. The token
 * exchange judges refusals itself: it ends with a LoginException, clearing saved logins where the
 * refusal calls for it, or waits and sends again while retries remain. Stub accounts are handed on
 * to a service of their own.
 */
#include "family/service/family_service_backend.h"

#include "engine/application.h"
#include "engine/log.h"
#include "engine/tasks/waiting.h"
#include "engine/text.h"
#include "family/json_fields.h"
#include "family/login/login_service.h"
#include "family/service/url_parts.h"
#include "family/service/web_failures.h"
#include "foundation/text/plain_text.h"

#include <fmt/format.h>

namespace Family {

using Engine::HttpFields;
using Engine::HttpRequest;
using Engine::Json;
using Engine::Task;
namespace Http = Glimmerax::Net::Http;

namespace {

constexpr const char* TrackingHeader = "X-Brimlo-Tracking";
// A refusal with this code is never retried; its error text then decides whether the saved logins
// are cleared.
constexpr int OAuthErrorCode = 91;
// Also final: whether the device secret was blank decides which saved data is cleared.
constexpr int DeviceSecretErrorCode = 214;
// Counts the attempts after the first, so 2 allows three requests in all.
constexpr int ExchangeRetries = 2;
constexpr double SecondsBetweenExchanges = 1;
constexpr const char* CorruptOrInvalid =
    "Saved session data is corrupt or invalid, invalid data has been cleared. Please restart app and log in again";

// Gives the status a readable name for the log. A status outside the table is written as its
// number, so 418 becomes "418".
std::string StatusName(int status)
{
    static const std::map<int, const char*> names{
        {400, "BadRequest"},       {401, "Unauthorized"},        {403, "Forbidden"},  {404, "NotFound"},
        {405, "MethodNotAllowed"}, {408, "RequestTimeout"},      {409, "Conflict"},   {412, "PreconditionFailed"},
        {429, "TooManyRequests"},  {500, "InternalServerError"}, {502, "BadGateway"}, {503, "ServiceUnavailable"},
        {504, "GatewayTimeout"}};
    const auto name = names.find(status);
    return name != names.end() ? name->second : std::to_string(status);
}

/// Logs a failed request by its method, address and status, and the body of the refusal; never its headers, which
/// carry the bearer token.
void LogWebRequestException(const std::exception_ptr& error, const HttpRequest& request, const std::string& context,
                            bool withRequestBody)
{
    // The web failure may be wrapped in other exceptions, so the chain of causes is searched. An
    // error without one, such as an unreadable answer, has no status to report and is logged as it
    // is.
    const auto* failure = FindCause<Http::WebRequestException>(error);
    if (!failure) {
        Engine::Log::Exception(Engine::Exception{"HandleWebRequestException2-" + context, error});
        return;
    }
    Engine::Log::Info(fmt::format("HandleWebRequestException-{} for request with url: {}    message:{}     "
                                  "StatusCode:{}",
                                  context, request.url, failure->Message(), StatusName(failure->ResponseCode())));
    Engine::Log::Error(fmt::format("{} {} answered {}", request.method, request.url, failure->ResponseCode()));
    // Only a status exception carries the text of an answer; other web failures have no body to
    // log.
    if (const auto* status = dynamic_cast<const Http::HttpStatusException*>(failure);
        status && !status->ResponseText().empty())
        LogSplitUtility::Log("Response Body:\t\t" + status->ResponseText(), Engine::Log::Info);
    // Callers pass false when the body holds credentials, as the token exchange's form does.
    if (withRequestBody && !request.body.empty())
        LogSplitUtility::Log(
            "Request Body:\t\tContent-Type: " + Engine::FindField(request.headers, "Content-Type").value_or("") +
                "\t\tBody: " + request.body,
            Engine::Log::Info);
    Engine::Log::Exception(Engine::Exception{"HandleWebRequestException-" + context, error});
}

/// Sends, and logs a failure before it passes it on.
Task<Engine::HttpResponse> SendLogged(HttpRequest request, std::string context,
                                      Engine::CancellationToken cancellation = {})
{
    // The request is passed as a copy because the log needs its address and body after a failure.
    // Settle turns a thrown error into a value, so that it can be looked at before it goes on.
    auto answer = co_await Engine::Settle(Http::SendWebRequest(request, std::move(cancellation)));
    // A cancelled request was given up on purpose and is not logged as a failure, but it still
    // throws below.
    if (answer.error && !answer.Canceled())
        LogWebRequestException(answer.error, request, context, true);
    // After this line the answer is known to hold a value, which the next line relies on.
    answer.RethrowIfFailed();
    co_return std::move(*answer.value);
}

template <class Record>
Record ReadJson(const Engine::HttpResponse& response)
{
    return Http::WebRequestBuilder::DeserializeJsonResponse<Record>(response);
}

// Splits at "\n", "\r" and "\r\n" and keeps empty lines. "a\r\n\r\nb" gives "a", "" and "b"; a
// text that ends in a line break gives an empty last line, and an empty text gives one empty line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        // Skips the second half of a "\r\n" pair, which would otherwise count as a further, empty
        // line.
        if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
            ++at;
        lines.push_back(std::move(line));
        // A moved-from string has no promised content, so it is emptied before the next line is
        // gathered.
        line.clear();
    }
    lines.push_back(std::move(line));
    return lines;
}

/// The address of a playlist line's last `URI="..."` that is closed. Searched for by hand: a regular expression
/// recurses once for each character of the line, and a long line that a server sends would overflow the stack.
std::optional<std::string> QuotedUri(std::string_view line)
{
    constexpr std::string_view opening = "URI=\"";
    // Goes from the last opening towards the first until one has a closing quote. For
    // `URI="a",URI="b` the last opening, at 8, is not closed, so the search goes on from 7, finds
    // the one at 0 and gives "a". An opening at 0 has to end the loop by itself: 0 - 1 would wrap
    // round to the end of the line and the search would never finish.
    for (auto at = line.rfind(opening); at != std::string_view::npos;
         at = at == 0 ? std::string_view::npos : line.rfind(opening, at - 1)) {
        const auto start = at + opening.size();
        if (const auto end = line.find('"', start); end != std::string_view::npos)
            return std::string{line.substr(start, end - start)};
    }
    return std::nullopt;
}

/// An address that a header or a playlist gave: fetched only when it is http or https.
std::string CheckedAddress(std::string url, const char* what)
{
    // The message says which address was refused but does not repeat it, since the text came from
    // a server.
    if (!Engine::IsHttpUrl(url))
        throw Engine::FormatException{fmt::format("The {} is no http or https address", what)};
    return url;
}

// Fetches a text without logging a failure; the error goes to whoever awaits the task.
Task<std::string> GetText(std::string url)
{
    auto response = co_await Http::SendWebRequest(
        Http::WebRequestBuilder::BuildRequest("GET", std::move(url), BrimloFamilyServiceBackend::RequestTimeLimit));
    co_return std::move(response.body);
}

} // namespace

void LogSplitUtility::Log(std::string_view report, const std::function<void(std::string)>& log)
{
    // A short report goes out whole. This also covers an empty one, which still makes one call,
    // whereas the loop below would make none.
    if (report.size() <= PieceLength) {
        log(std::string{report});
        return;
    }
    // The last piece takes what is left: 2500 characters are logged as 1000, 1000 and 500.
    for (std::size_t start = 0; start < report.size(); start += PieceLength)
        log(std::string{report.substr(start, PieceLength)});
}

std::optional<BrimloBackendException> BrimloBackendException::Read(const std::string& text)
{
    // With exceptions turned off, a text that cannot be parsed gives a discarded value. That is no
    // object either, so the next check catches both cases.
    const Json json = Json::parse(text, nullptr, false);
    if (!json.is_object())
        return std::nullopt;
    return BrimloBackendException{
        JsonFields::String(json, "error"), JsonFields::Integer<std::int64_t>(json, "timestamp"),
        JsonFields::Integer<std::int32_t>(json, "errorCode"), JsonFields::String(json, "errorId")};
}

void from_json(const Json& json, AuthenticateData& data)
{
    // Refuses an array, a string or null here, so that such an answer does not pass for an account
    // with empty fields.
    if (!json.is_object())
        throw Engine::FormatException{"The answer is no JSON object"};
    data = {JsonFields::String(json, "access_token"), JsonFields::Integer<std::int64_t>(json, "expires"),
            JsonFields::Optional<User>(json, "user")};
}

void BrimloAuthenticator::AuthenticateRequestHeaders(HttpFields& headers) const
{
    // The token is read from the controller for each request and not kept, so a refreshed token is
    // used from the next request on.
    const auto& token = m_controller.CurrentToken();
    if (token && !token->access_token.empty())
        Engine::SetField(headers, "Authorization", "Bearer " + token->access_token);
}

// The endpoints, the token endpoint among them, come from the backend settings, while the stub
// accounts' client id and redirect address come from the separate OAuth settings.
BrimloFamilyServiceBackend::BrimloFamilyServiceBackend(const BackendSettings& endPoints,
                                                       Login::IAuthenticatorProvider& provider,
                                                       std::string xBrimloTracking, const OAuthSettings& oAuthSettings,
                                                       int timeout, SharedLoginCleanup cleanup)
    : m_authenticateEndPoint(endPoints.authenticateEndPoint),
      m_userDataEndPoint(endPoints.userDataEndPoint),
      m_tokenEndPoint(endPoints.oauthSettings.tokenEndpoint),
      m_usernameAvailableEndPoint(endPoints.usernameAvailableEndPoint),
      m_familyServiceRoute(endPoints.familyServiceRoute),
      m_xBrimloTracking(std::move(xBrimloTracking)),
      m_timeout(timeout),
      m_cleanup(std::move(cleanup)),
      m_stubUserService(oAuthSettings.clientId, oAuthSettings.redirectUri, endPoints.userDataEndPoint,
                        endPoints.oauthSettings.tokenEndpoint, timeout)
{
    // The handler holds a bare pointer to this object, so the backend has to stay at its address
    // for as long as the subscription lives. The signer is not owned either: it must stay alive
    // until the event names another one or null.
    m_authenticatorSet = provider.OnAuthenticatorSet().Subscribe(
        [this](Glimmerax::IAuthenticator* signer) { m_authenticator = signer; });
}

HttpFields BrimloFamilyServiceBackend::SignedHeaders() const
{
    // The signer is null until the event first names one. Whether it can sign is asked anew for
    // each request, so a sign-out shows at the next call.
    if (!m_authenticator || !m_authenticator->CanAuthenticate())
        throw Glimmerax::CannotAuthenticateException{"Nobody is signed in to sign the family service's request"};
    HttpFields headers;
    m_authenticator->AuthenticateRequestHeaders(headers);
    Engine::SetField(headers, TrackingHeader, m_xBrimloTracking);
    return headers;
}

Task<std::string> BrimloFamilyServiceBackend::GetEmail()
{
    auto request = Http::WebRequestBuilder::BuildRequest("GET", m_authenticateEndPoint, RequestTimeLimit);
    // Signing happens here and not in the coroutine below, so a caller without a signer gets the
    // exception from the call and not from awaiting the task.
    Http::WebRequestBuilder::SetHeaders(request, SignedHeaders());
    // The lambda takes the request as a parameter and captures nothing. A parameter lives in the
    // coroutine's frame, while captures live in the lambda object, which is gone once this
    // statement ends and before the answer arrives. The other methods that return such a lambda's
    // task depend on the same rule.
    return [](HttpRequest request) -> Task<std::string> {
        const auto data = ReadJson<AuthenticateData>(co_await SendLogged(std::move(request), "GetEmail"));
        // An answer without a user gives an empty address, not an error.
        co_return data.user ? data.user->email : std::string{};
    }(std::move(request));
}

Task<UserData> BrimloFamilyServiceBackend::GetUserData(std::string userID)
{
    Engine::Log::Info("Fetching UserData...");
    auto request = Http::WebRequestBuilder::BuildRequest(
        "GET", m_userDataEndPoint + "/" + UrlParts::PathSegment(userID) + "/data", RequestTimeLimit);
    Http::WebRequestBuilder::SetHeaders(request, SignedHeaders());
    return [](HttpRequest request) -> Task<UserData> {
        co_return ReadJson<UserData>(co_await SendLogged(std::move(request), "GetUserData"));
    }(std::move(request));
}

Task<bool> BrimloFamilyServiceBackend::UsernameAvailable(std::string username, Engine::CancellationToken)
{
    if (Glimmerax::PlainText::IsBlank(username))
        throw Engine::ArgumentException{"username cannot be null or whitespace"};
    auto request = Http::WebRequestBuilder::BuildRequest("GET", m_usernameAvailableEndPoint, RequestTimeLimit);
    // Sent without a bearer header, because a name can be checked before anybody is signed in. The
    // name travels in a header and not in the address.
    Http::WebRequestBuilder::SetHeaders(request,
                                        {{"X-Brimlo-User-Identifier", username}, {TrackingHeader, m_xBrimloTracking}});
    return [](HttpRequest request) -> Task<bool> {
        const auto response = co_await SendLogged(std::move(request), "UsernameAvailable");
        const Json json = Json::parse(response.body, nullptr, false);
        const auto member = json.is_object() ? json.find("isUsernameAvailable") : json.end();
        // Only a real JSON boolean counts: {"isUsernameAvailable": "true"} throws. The object test
        // has to come first, as it keeps the member from being read out of an answer that has
        // none.
        if (!json.is_object() || member == json.end() || !member->is_boolean())
            throw Engine::FormatException{"Failed to parse: " + response.body};
        co_return member->get<bool>();
    }(std::move(request));
}

Task<std::string> BrimloFamilyServiceBackend::UploadAppReport(std::string userID, std::string profileId,
                                                              std::string json)
{
    // The report is filed under the running app's own identifier, unlike the learning path, whose
    // caller names the app.
    const auto url = fmt::format("{}/{}/family/{}/report/{}", m_familyServiceRoute, UrlParts::PathSegment(userID),
                                 UrlParts::PathSegment(profileId),
                                 UrlParts::PathSegment(Glimmerax::Engine::Application::Identifier()));
    auto request = Http::WebRequestBuilder::BuildRequest("POST", url, RequestTimeLimit);
    Http::WebRequestBuilder::SetHeaders(request, SignedHeaders());
    // Adds to the signed headers already set on the request.
    Http::WebRequestBuilder::SetHeaders(request, {{"Content-Type", "application/json"}});
    request.body = std::move(json);
    Engine::Log::Info("Post : " + url);
    return [](HttpRequest request) -> Task<std::string> {
        co_return (co_await SendLogged(std::move(request), "UploadAppReport")).body;
    }(std::move(request));
}

Task<LearningPathPayload> BrimloFamilyServiceBackend::GetLearningPath(std::string userId, std::string profileId,
                                                                      std::string appId)
{
    HttpRequest request;
    // A failure while the request is put together, a missing signer included, is logged and thrown
    // from the call. Failures in sending belong to the task below, which passes them on without
    // logging them here.
    try {
        request = Http::WebRequestBuilder::BuildRequest(
            "GET",
            fmt::format("{}/{}/family/{}/storage/{}/LEARNING_PATH", m_familyServiceRoute, UrlParts::PathSegment(userId),
                        UrlParts::PathSegment(profileId), UrlParts::PathSegment(appId)),
            RequestTimeLimit);
        Http::WebRequestBuilder::SetHeaders(request, SignedHeaders());
    } catch (const std::exception& error) {
        Engine::Log::Exception(error);
        throw;
    }
    return [](HttpRequest request) -> Task<LearningPathPayload> {
        co_return ReadJson<LearningPathPayload>(co_await Http::SendWebRequest(std::move(request)));
    }(std::move(request));
}

Task<std::string> BrimloFamilyServiceBackend::PostLearningPath(std::string userId, std::string profileId,
                                                               std::string appId, LearningPathPayload payload)
{
    HttpRequest request;
    try {
        // Stores with PUT, despite the method's name. The address ends at the app id, without the
        // "LEARNING_PATH" that reading appends; the payload's type member carries that kind
        // instead.
        request = Http::WebRequestBuilder::BuildRequest(
            "PUT",
            fmt::format("{}/{}/family/{}/storage/{}", m_familyServiceRoute, UrlParts::PathSegment(userId),
                        UrlParts::PathSegment(profileId), UrlParts::PathSegment(appId)),
            RequestTimeLimit);
        Http::WebRequestBuilder::SetHeaders(request, SignedHeaders());
        Http::WebRequestBuilder::SetHeaders(request, {{"Content-type", "application/json"}});
        // Empty optional fields are written as null and not left out.
        request.body = Json(payload).dump();
    } catch (const std::exception& error) {
        Engine::Log::Exception(error);
        throw;
    }
    return [](HttpRequest request) -> Task<std::string> {
        co_return (co_await Http::SendWebRequest(std::move(request))).body;
    }(std::move(request));
}

// Follows a chain of four requests: the link's answer names the master playlist in its location
// header, that playlist names the language's subtitles playlist, and that one names the cue file
// whose text is returned. Addresses taken from an answer are checked before they are fetched.
Task<std::string> BrimloFamilyServiceBackend::LoadSubtitles(std::string httpLiveStreamingLink, std::string language)
{
    std::string master;
    auto located = co_await Engine::Settle(
        Http::SendWebRequest(Http::WebRequestBuilder::BuildRequest("GET", httpLiveStreamingLink, RequestTimeLimit)));
    // The location header counts whether the answer arrives as a status exception, as a redirect
    // that is not followed may, or as a plain success. Only a failure without any status, such as
    // a lost connection, ends the search here.
    if (const auto* status = FindCause<Http::HttpStatusException>(located.error))
        master = Engine::FindField(status->ResponseHeaders(), "location").value_or("");
    else if (located.value)
        master = Engine::FindField(located.value->headers, "location").value_or("");
    else {
        Engine::Log::Exception(Engine::Exception{"Failed to load subtitles metadata from: " + httpLiveStreamingLink +
                                                     ". Error:" + Engine::Describe(located.error),
                                                 located.error});
        located.RethrowIfFailed();
    }

    auto playlistRequest =
        Http::WebRequestBuilder::BuildRequest("GET", CheckedAddress(master, "stream's location"), RequestTimeLimit);
    const auto playlist = co_await SendLogged(std::move(playlistRequest), "LoadSubtitles");

    std::string subtitlesUrl;
    // The closing quote is part of the search text, so "en" does not match a line with
    // LANGUAGE="en-US".
    const std::string wanted = "LANGUAGE=\"" + language + "\"";
    for (const auto& line : Lines(playlist.body)) {
        if (!line.starts_with("#EXT-X-MEDIA:TYPE=SUBTITLES") || line.find(wanted) == std::string::npos)
            continue;
        // The first matching line with a closed address wins. A matching line without one is
        // passed over, and the search goes on.
        if (auto uri = QuotedUri(line)) {
            subtitlesUrl = std::move(*uri);
            break;
        }
    }
    if (subtitlesUrl.empty())
        throw Engine::KeyNotFoundException{"no subtitle for language:" + language};

    const auto subtitles = co_await GetText(CheckedAddress(subtitlesUrl, "subtitles playlist"));
    std::string path;
    for (const auto& line : Lines(subtitles))
        if (line.find("texttrack/") != std::string::npos) {
            path = line;
            break;
        }
    if (path.empty())
        throw Engine::KeyNotFoundException{"The subtitles playlist names no cue file"};
    std::string base = subtitlesUrl;
    // Resolves the cue file's path against the playlist's address. With a base ending in
    // "a/b/c.m3u8" and the path "../texttrack/x.vtt", the loop leaves "texttrack/x.vtt" and "a/b",
    // the erase after it leaves "a", and the result ends in "a/texttrack/x.vtt".
    while (path.starts_with("../")) {
        path.erase(0, 3);
        // With no slash left, rfind gives npos, and erasing from there would throw. The smaller of
        // the two is then the length, which erases nothing.
        base.erase(std::min(base.size(), base.rfind('/')));
    }
    base.erase(std::min(base.size(), base.rfind('/')));
    co_return co_await GetText(CheckedAddress(base + "/" + path, "cue file's address"));
}

Task<AuthorizationToken> BrimloFamilyServiceBackend::CreateStubUser(Engine::CancellationToken cancellation)
{
    return m_stubUserService.CreateStubUser(std::move(cancellation));
}

Task<> BrimloFamilyServiceBackend::MigrateStubUser(std::string sourceUserId, std::string sourceUserAccessToken,
                                                   std::string destinationUserId,
                                                   Engine::CancellationToken cancellation)
{
    // The access token is wrapped as a secret before it is handed on.
    return m_stubUserService.MigrateStubUser(std::move(sourceUserId),
                                             Engine::SecretText{std::move(sourceUserAccessToken)},
                                             std::move(destinationUserId), std::move(cancellation));
}

Task<AuthorizationToken> BrimloFamilyServiceBackend::SharedLoginTokenExchange(std::string idToken,
                                                                              std::string deviceSecret,
                                                                              std::string oauthClientId)
{
    return ExchangeOnce(std::move(idToken), std::move(deviceSecret), std::move(oauthClientId), ExchangeRetries);
}

// Makes one attempt and calls itself for the next with one retry fewer. It ends in a token or in a
// LoginException when the backend refuses the credentials or no retries are left.
Task<AuthorizationToken> BrimloFamilyServiceBackend::ExchangeOnce(std::string idToken, std::string deviceSecret,
                                                                  std::string oauthClientId, int retries)
{
    Engine::Log::Info("SharedLoginTokenExchange");
    auto request = Http::WebRequestBuilder::BuildRequest("POST", m_tokenEndPoint, m_timeout);
    // The id token is the subject whose sign-in is exchanged, and the device secret is the actor
    // that presents it. The strings are copied into the form, since the checks and the retry below
    // still need them.
    Http::WebRequestBuilder::AppendFormData(request,
                                            {{"client_id", oauthClientId},
                                             {"grant_type", "urn:ietf:params:oauth:grant-type:token-exchange"},
                                             {"subject_token", idToken},
                                             {"subject_token_type", "urn:ietf:params:oauth:token-type:id_token"},
                                             {"actor_token", deviceSecret},
                                             {"actor_token_type", "urn:x-oath:params:oauth:token-type:device-secret"},
                                             {"audience", apiAudience}});
    // Of the form's fields only the client id is logged; the id token and the device secret stay
    // out.
    Engine::Log::Info("sending request: client_id " + oauthClientId);
    const std::string method = request.method;
    const std::string url = request.url;
    // Reading the answer is part of the settled task, so an unreadable answer or one without an
    // access token ends up in the error too, and is retried like a failed connection.
    auto answer = co_await Engine::Settle([](HttpRequest request) -> Task<AuthorizationToken> {
        auto response = co_await Http::SendWebRequest(std::move(request));
        AuthorizationToken token;
        try {
            token = ReadJson<AuthorizationToken>(response);
        } catch (const std::exception&) {
            // The body is left out: it holds the tokens that could not be read.
            throw Engine::FormatException{"The token exchange's answer cannot be read"};
        }
        if (token.access_token.empty())
            throw Engine::FormatException{"The token exchange's answer holds no access token"};
        token.Refresh(token);
        co_return token;
    }(request));
    if (answer.value)
        co_return std::move(*answer.value);

    if (const auto* failure = FindCause<Http::HttpStatusException>(answer.error)) {
        // A body that is no JSON, such as a proxy's error page, is no record: the exchange is tried again.
        if (const auto record = BrimloBackendException::Read(failure->ResponseText())) {
            Engine::Log::Error(
                fmt::format("SharedLoginTokenExchange answered {}: {}", failure->ResponseCode(), record->error));
            // These refusals throw at once, because the same credentials would be refused again.
            // Any other code falls through to the retry.
            if (record->errorCode == OAuthErrorCode) {
                // Without "grant" in its text the error does not blame the credentials, so the
                // saved logins are kept.
                if (record->error.find("grant") == std::string::npos)
                    throw LoginException{"SharedLoginTokenExchange failed with unknown OAuth error: " + record->error,
                                         true, false, answer.error};
                Engine::Log::Error("invalid grant means credentials are invalid or expired");
                // The cleanup functions may be left unset. Calling an empty one would throw and
                // hide the LoginException below.
                if (m_cleanup.clearSharedLogins)
                    m_cleanup.clearSharedLogins();
                throw LoginException{CorruptOrInvalid, true, false, answer.error};
            }
            if (record->errorCode == DeviceSecretErrorCode) {
                // A blank secret means that the saved session itself is incomplete, so the session
                // is deleted. A secret that was present but refused clears the shared logins
                // instead.
                if (Glimmerax::PlainText::IsBlank(deviceSecret)) {
                    Engine::Log::Error("DeviceSecret is not set!");
                    if (m_cleanup.deleteSession)
                        m_cleanup.deleteSession();
                    throw LoginException{"Saved session data is corrupted, invalid data has been cleared. Please "
                                         "restart app and log in again",
                                         true, false, answer.error};
                }
                if (m_cleanup.clearSharedLogins)
                    m_cleanup.clearSharedLogins();
                throw LoginException{CorruptOrInvalid, true, false, answer.error};
            }
        }
    }
    // False keeps the form out of the log, as it holds the id token and the device secret.
    LogWebRequestException(answer.error, request, "SharedLoginTokenExchange", false);
    Engine::Log::Info(fmt::format("Request failed - Remaining attempts: {}", retries));
    // Starting from 2, the attempts run with 2, 1 and 0 retries left, and the third failure throws
    // here, after two pauses of a second.
    if (retries <= 0)
        throw LoginException{"SharedLoginTokenExchange failed", true, false, answer.error};
    co_await Engine::Delay(SecondsBetweenExchanges);
    Engine::Log::Info("Retrying... " + method + ": " + url);
    // The credentials are moved only here, after their last use in this attempt.
    co_return co_await ExchangeOnce(std::move(idToken), std::move(deviceSecret), std::move(oauthClientId), retries - 1);
}

} // namespace Family
