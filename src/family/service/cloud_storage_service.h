#pragma once

#include "family/login/login_access_controller.h"
#include "family/session/session.h"
#include "profiles/cloudstorage/cloud_storage_service.h"
#include "profiles/cloudstorage/signed_url/cloud_storage_sas_service.h"

namespace Family {

namespace Synchronization {

/// The signed-URL service, asked in the name of the signed-in family account: each request carries the session's
/// token as it stands when the request is made.
class SasProviderService : public Brimlo::CloudStorage::SasProvider::SasProviderService {
public:
    SasProviderService(std::shared_ptr<IAuthorizationTokenProvider> provider, std::string uri, int timeout)
        : Brimlo::CloudStorage::SasProvider::SasProviderService(std::move(uri), timeout),
          m_provider(std::move(provider))
    {}

    /// The client id, then "bearer " and the current access token; nothing more without a token.
    Engine::HttpFields GetHeaders() const override;

private:
    std::shared_ptr<IAuthorizationTokenProvider> m_provider;
};

} // namespace Synchronization

/// The family profiles' cloud storage: signed URLs asked with the session's token, which the synchronisers renew
/// through the login access controller when the storage answers 401.
class CloudStorageService : public Brimlo::CloudStorage::SasProvider::CloudStorageSasService,
                            public Brimlo::Synchronization::ICloudStorageServiceWithRefreshableToken {
public:
    static constexpr int TimeLimit = 20;

    CloudStorageService(std::shared_ptr<Login::ILoginAccessController> loginAccessController,
                        std::shared_ptr<IAuthorizationTokenProvider> provider, std::string url);

    /// Refreshes the session; the next request reads the new token. A session that has signed out is not refreshed,
    /// and the request stays refused as unauthorised.
    Engine::Task<> RefreshToken(Engine::CancellationToken cancellation = {}) override;

private:
    std::shared_ptr<Login::ILoginAccessController> m_loginAccessController;
};

/// What the family host's synchronisers are set up with unless they ask otherwise.
namespace BrimloFamilySynchronizerDefaults {
/// The family's own scenes, in which the app's coming back is not to start a synchronisation.
const std::vector<std::string>& OnApplicationResumedBlacklist();
/// Tells the family that this version cannot read its saves any more, and quits, whatever the answer.
Engine::Task<> DisplayOutdatedClientDialog();
/// Tells the family that its saves could not be brought up to date, and quits, whatever the answer.
Engine::Task<> DisplayMandatorySynchronizationFailedPopup();
} // namespace BrimloFamilySynchronizerDefaults

} // namespace Family
