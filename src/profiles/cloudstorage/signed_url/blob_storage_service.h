#pragma once

#include "profiles/cloudstorage/service.h"

namespace Brimlo::CloudStorage {

namespace Constants::Header {

/// Goes before the key of each metadata entry.
inline constexpr std::string_view Metadata = "x-ms-meta-";
inline constexpr const char* BlobType = "x-ms-blob-type";
inline constexpr const char* IfMatch = "if-match";
inline constexpr const char* IfNoneMatch = "if-none-match";
inline constexpr const char* ContentLength = "content-length";
inline constexpr const char* LastModified = "last-modified";
inline constexpr const char* ContentMD5 = "content-md5";
inline constexpr const char* ETag = "etag";
inline constexpr const char* CreatedOn = "createdon";
inline constexpr const char* ContentType = "content-type";

} // namespace Constants::Header

namespace SasProvider {

/// Reads and writes one blob at its signed address, which is the only credential.
class IBlobStorageService {
public:
    virtual ~IBlobStorageService() = default;
    virtual Engine::Task<UpdateResult> Create(CreateRequest create, std::string uri, Progress,
                                              Engine::CancellationToken) = 0;
    virtual Engine::Task<ReadResult> Read(std::string uri, Progress, Engine::CancellationToken) = 0;
    virtual Engine::Task<UpdateResult> Update(UpdateRequest update, std::string uri, Progress,
                                              Engine::CancellationToken) = 0;
    virtual Engine::Task<> Delete(std::string uri, std::optional<std::string> identifier, Progress,
                                  Engine::CancellationToken) = 0;
    virtual Engine::Task<MetadataResult> GetMetadata(std::string uri, Progress, Engine::CancellationToken) = 0;
};

/// Speaks the Azure Blob Storage REST interface. A blob's identifier is its ETag.
class BlobStorageService : public IBlobStorageService, public Engine::TaskScope {
public:
    explicit BlobStorageService(int timeout = DefaultTimeout) : m_timeout(timeout) {}

    /// Writes only where there is no blob yet. When there is one, which a caller that took the path for empty has
    /// not read, the store refuses with 409, a conflict.
    Engine::Task<UpdateResult> Create(CreateRequest create, std::string uri, Progress,
                                      Engine::CancellationToken) override;
    Engine::Task<ReadResult> Read(std::string uri, Progress, Engine::CancellationToken) override;
    Engine::Task<UpdateResult> Update(UpdateRequest update, std::string uri, Progress,
                                      Engine::CancellationToken) override;
    Engine::Task<> Delete(std::string uri, std::optional<std::string> identifier, Progress,
                          Engine::CancellationToken) override;
    Engine::Task<MetadataResult> GetMetadata(std::string uri, Progress, Engine::CancellationToken) override;

private:
    Engine::HttpRequest BuildRequest(std::string method, std::string uri) const;
    /// A header that names the version which the write may replace, or none, and its value.
    using Precondition = std::pair<const char*, std::string>;

    Engine::Task<UpdateResult> Put(Precondition precondition, UpdateRequest put, std::string uri, Progress,
                                   Engine::CancellationToken);

    int m_timeout;
};

} // namespace SasProvider
} // namespace Brimlo::CloudStorage
