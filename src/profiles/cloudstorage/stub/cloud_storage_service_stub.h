#pragma once

#include "profiles/cloudstorage/cloud_storage_service.h"
#include "profiles/cloudstorage/stub/cloud_storage_stub.h"

namespace Brimlo::CloudStorage {

namespace Stubs {

/// The network that a stub service pretends to have. It can be changed at any time.
struct NetworkStub {
    /// Seconds of game time before each answer. A failure comes at once.
    float delay = 0.5f;
    bool networkError = false;
    /// Anything but success is the answer to every request.
    Http::HttpStatusCode httpStatusCode = Http::HttpStatusCode::OK;
    /// The network heals after one failure.
    bool singleError = false;
};

using INetworkStub = NetworkStub;

} // namespace Stubs

/// Cloud storage without a server, with the answers, refusals and limits of a real one.
class CloudStorageServiceStub : public virtual ICloudStorageService, public Engine::TaskScope {
public:
    CloudStorageServiceStub(std::string authToken, std::shared_ptr<Stubs::NetworkStub> networkStub,
                            std::shared_ptr<ICloudStorageStub> storageStub)
        : authToken(std::move(authToken)), m_network(std::move(networkStub)), m_storage(std::move(storageStub))
    {}

    Stubs::NetworkStub& NetworkStub() const { return *m_network; }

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

    /// The name of the user for whom it acts. No secret: refusals quote it.
    std::string authToken;
    /// What the pretended server's clock is ahead of the device's.
    std::chrono::seconds nowDateTimeOffset{};

private:
    enum class Write { First, Later };

    Engine::Task<> EmulateNetwork(Engine::CancellationToken cancellation);
    Engine::Task<> EmulateTransfer(double duration, Progress progress, Engine::CancellationToken cancellation);
    void SetWrittenKeys(ICloudStorageStub::Resource& resource, Write write) const;

    std::shared_ptr<Stubs::NetworkStub> m_network;
    std::shared_ptr<ICloudStorageStub> m_storage;
};

class CloudStorageServiceStubWithRefresh : public CloudStorageServiceStub,
                                           public Synchronization::ICloudStorageServiceWithRefreshableToken {
public:
    using CloudStorageServiceStub::CloudStorageServiceStub;

    /// Goes back to the token that it was made with.
    Engine::Task<> RefreshToken(Engine::CancellationToken cancellation = {}) override;

private:
    std::string m_authTokenOriginal = authToken;
};

} // namespace Brimlo::CloudStorage
