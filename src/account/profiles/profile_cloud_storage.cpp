/*
 * Signs the cloud requests of one profile with that profile's own token. The adapter registers
 * itself as the signer of the storage service it wraps, so a call goes out through the service and
 * comes back to the adapter for its headers. The token comes from a separate provider, whose
 * requests may be signed by the user's signer, and it is replaced only by a refresh that finds the
 * user signed in both before and after the wait. An in-memory provider answers from a fixed list
 * of entries.
 */
#include "account/profiles/profile_cloud_storage.h"

#include "engine/log.h"
#include "profiles/cloudstorage/exceptions.h"

namespace Account::Profiles {

using namespace CloudStorage;
using Engine::CancellationToken;
using Engine::Task;

namespace {

// With no signer set, the headers stay as they are and the request goes out unsigned.
void AddSignature(const Glimmerax::IAuthenticator* authenticator, Engine::HttpFields& headers)
{
    if (authenticator)
        authenticator->AuthenticateRequestHeaders(headers);
}

} // namespace

Engine::HttpFields AuthenticableSasProviderService::GetHeaders() const
{
    // The base's headers have to be fetched first, as the signer adds to the collection it is
    // given.
    auto headers = SasProviderService::GetHeaders();
    AddSignature(m_authenticator, headers);
    return headers;
}

Engine::HttpFields AuthenticableCloudStorageFrontEndProxyService::GetHeaders() const
{
    Engine::HttpFields headers;
    AddSignature(m_authenticator, headers);
    return headers;
}

ProfileCloudStorageService::ProfileCloudStorageService(
    Brimlo::Profiles::ProfilePtr profile, std::shared_ptr<IAuthenticableCloudStorageService> service,
    Glimmerax::IAuthenticator* userAuthenticator,
    std::shared_ptr<Backend::IExternalAuthorizationProviderService> authProvider)
    : m_profile(std::move(profile)),
      m_service(std::move(service)),
      m_authProvider(std::move(authProvider)),
      m_userAuthenticator(userAuthenticator)
{
    // The service keeps this raw pointer, which is why the class cannot be copied and why the
    // destructor has to take the pointer back. The service must not be null.
    m_service->SetAuthenticator(this);
    // Not every provider takes a signer: one that is not IAuthenticable fails the cast and is used
    // as it is.
    if (auto* provider = dynamic_cast<Glimmerax::IAuthenticable*>(m_authProvider.get()))
        provider->SetAuthenticator(userAuthenticator);
}

ProfileCloudStorageService::~ProfileCloudStorageService()
{
    // The service may outlive this adapter in a task that is still running.
    m_service->SetAuthenticator(nullptr);
}

bool ProfileCloudStorageService::UserSignedIn() const
{
    // A missing user signer counts as signed in, so a setup without one can still refresh its
    // tokens.
    return !m_userAuthenticator || m_userAuthenticator->CanAuthenticate();
}

Task<> ProfileCloudStorageService::RefreshToken(CancellationToken cancellation)
{
    // The profile's token is issued to the signed-in user. A refused request with nobody signed in any more, or whose
    // token came after the user signed out, was made for a session that has gone: it stays refused, for a synchroniser
    // whose work ended with that session.
    if (UserSignedIn()) {
        // A failure here leaves the coroutine before the assignment, so the old token stays. If
        // the user signs out during the wait, the second check fails, the new token is dropped and
        // control falls through to the same throw as when nobody was signed in at the start.
        auto token = co_await m_authProvider->GetAuthorizationToken(m_profile->Id(), std::move(cancellation));
        if (UserSignedIn()) {
            m_token = std::move(token);
            co_return;
        }
    }
    Engine::Log::Info("A cloud request of a profile whose user has signed out stays refused");
    throw CloudStorage::CloudStorageBackendException{Glimmerax::Net::Http::HttpStatusCode::Unauthorized,
                                                     "The user of the profile has signed out"};
}

void ProfileCloudStorageService::AuthenticateRequestHeaders(Engine::HttpFields& headers) const
{
    // CanAuthenticate is not asked here: before the first refresh the header is sent with nothing
    // after "Bearer ".
    headers.emplace_back("Authorization", "Bearer " + m_token.Reveal());
}

// This and the five calls below hand back the service's own task. The signature is not added here
// but when the service asks its signer, so a request picks up whichever token is held at that
// moment.
Task<UpdateResult> ProfileCloudStorageService::Create(CreateRequest create, std::string resourcePath, Progress progress,
                                                      CancellationToken cancellation)
{
    return m_service->Create(std::move(create), std::move(resourcePath), std::move(progress), std::move(cancellation));
}

Task<ReadResult> ProfileCloudStorageService::Read(std::string resourcePath, Progress progress,
                                                  CancellationToken cancellation)
{
    return m_service->Read(std::move(resourcePath), std::move(progress), std::move(cancellation));
}

Task<UpdateResult> ProfileCloudStorageService::Update(UpdateRequest update, std::string resourcePath, Progress progress,
                                                      CancellationToken cancellation)
{
    return m_service->Update(std::move(update), std::move(resourcePath), std::move(progress), std::move(cancellation));
}

Task<> ProfileCloudStorageService::Delete(std::string resourcePath, std::optional<std::string> identifier,
                                          Progress progress, CancellationToken cancellation)
{
    return m_service->Delete(std::move(resourcePath), std::move(identifier), std::move(progress),
                             std::move(cancellation));
}

Task<MetadataResult> ProfileCloudStorageService::GetMetadata(std::string resourcePath, Progress progress,
                                                             CancellationToken cancellation)
{
    return m_service->GetMetadata(std::move(resourcePath), std::move(progress), std::move(cancellation));
}

Task<MetadataListResult> ProfileCloudStorageService::GetMetadataList(Progress progress, CancellationToken cancellation)
{
    return m_service->GetMetadataList(std::move(progress), std::move(cancellation));
}

Task<Engine::SecretText> ExternalAuthorizationProviderStub::GetAuthorizationToken(std::string profileId,
                                                                                  CancellationToken /*cancellation*/)
{
    // The first match wins: with two entries for one id, the token of the earlier one is returned.
    const auto entry = std::ranges::find(entries, profileId, &Entry::userId);
    if (entry == entries.end())
        throw Backend::BackendException{Backend::HttpStatusCode::NotFound, "UserId " + profileId + " is not known"};
    co_return Engine::SecretText{entry->authToken};
}

} // namespace Account::Profiles
