#include "family/service/cloud_storage_service.h"

namespace Family {

Engine::HttpFields Synchronization::SasProviderService::GetHeaders() const
{
    auto headers = Brimlo::CloudStorage::SasProvider::SasProviderService::GetHeaders();
    const auto& token = m_provider->GetAuthorizationToken();
    // Lower case, as the maker's storage service has always been sent it.
    if (token && !token->access_token.empty())
        headers.emplace_back("Authorization", "bearer " + token->access_token);
    return headers;
}

CloudStorageService::CloudStorageService(std::shared_ptr<Login::ILoginAccessController> loginAccessController,
                                         std::shared_ptr<IAuthorizationTokenProvider> provider, std::string url)
    : CloudStorageSasService(
          std::make_shared<Synchronization::SasProviderService>(std::move(provider), std::move(url), TimeLimit),
          std::make_shared<Brimlo::CloudStorage::SasProvider::BlobStorageService>(TimeLimit)),
      m_loginAccessController(std::move(loginAccessController))
{}

Engine::Task<> CloudStorageService::RefreshToken(Engine::CancellationToken cancellation)
{
    return [](std::shared_ptr<Login::ILoginAccessController> controller,
              Engine::CancellationToken cancellation) -> Engine::Task<> {
        co_await controller->RefreshSession(std::move(cancellation));
    }(m_loginAccessController, std::move(cancellation));
}

} // namespace Family
