/*
 * Ties cloud storage to the family's sign-in. Requests to the SAS provider carry the current
 * access token, and RefreshToken renews the session through the login controller, or reports
 * Unauthorized when that session is gone. The synchroniser defaults below name the scenes on the
 * resume blacklist and show the two alerts that end the application.
 */
#include "family/service/cloud_storage_service.h"

#include "engine/application.h"
#include "engine/errors.h"
#include "engine/log.h"
#include "engine/tasks/waiting.h"
#include "family/app/family_manager.h"
#include "family/app/family_scenes.h"
#include "family/login/login_menu.h"
#include "profiles/cloudstorage/exceptions.h"

namespace Family {

Engine::HttpFields Synchronization::SasProviderService::GetHeaders() const
{
    auto headers = Brimlo::CloudStorage::SasProvider::SasProviderService::GetHeaders();
    // The token is read afresh for each set of headers, so a changed token is picked up by the
    // next call. Without one, the base headers go out alone.
    const auto& token = m_provider->GetAuthorizationToken();
    // Lower case, as the maker's storage service has always been sent it.
    if (token && !token->access_token.empty())
        headers.emplace_back("Authorization", "bearer " + token->access_token);
    return headers;
}

CloudStorageService::CloudStorageService(std::shared_ptr<Login::ILoginAccessController> loginAccessController,
                                         std::shared_ptr<IAuthorizationTokenProvider> provider, std::string url)
    : CloudStorageSasService(
          std::make_shared<Synchronization::SasProviderService>(std::move(provider), std::move(url), TimeLimit),
          std::make_shared<Brimlo::CloudStorage::SasProvider::BlobStorageService>(TimeLimit)),
      m_loginAccessController(std::move(loginAccessController))
{}

Engine::Task<> CloudStorageService::RefreshToken(Engine::CancellationToken cancellation)
{
    // The controller and the cancellation token are passed as parameters, not captured: a
    // coroutine copies its parameters into its frame, whereas captures would die with this
    // temporary lambda at the end of the statement. The shared pointer also keeps the controller
    // alive until the task ends.
    return [](std::shared_ptr<Login::ILoginAccessController> controller,
              Engine::CancellationToken cancellation) -> Engine::Task<> {
        // The storage is asked only in a session's name. A refused request with no token left to renew, or whose
        // renewal came after a sign-out, was made for a session that has gone: it stays refused, for a synchroniser
        // whose work ended with that session.
        if (controller->CurrentToken()) {
            // Settle hands back the outcome instead of throwing, so that a session that ended
            // during the renewal can be told from other failures.
            const auto refreshed = co_await Engine::Settle(controller->RefreshSession(std::move(cancellation)));
            if (!Engine::ErrorAs<Login::SessionEndedException>(refreshed.error)) {
                // Any other failure, such as a cancelled or failed renewal, reaches the caller
                // unchanged; success ends here, before the refusal below.
                refreshed.RethrowIfFailed();
                co_return;
            }
        }
        Engine::Log::Info("A storage request of a session that has signed out stays refused");
        throw Brimlo::CloudStorage::CloudStorageBackendException{Glimmerax::Net::Http::HttpStatusCode::Unauthorized,
                                                                 "The session of the request has signed out"};
    }(m_loginAccessController, std::move(cancellation));
}

namespace BrimloFamilySynchronizerDefaults {

namespace {

// The key must outlive the wait for the answer, as the coroutine keeps just the pointer; the
// callers pass string literals.
Engine::Task<> AlertAndQuit(const char* messageKey)
{
    auto* manager = BrimloFamilyManager::Instance;
    if (!manager || !manager->UserDialogManager)
        throw Engine::InvalidOperationException{"The family host has no dialogs"};
    // A text that is missing from the string table falls back to its key, so the alert still
    // appears.
    co_await Brimlo::Family::UserDialogSystem::UserChoiceDialogExtension::RequestAlert(
        *manager->UserDialogManager, manager->LocalizeText(messageKey).value_or(messageKey),
        manager->LocalizeText("ok").value_or("ok"));
    // Reached once the alert's task has finished; if the alert throws, the application does not
    // quit here.
    Engine::Application::Quit();
}

} // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string>& OnApplicationResumedBlacklist()
{
    static const std::vector<std::string> scenes{SceneNames::Intro, SceneNames::GameMenu, SceneNames::QuickGameMenu,
                                                 "BrimloFamilyLaunchpad", LoginMenu::SceneName};
    return scenes;
}

Engine::Task<> DisplayOutdatedClientDialog()
{
    return AlertAndQuit("cloudstorage_outdated_client_popup_message");
}

Engine::Task<> DisplayMandatorySynchronizationFailedPopup()
{
    return AlertAndQuit("cloudstorage_mandatory_synchronization_failed");
}

} // namespace BrimloFamilySynchronizerDefaults

} // namespace Family
