#pragma once

#include "account/backend/backend_service.h"
#include "profiles/cloudstorage/proxy/front_end_proxy_service.h"
#include "profiles/cloudstorage/signed_url/cloud_storage_sas_service.h"
#include "profiles/cloudstorage/stub/cloud_storage_service_stub.h"
#include "profiles/model/profile.h"

namespace Account::Profiles {

namespace CloudStorage = Brimlo::CloudStorage;

/// A cloud-storage client whose requests are signed by whoever it is given.
class IAuthenticableCloudStorageService : public virtual CloudStorage::ICloudStorageService,
                                          public Glimmerax::IAuthenticable {};

class IAuthenticableSasProviderService : public virtual CloudStorage::SasProvider::ISasProviderService,
                                         public Glimmerax::IAuthenticable {};

/// The signed-address provider, with the signer's headers after its own client id.
class AuthenticableSasProviderService : public CloudStorage::SasProvider::SasProviderService,
                                        public IAuthenticableSasProviderService {
public:
    explicit AuthenticableSasProviderService(std::string uri, int timeout = CloudStorage::DefaultTimeout)
        : SasProviderService(std::move(uri), timeout)
    {}

    Glimmerax::IAuthenticator* Authenticator() const override { return m_authenticator; }
    void SetAuthenticator(Glimmerax::IAuthenticator* authenticator) override { m_authenticator = authenticator; }
    Engine::HttpFields GetHeaders() const override;

private:
    Glimmerax::IAuthenticator* m_authenticator = nullptr;
};

/// Cloud storage through signed addresses; its signer is its provider's.
class AuthenticableCloudStorageSasService : public CloudStorage::SasProvider::CloudStorageSasService,
                                            public IAuthenticableCloudStorageService {
public:
    AuthenticableCloudStorageSasService(std::shared_ptr<CloudStorage::SasProvider::IBlobStorageService> blobs,
                                        std::shared_ptr<IAuthenticableSasProviderService> provider)
        : CloudStorageSasService(provider, std::move(blobs)), m_provider(std::move(provider))
    {}

    Glimmerax::IAuthenticator* Authenticator() const override { return m_provider->Authenticator(); }
    void SetAuthenticator(Glimmerax::IAuthenticator* authenticator) override
    {
        m_provider->SetAuthenticator(authenticator);
    }

private:
    std::shared_ptr<IAuthenticableSasProviderService> m_provider;
};

/// Cloud storage through the front end, which takes the signer's headers alone.
class AuthenticableCloudStorageFrontEndProxyService
    : public CloudStorage::FrontEndProxy::CloudStorageFrontEndProxyServiceBase,
      public IAuthenticableCloudStorageService {
public:
    explicit AuthenticableCloudStorageFrontEndProxyService(std::string uri, int timeout = CloudStorage::DefaultTimeout)
        : CloudStorageFrontEndProxyServiceBase(std::move(uri), timeout)
    {}

    Glimmerax::IAuthenticator* Authenticator() const override { return m_authenticator; }
    void SetAuthenticator(Glimmerax::IAuthenticator* authenticator) override { m_authenticator = authenticator; }
    Engine::HttpFields GetHeaders() const override;

private:
    Glimmerax::IAuthenticator* m_authenticator = nullptr;
};

/// The in-memory cloud. It keeps its resources under the name it was made with, and only holds its signer.
class AuthenticableCloudStorageServiceStub : public CloudStorage::CloudStorageServiceStub,
                                             public IAuthenticableCloudStorageService {
public:
    using CloudStorageServiceStub::CloudStorageServiceStub;

    Glimmerax::IAuthenticator* Authenticator() const override { return m_authenticator; }
    void SetAuthenticator(Glimmerax::IAuthenticator* authenticator) override { m_authenticator = authenticator; }

private:
    Glimmerax::IAuthenticator* m_authenticator = nullptr;
};

/// One profile's cloud storage: it signs every request with the profile's own token, which the user backend issues
/// to the signed-in user for that profile. The token is empty until the first refresh, which the cloud synchroniser
/// asks for when the store refuses a request as unauthorised.
class ProfileCloudStorageService : public Brimlo::Synchronization::ICloudStorageServiceWithRefreshableToken,
                                   public Glimmerax::IAuthenticator {
public:
    /// Both services are this profile's alone: the adapter becomes the signer of the one, and the user's signer that
    /// of the other.
    ProfileCloudStorageService(Brimlo::Profiles::ProfilePtr profile,
                               std::shared_ptr<IAuthenticableCloudStorageService> service,
                               Glimmerax::IAuthenticator* userAuthenticator,
                               std::shared_ptr<Backend::IExternalAuthorizationProviderService> authProvider);
    ~ProfileCloudStorageService() override;
    ProfileCloudStorageService(const ProfileCloudStorageService&) = delete;
    ProfileCloudStorageService& operator=(const ProfileCloudStorageService&) = delete;

    /// A failure of the provider leaves the token as it was. Once the user has signed out, before the request or
    /// while its answer was on the way, no token is taken, and the call fails as unauthorised.
    Engine::Task<> RefreshToken(Engine::CancellationToken cancellation = {}) override;

    Engine::Task<CloudStorage::UpdateResult> Create(CloudStorage::CreateRequest create, std::string resourcePath,
                                                    CloudStorage::Progress progress = {},
                                                    Engine::CancellationToken cancellation = {}) override;
    Engine::Task<CloudStorage::ReadResult> Read(std::string resourcePath, CloudStorage::Progress progress = {},
                                                Engine::CancellationToken cancellation = {}) override;
    Engine::Task<CloudStorage::UpdateResult> Update(CloudStorage::UpdateRequest update, std::string resourcePath,
                                                    CloudStorage::Progress progress = {},
                                                    Engine::CancellationToken cancellation = {}) override;
    Engine::Task<> Delete(std::string resourcePath, std::optional<std::string> identifier,
                          CloudStorage::Progress progress = {}, Engine::CancellationToken cancellation = {}) override;
    Engine::Task<CloudStorage::MetadataResult> GetMetadata(std::string resourcePath,
                                                           CloudStorage::Progress progress = {},
                                                           Engine::CancellationToken cancellation = {}) override;
    Engine::Task<CloudStorage::MetadataListResult>
    GetMetadataList(CloudStorage::Progress progress = {}, Engine::CancellationToken cancellation = {}) override;

    bool CanAuthenticate() const override { return !m_token.Reveal().empty(); }
    void AuthenticateRequestHeaders(Engine::HttpFields& headers) const override;

    const Brimlo::Profiles::ProfilePtr& Profile() const { return m_profile; }
    const Engine::SecretText& Token() const { return m_token; }

private:
    bool UserSignedIn() const;

    Brimlo::Profiles::ProfilePtr m_profile;
    std::shared_ptr<IAuthenticableCloudStorageService> m_service;
    std::shared_ptr<Backend::IExternalAuthorizationProviderService> m_authProvider;
    /// The signer of the user who asks for the profile's token: it can sign nothing once that user has signed out.
    Glimmerax::IAuthenticator* m_userAuthenticator;
    Engine::SecretText m_token;
};

/// The profile tokens of the offline mode: those of its entries, and a 404 for any other profile.
class ExternalAuthorizationProviderStub : public Backend::IExternalAuthorizationProviderService,
                                          public Glimmerax::IAuthenticable {
public:
    struct Entry {
        std::string userId;
        std::string authToken;
    };

    const std::vector<Entry>& Entries() const { return entries; }
    void SetEntries(std::vector<Entry> value) { entries = std::move(value); }

    Engine::Task<Engine::SecretText> GetAuthorizationToken(std::string profileId,
                                                           Engine::CancellationToken cancellation) override;

    Glimmerax::IAuthenticator* Authenticator() const override { return m_authenticator; }
    void SetAuthenticator(Glimmerax::IAuthenticator* authenticator) override { m_authenticator = authenticator; }

    std::vector<Entry> entries;

private:
    Glimmerax::IAuthenticator* m_authenticator = nullptr;
};

} // namespace Account::Profiles
