/*
 * Sends a request and turns each way it can end into either a response or an exception.
 * `SendWebRequest` checks the request, puts its time limit and the caller's cancellation behind
 * one token, awaits the engine, then sorts the outcome. The builder functions prepare the request
 * beforehand, filling in the same object that the caller passes on.
 */
#include "foundation/net/web_request.h"

#include "foundation/net/http_status_code.h"

#include <fmt/format.h>

namespace Glimmerax::Net::Http {

using Engine::HttpFields;
using Engine::HttpRequest;
using Engine::HttpResponse;

namespace {

bool IsToken(std::string_view text)
{
    // Bytes above 0x7e fail whether char is signed or not: as negative numbers they miss the first
    // test, as positive ones the second.
    const auto allowed = [](char c) {
        return c > ' ' && c < '\x7f' && std::string_view{"\"(),/:;<=>?@[\\]{}"}.find(c) == std::string_view::npos;
    };
    return !text.empty() && std::ranges::all_of(text, allowed);
}

// An empty value and spaces are allowed. A line break is not, since it would end the header's line
// and start another.
bool IsFieldValue(std::string_view text)
{
    return std::ranges::none_of(text, [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

void CheckCanBeSent(const HttpRequest& request)
{
    if (!IsToken(request.method))
        throw Engine::ArgumentException{"The request's method cannot be sent"};
    for (const auto& [name, value] : request.headers) {
        if (!IsToken(name) || !IsFieldValue(value))
            throw Engine::ArgumentException{"A header of the request holds characters that cannot be sent"};
    }
}

} // namespace

HttpConnectionException::HttpConnectionException(Engine::HttpFailure failure)
    : WebRequestException(std::string{Engine::Describe(failure)}), m_failure(failure)
{}

// The base is built before `m_response`, so the message reads the status before the response is
// moved. A 404 gives "HTTP 404 NotFound".
HttpStatusException::HttpStatusException(HttpResponse response)
    : WebRequestException(
          fmt::format("HTTP {} {}", response.status, ToString(static_cast<HttpStatusCode>(response.status)))),
      m_response(std::move(response))
{}

Engine::Task<HttpResponse> SendWebRequest(HttpRequest request, Engine::CancellationToken cancellation)
{
    CheckCanBeSent(request);
    if (!Engine::IsHttpUrl(request.url))
        throw HttpConnectionException{Engine::HttpFailure::BadAddress};

    const auto limit = Engine::CancellationTokenSource::LinkedTo({cancellation});
    if (request.timeout > 0)
        limit.CancelAfter(request.timeout);
    HttpResponse response;
    try {
        response = co_await Engine::Http().Send(std::move(request), limit.Token());
    } catch (const Engine::OperationCanceledException&) {
        // The caller's cancellation and the time limit both arrive as this one exception. Asking
        // the caller's own token tells them apart, and if both have happened, the cancellation
        // wins.
        if (cancellation.IsCancellationRequested())
            throw;
        throw HttpTimeoutException{};
    }
    if (response.IsNetworkError())
        throw HttpConnectionException{response.failure};
    if (!response.IsSuccess())
        throw HttpStatusException{std::move(response)};
    co_return response;
}

HttpRequest WebRequestBuilder::BuildRequest(std::string method, std::string url, int timeout)
{
    return {.method = std::move(method), .url = std::move(url), .timeout = static_cast<double>(timeout)};
}

HttpRequest& WebRequestBuilder::SetHeaders(HttpRequest& request, const HttpFields& headers)
{
    for (const auto& [name, value] : headers)
        Engine::SetField(request.headers, name, value);
    return request;
}

// Replaces the body that the request had, despite the name.
HttpRequest& WebRequestBuilder::AppendFormData(HttpRequest& request, const HttpFields& form)
{
    request.body = Engine::EncodeForm(form);
    return SetHeaders(request, {{"Content-Type", "application/x-www-form-urlencoded"}});
}

} // namespace Glimmerax::Net::Http
