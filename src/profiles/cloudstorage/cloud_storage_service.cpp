/*
 * Turns single service calls into delete-if-present and create-or-replace, both starting with a
 * metadata lookup whose identifier names the version to act on. Lookup and action are separate
 * requests, so a blob that changes in between is refused by the service, and that exception
 * reaches the caller. Parameters are taken by value so that they live in the coroutine across its
 * suspensions.
 */
#include "profiles/cloudstorage/cloud_storage_service.h"

namespace Brimlo::CloudStorage::CloudStorageServiceExtensions {

using Engine::CancellationToken;
using Engine::Task;
using MetadataHolderExtensions::GetIdentifier;

Task<> SafeDelete(std::shared_ptr<ICloudStorageService> service, std::string resourcePath,
                  CancellationToken cancellation)
{
    if (const auto blob = co_await FindMetadata(service, resourcePath, cancellation))
        co_await service->Delete(resourcePath, GetIdentifier(*blob), {}, cancellation);
}

Task<UpdateResult> CreateOrUpdate(std::shared_ptr<ICloudStorageService> service, CreateRequest request,
                                  std::string resourcePath, Progress progress, CancellationToken cancellation)
{
    const auto blob = co_await FindMetadata(service, resourcePath, cancellation);
    if (!blob)
        co_return co_await service->Create(std::move(request), resourcePath, progress, cancellation);
    // The identifier is read first; metadata without that key throws here, before an update is
    // sent.
    UpdateRequest update{GetIdentifier(*blob), std::move(request.file), request.contentType, request.metadata};
    co_return co_await service->Update(std::move(update), resourcePath, progress, cancellation);
}

Task<std::optional<MetadataResult>> FindMetadata(std::shared_ptr<ICloudStorageService> service,
                                                 std::string resourcePath, CancellationToken cancellation)
{
    try {
        co_return co_await service->GetMetadata(resourcePath, {}, cancellation);
    } catch (const CloudStorageBackendException& refusal) {
        // Only a 404 means absence. Any other refusal goes on to the caller, or a failed lookup
        // would pass for a missing blob and lead to a create.
        if (refusal.StatusCode() != Http::HttpStatusCode::NotFound)
            throw;
    }
    co_return std::nullopt;
}

} // namespace Brimlo::CloudStorage::CloudStorageServiceExtensions
