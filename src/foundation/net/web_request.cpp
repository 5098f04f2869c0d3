#include "foundation/net/web_request.h"

#include "foundation/net/http_status_code.h"

#include <fmt/format.h>

namespace Glimmerax::Net::Http {

using Engine::HttpFields;
using Engine::HttpRequest;
using Engine::HttpResponse;

namespace {

std::string DescribeFailure(const HttpResponse& response)
{
    if (response.IsNetworkError())
        return response.networkError;
    return fmt::format("HTTP {} {}", response.status, ToString(static_cast<HttpStatusCode>(response.status)));
}

} // namespace

WebRequestException::WebRequestException(const HttpResponse& response)
    : NamedException(DescribeFailure(response)),
      m_responseCode(response.status),
      m_isConnectionError(response.IsNetworkError())
{}

Engine::Task<HttpResponse> SendWebRequest(HttpRequest request, Engine::CancellationToken cancellation)
{
    HttpResponse response = co_await Engine::Http().Send(std::move(request), std::move(cancellation));
    if (response.IsNetworkError() || !response.IsSuccess())
        throw WebRequestException{response};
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

HttpRequest& WebRequestBuilder::AppendFormData(HttpRequest& request, const HttpFields& form)
{
    request.body = Engine::EncodeForm(form);
    return SetHeaders(request, {{"Content-Type", "application/x-www-form-urlencoded"}});
}

} // namespace Glimmerax::Net::Http
