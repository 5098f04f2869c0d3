/*
 * Declares a storage service that talks to one front end, and a variant that authorises itself
 * with a bearer token. The base turns the storage calls into requests, and the headers come from
 * the subclass through `GetHeaders`. The storage interface is a virtual base, so a class that also
 * derives from the interface with a refreshable token still holds just one of it.
 */
#pragma once

#include "profiles/cloudstorage/service.h"

namespace Brimlo::CloudStorage::FrontEndProxy {

/// Cloud storage through one service that keeps the blobs itself. They travel as Base64 inside JSON, and a blob's
/// identifier is the hash of its content. A subclass supplies the headers.
class CloudStorageFrontEndProxyServiceBase : public Service, public virtual ICloudStorageService {
public:
    explicit CloudStorageFrontEndProxyServiceBase(std::string uri, int timeout = DefaultTimeout)
        : Service(std::move(uri), timeout)
    {}

    std::string StorageVersion() const override { return "v1/storage"; }

    // Sent as an update that names the new content's own hash as the version to replace.
    Engine::Task<UpdateResult> Create(CreateRequest create, std::string resourcePath, Progress progress = {},
                                      Engine::CancellationToken cancellation = {}) override;
    Engine::Task<ReadResult> Read(std::string resourcePath, Progress progress = {},
                                  Engine::CancellationToken cancellation = {}) override;
    // Pass the identifier that an earlier result carried. Metadata keys with upper-case letters
    // throw `InvalidOperationException`.
    Engine::Task<UpdateResult> Update(UpdateRequest update, std::string resourcePath, Progress progress = {},
                                      Engine::CancellationToken cancellation = {}) override;
    // Reports no progress. Without an identifier the request carries null in its place.
    Engine::Task<> Delete(std::string resourcePath, std::optional<std::string> identifier, Progress progress = {},
                          Engine::CancellationToken cancellation = {}) override;
    Engine::Task<MetadataResult> GetMetadata(std::string resourcePath, Progress progress = {},
                                             Engine::CancellationToken cancellation = {}) override;
    Engine::Task<MetadataListResult> GetMetadataList(Progress progress = {},
                                                     Engine::CancellationToken cancellation = {}) override;

private:
    // Sets the JSON content type on top of what `BuildRequest` has put into the headers.
    Engine::HttpRequest BuildJsonRequest(const std::string& endpoint, std::string method,
                                         const Engine::Json& body) const;
};

// The token is fixed at construction, so a new one needs a new service. The timeout is the default
// of the base.
class CloudStorageFrontEndProxyWithAuthTokenService : public CloudStorageFrontEndProxyServiceBase {
public:
    CloudStorageFrontEndProxyWithAuthTokenService(std::string token, std::string uri)
        : CloudStorageFrontEndProxyServiceBase(std::move(uri)), m_token(std::move(token))
    {}

    const Engine::SecretText& Token() const { return m_token; }
    // Here the token leaves its wrapper as plain text, so keep the returned fields out of logs and
    // messages.
    Engine::HttpFields GetHeaders() const override { return {{"authorization", "bearer " + m_token.Reveal()}}; }

private:
    Engine::SecretText m_token;
};

} // namespace Brimlo::CloudStorage::FrontEndProxy
