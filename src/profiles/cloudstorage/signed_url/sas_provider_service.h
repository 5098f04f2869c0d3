#pragma once

#include "engine/random.h"
#include "profiles/cloudstorage/service.h"

namespace Brimlo::CloudStorage::SasProvider {

/// Hands out addresses with a shared access signature, each good for one kind of access to one blob.
class ISasProviderService {
public:
    using Access = Engine::Task<SasResult>;

    virtual ~ISasProviderService() = default;
    virtual Access RequestReadAccess(std::string resourcePath, Progress, Engine::CancellationToken) = 0;
    virtual Access RequestCreateAccess(std::string resourcePath, Progress, Engine::CancellationToken) = 0;
    virtual Access RequestWriteAccess(std::string resourcePath, Progress, Engine::CancellationToken) = 0;
    virtual Access RequestDeleteAccess(std::string resourcePath, Progress, Engine::CancellationToken) = 0;
    virtual Engine::Task<MetadataListResult> ListAll(Progress, Engine::CancellationToken) = 0;
};

/// A host derives from this to add its authorisation to the headers.
class SasProviderService : public Service, public virtual ISasProviderService {
public:
    using Service::Service;

    std::string StorageVersion() const override { return "v2/storage"; }
    Engine::HttpFields GetHeaders() const override { return {{"X-ClientId", m_clientId}}; }

    Access RequestReadAccess(std::string resourcePath, Progress, Engine::CancellationToken) override;
    Access RequestCreateAccess(std::string resourcePath, Progress, Engine::CancellationToken) override;
    Access RequestWriteAccess(std::string resourcePath, Progress, Engine::CancellationToken) override;
    Access RequestDeleteAccess(std::string resourcePath, Progress, Engine::CancellationToken) override;
    Engine::Task<MetadataListResult> ListAll(Progress, Engine::CancellationToken) override;

private:
    Access RequestAccess(std::string method, std::string resourcePath, Progress, Engine::CancellationToken);

    std::string m_clientId = Engine::Random::NewGuid();
};

class SasProviderWithAuthTokenService : public SasProviderService {
public:
    SasProviderWithAuthTokenService(std::string token, std::string uri, int timeout = DefaultTimeout)
        : SasProviderService(std::move(uri), timeout), m_token(std::move(token))
    {}

    Engine::HttpFields GetHeaders() const override;

private:
    Engine::SecretText m_token;
};

} // namespace Brimlo::CloudStorage::SasProvider
