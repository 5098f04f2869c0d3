#include "profiles/cloudstorage/signed_url/sas_provider_service.h"

#include "profiles/cloudstorage/json_answers.h"

namespace Brimlo::CloudStorage::SasProvider {

using Engine::CancellationToken;
using Engine::Task;

Task<SasResult> SasProviderService::RequestReadAccess(std::string resourcePath, Progress progress,
                                                      CancellationToken cancellation)
{
    return RequestAccess("GET", std::move(resourcePath), std::move(progress), std::move(cancellation));
}

Task<SasResult> SasProviderService::RequestCreateAccess(std::string resourcePath, Progress progress,
                                                        CancellationToken cancellation)
{
    return RequestAccess("POST", std::move(resourcePath), std::move(progress), std::move(cancellation));
}

Task<SasResult> SasProviderService::RequestWriteAccess(std::string resourcePath, Progress progress,
                                                       CancellationToken cancellation)
{
    return RequestAccess("PUT", std::move(resourcePath), std::move(progress), std::move(cancellation));
}

Task<SasResult> SasProviderService::RequestDeleteAccess(std::string resourcePath, Progress progress,
                                                        CancellationToken cancellation)
{
    return RequestAccess("DELETE", std::move(resourcePath), std::move(progress), std::move(cancellation));
}

Task<MetadataListResult> SasProviderService::ListAll(Progress progress, CancellationToken cancellation)
{
    const auto answer = co_await SendRequest(BuildRequest("", "GET"), progress, cancellation);
    co_return ListResultConverter::Read(answer.body);
}

Task<SasResult> SasProviderService::RequestAccess(std::string method, std::string resourcePath, Progress progress,
                                                  CancellationToken cancellation)
{
    const auto answer = co_await SendRequest(BuildRequest(resourcePath, method), progress, cancellation);
    co_return SasResultConverter::Read(answer.body);
}

Engine::HttpFields SasProviderWithAuthTokenService::GetHeaders() const
{
    auto headers = SasProviderService::GetHeaders();
    headers.emplace_back("Authorization", "bearer " + m_token.Reveal());
    return headers;
}

} // namespace Brimlo::CloudStorage::SasProvider
