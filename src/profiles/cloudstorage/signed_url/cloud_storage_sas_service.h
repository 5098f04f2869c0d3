#pragma once

#include "profiles/cloudstorage/signed_url/blob_storage_service.h"
#include "profiles/cloudstorage/signed_url/sas_provider_service.h"

namespace Brimlo::CloudStorage::SasProvider {

/// Cloud storage in two steps: each operation asks the provider for a signed address, and then goes to the blob store.
class CloudStorageSasService : public virtual ICloudStorageService, public Engine::TaskScope {
public:
    CloudStorageSasService(std::shared_ptr<ISasProviderService> sasProviderService,
                           std::shared_ptr<IBlobStorageService> blobStorageService)
        : m_provider(std::move(sasProviderService)), m_blobs(std::move(blobStorageService))
    {}

    Engine::Task<UpdateResult> Create(CreateRequest create, std::string resourcePath, Progress progress = {},
                                      Engine::CancellationToken cancellation = {}) override;
    Engine::Task<ReadResult> Read(std::string resourcePath, Progress progress = {},
                                  Engine::CancellationToken cancellation = {}) override;
    Engine::Task<UpdateResult> Update(UpdateRequest update, std::string resourcePath, Progress progress = {},
                                      Engine::CancellationToken cancellation = {}) override;
    Engine::Task<> Delete(std::string resourcePath, std::optional<std::string> identifier, Progress progress = {},
                          Engine::CancellationToken cancellation = {}) override;
    Engine::Task<MetadataResult> GetMetadata(std::string resourcePath, Progress progress = {},
                                             Engine::CancellationToken cancellation = {}) override;
    Engine::Task<MetadataListResult> GetMetadataList(Progress progress = {},
                                                     Engine::CancellationToken cancellation = {}) override;

private:
    std::shared_ptr<ISasProviderService> m_provider;
    std::shared_ptr<IBlobStorageService> m_blobs;
};

} // namespace Brimlo::CloudStorage::SasProvider
