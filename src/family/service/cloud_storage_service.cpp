#include "family/service/cloud_storage_service.h"

#include "engine/application.h"
#include "engine/errors.h"
#include "family/app/family_manager.h"
#include "family/app/family_scenes.h"
#include "family/login/login_menu.h"

namespace Family {

Engine::HttpFields Synchronization::SasProviderService::GetHeaders() const
{
    auto headers = Brimlo::CloudStorage::SasProvider::SasProviderService::GetHeaders();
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
    return [](std::shared_ptr<Login::ILoginAccessController> controller,
              Engine::CancellationToken cancellation) -> Engine::Task<> {
        co_await controller->RefreshSession(std::move(cancellation));
    }(m_loginAccessController, std::move(cancellation));
}

namespace BrimloFamilySynchronizerDefaults {

namespace {

Engine::Task<> AlertAndQuit(const char* messageKey)
{
    auto* manager = BrimloFamilyManager::Instance;
    if (!manager || !manager->UserDialogManager)
        throw Engine::InvalidOperationException{"The family host has no dialogs"};
    co_await Brimlo::Family::UserDialogSystem::UserChoiceDialogExtension::RequestAlert(
        *manager->UserDialogManager, manager->LocalizeText(messageKey).value_or(messageKey),
        manager->LocalizeText("ok").value_or("ok"));
    Engine::Application::Quit();
}

} // namespace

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
