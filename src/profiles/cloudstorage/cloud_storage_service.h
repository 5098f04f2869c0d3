#pragma once

#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "profiles/cloudstorage/exceptions.h"
#include "profiles/cloudstorage/models.h"

namespace Brimlo::CloudStorage {

/// Told the fraction of a transfer that is done. May be empty.
using Progress = std::function<void(float)>;

/// One user's named blobs. A refusal is a `CloudStorageBackendException` (404 for a missing blob, 412 for a stale
/// identifier; a create where there is a blob already is refused too, with the service's own status), and silence a
/// `CloudStorageNetworkException`.
///
/// A resource path goes into addresses as it stands, so whoever builds one encodes its segments.
class ICloudStorageService {
public:
    virtual ~ICloudStorageService() = default;

    virtual Engine::Task<UpdateResult> Create(CreateRequest create, std::string resourcePath, Progress progress = {},
                                              Engine::CancellationToken cancellation = {}) = 0;
    virtual Engine::Task<ReadResult> Read(std::string resourcePath, Progress progress = {},
                                          Engine::CancellationToken cancellation = {}) = 0;
    virtual Engine::Task<UpdateResult> Update(UpdateRequest update, std::string resourcePath, Progress progress = {},
                                              Engine::CancellationToken cancellation = {}) = 0;
    virtual Engine::Task<> Delete(std::string resourcePath, std::optional<std::string> identifier,
                                  Progress progress = {}, Engine::CancellationToken cancellation = {}) = 0;
    virtual Engine::Task<MetadataResult> GetMetadata(std::string resourcePath, Progress progress = {},
                                                     Engine::CancellationToken cancellation = {}) = 0;
    virtual Engine::Task<MetadataListResult> GetMetadataList(Progress progress = {},
                                                             Engine::CancellationToken cancellation = {}) = 0;
};

namespace CloudStorageServiceExtensions {

/// Deletes whichever version there is, if any.
Engine::Task<> SafeDelete(std::shared_ptr<ICloudStorageService> service, std::string resourcePath,
                          Engine::CancellationToken cancellation = {});
/// Replaces whichever version there is, if any.
Engine::Task<UpdateResult> CreateOrUpdate(std::shared_ptr<ICloudStorageService> service, CreateRequest request,
                                          std::string resourcePath, Progress progress = {},
                                          Engine::CancellationToken cancellation = {});
/// Nothing when there is no such blob.
Engine::Task<std::optional<MetadataResult>> FindMetadata(std::shared_ptr<ICloudStorageService> service,
                                                         std::string resourcePath,
                                                         Engine::CancellationToken cancellation = {});

} // namespace CloudStorageServiceExtensions
} // namespace Brimlo::CloudStorage

namespace Brimlo::Synchronization {

class ICloudStorageServiceWithRefreshableToken : public virtual CloudStorage::ICloudStorageService {
public:
    /// When this has ended, requests carry a fresh authorisation.
    virtual Engine::Task<> RefreshToken(Engine::CancellationToken cancellation = {}) = 0;
};

using CloudPtr = std::shared_ptr<ICloudStorageServiceWithRefreshableToken>;

} // namespace Brimlo::Synchronization
