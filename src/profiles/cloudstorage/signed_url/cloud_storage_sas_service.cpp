#include "profiles/cloudstorage/signed_url/cloud_storage_sas_service.h"

namespace Brimlo::CloudStorage::SasProvider {

using Engine::CancellationToken;
using Engine::Task;

Task<UpdateResult> CloudStorageSasService::Create(CreateRequest create, std::string resourcePath, Progress progress,
                                                  CancellationToken cancellation)
{
    const SasResult access = co_await m_provider->RequestCreateAccess(resourcePath, progress, cancellation);
    co_return co_await m_blobs->Create(std::move(create), access.token, progress, cancellation);
}

Task<ReadResult> CloudStorageSasService::Read(std::string resourcePath, Progress progress,
                                              CancellationToken cancellation)
{
    const SasResult access = co_await m_provider->RequestReadAccess(resourcePath, progress, cancellation);
    co_return co_await m_blobs->Read(access.token, progress, cancellation);
}

Task<UpdateResult> CloudStorageSasService::Update(UpdateRequest update, std::string resourcePath, Progress progress,
                                                  CancellationToken cancellation)
{
    const SasResult access = co_await m_provider->RequestWriteAccess(resourcePath, progress, cancellation);
    co_return co_await m_blobs->Update(std::move(update), access.token, progress, cancellation);
}

Task<> CloudStorageSasService::Delete(std::string resourcePath, std::optional<std::string> identifier,
                                      Progress progress, CancellationToken cancellation)
{
    const SasResult access = co_await m_provider->RequestDeleteAccess(resourcePath, progress, cancellation);
    co_await m_blobs->Delete(access.token, identifier, progress, cancellation);
}

Task<MetadataResult> CloudStorageSasService::GetMetadata(std::string resourcePath, Progress progress,
                                                         CancellationToken cancellation)
{
    const SasResult access = co_await m_provider->RequestReadAccess(resourcePath, progress, cancellation);
    co_return co_await m_blobs->GetMetadata(access.token, progress, cancellation);
}

Task<MetadataListResult> CloudStorageSasService::GetMetadataList(Progress progress, CancellationToken cancellation)
{
    return m_provider->ListAll(std::move(progress), std::move(cancellation));
}

} // namespace Brimlo::CloudStorage::SasProvider
