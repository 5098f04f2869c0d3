#include "foundation/diagnostics/diagnostics_reporter.h"

#include "foundation/net/web_request.h"

namespace Glimmerax::Diagnostics::Reports {

using namespace Engine;

Task<> DiagnosticsReporter::Report(std::string message, CancellationToken cancellation,
                                   std::function<void(float)> progress)
{
    if (m_settings.endPoint.empty())
        throw DiagnosticsReporterNetworkException{0, "Network Error: no report service is set"};
    HttpRequest request = BuildRequest(std::move(message));
    request.onUploadProgress = std::move(progress);
    try {
        co_await Net::Http::SendWebRequest(std::move(request), std::move(cancellation));
    } catch (const Net::Http::HttpStatusException& error) {
        throw DiagnosticsReporterException{error.ResponseCode(), error.Message(), std::current_exception()};
    } catch (const Net::Http::WebRequestException& error) {
        throw DiagnosticsReporterNetworkException{0, "Network Error: " + error.Message(), std::current_exception()};
    }
}

HttpRequest DiagnosticsReporter::BuildRequest(std::string message) const
{
    auto [archive, fileName] = m_reportBuilder.GetData();
    std::vector<MultipartSection> form{{"File", std::move(archive), std::move(fileName), "application/octet-stream"},
                                       {"message", std::move(message)}};
    for (auto& [key, value] : m_reportBuilder.GetMetadata())
        form.push_back({std::move(key), std::move(value)});

    HttpRequest request{.method = "POST", .url = m_settings.endPoint, .headers = AuthorizationHeaders()};
    SetMultipartBody(request, form);
    return request;
}

HttpFields DiagnosticsReporter::AuthorizationHeaders() const
{
    HttpFields headers;
    if (m_authenticator && m_authenticator->CanAuthenticate())
        m_authenticator->AuthenticateRequestHeaders(headers);
    return headers;
}

} // namespace Glimmerax::Diagnostics::Reports
