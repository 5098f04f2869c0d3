#include "profiles/cloudstorage/service.h"

#include "engine/tasks/waiting.h"
#include "engine/text.h"
#include "profiles/cloudstorage/utilities.h"

namespace Brimlo::CloudStorage {

using Engine::HttpRequest;
using Engine::HttpResponse;

namespace {

/// The bearer token, and whatever in the query is long enough to be a signature.
std::vector<std::string> CredentialsOf(const HttpRequest& request)
{
    constexpr std::size_t ShortestSignature = 8;
    std::vector<std::string> credentials;
    if (const auto authorization = Engine::FindField(request.headers, "Authorization"))
        credentials.push_back(authorization->substr(authorization->find(' ') + 1));

    if (const auto mark = request.url.find('?'); mark != std::string::npos) {
        const std::string query = request.url.substr(mark + 1);
        credentials.push_back(query);
        for (const std::string& parameter : Engine::Split(query, '&')) {
            const std::string value = parameter.substr(parameter.find('=') + 1);
            if (value.size() >= ShortestSignature)
                credentials.insert(credentials.end(), {value, Engine::PercentDecode(value)});
        }
    }
    std::erase(credentials, "");
    return credentials;
}

} // namespace

HttpRequest Service::BuildRequest(const std::string& endpoint, std::string method) const
{
    const std::string base = m_uri.substr(0, m_uri.find_last_not_of('/') + 1);
    auto request = Http::WebRequestBuilder::BuildRequest(std::move(method),
                                                         base + '/' + StorageVersion() + '/' + endpoint, m_timeout);
    Http::WebRequestBuilder::SetHeaders(request, GetHeaders());
    return request;
}

Engine::Task<HttpResponse> Service::SendRequest(HttpRequest request, Progress progress,
                                                Engine::CancellationToken cancellation, ErrorBody errorBody)
{
    const auto credentials = CredentialsOf(request);
    const auto sent = std::make_shared<float>(0);
    if (progress)
        request.onUploadProgress = [sent](float fraction) { *sent = fraction; };

    const auto exchange = Engine::Http().Send(std::move(request), cancellation);
    while (progress && !exchange.IsDone()) {
        progress(*sent);
        co_await Engine::NextFrame(cancellation);
    }
    HttpResponse response = co_await exchange;

    if (response.IsNetworkError())
        throw CloudStorageNetworkException{response.networkError,
                                           std::make_exception_ptr(Http::WebRequestException{response})};
    if (!response.IsSuccess()) {
        if (errorBody == ErrorBody::Dropped)
            response.body.clear();
        // Servers like to quote the request that they refuse.
        for (const std::string& credential : credentials)
            response.body = Engine::ReplaceAll(response.body, credential, "***");
        throw CloudStorageUtility::ParseBackendException(response);
    }
    if (progress)
        progress(1);
    co_return response;
}

} // namespace Brimlo::CloudStorage
