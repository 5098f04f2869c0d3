#include "profiles/cloudstorage/service.h"

#include "engine/tasks/waiting.h"
#include "engine/text.h"
#include "profiles/cloudstorage/utilities.h"

namespace Brimlo::CloudStorage {

using Engine::HttpRequest;
using Engine::HttpResponse;

HttpRequest Service::BuildRequest(const std::string& endpoint, std::string method) const
{
    const std::string base = m_uri.substr(0, m_uri.find_last_not_of('/') + 1);
    auto request = Http::WebRequestBuilder::BuildRequest(std::move(method),
                                                         base + '/' + StorageVersion() + '/' + endpoint, m_timeout);
    Http::WebRequestBuilder::SetHeaders(request, GetHeaders());
    // The storage services may move a resource within their own origin, never to another.
    request.redirects = Engine::HttpRedirects::SameOrigin;
    return request;
}

Engine::Task<HttpResponse> Service::SendRequest(HttpRequest request, Progress progress,
                                                Engine::CancellationToken cancellation)
{
    const auto sent = std::make_shared<float>(0);
    if (progress)
        request.onUploadProgress = [sent](float fraction) { *sent = fraction; };

    const auto exchange = Http::SendWebRequest(std::move(request), cancellation);
    while (progress && !exchange.IsDone()) {
        progress(*sent);
        co_await Engine::NextFrame(cancellation);
    }
    HttpResponse response;
    try {
        response = co_await exchange;
    } catch (const Http::HttpStatusException& refusal) {
        throw CloudStorageUtility::ParseBackendException(refusal);
    } catch (const Http::WebRequestException& failure) {
        throw CloudStorageNetworkException{failure.Message(), std::current_exception()};
    }
    if (progress)
        progress(1);
    co_return response;
}

} // namespace Brimlo::CloudStorage
