#include "hosts/family/family_service_layer.h"

#include "engine/errors.h"
#include "family/app/family_manager.h"
#include "family/screens/settings_action_manager.h"
#include "family/support/rate_app.h"
#include "game/texts/language.h"
#include "hosts/family/family_title_buttons.h"

namespace Hosts {

using namespace Engine;

void BrimloFamilyServiceLayer::GoToParentArea()
{
    auto* manager = Family::BrimloFamilyManager::Instance;
    if (!manager)
        throw InvalidOperationException{"The family host has not started"};
    // The family's profile menu asks for the parents gate itself.
    manager->GoToProfileMenu();
}

void BrimloFamilyServiceLayer::AddTitlePageButtons(Scene& titlePage)
{
    BrimloFamilyAppsHubButton::Create(titlePage);
    BrimloFamilySettingsButton::Create(titlePage);
}

Task<> BrimloFamilyServiceLayer::RequestRateApp()
{
    auto* manager = Family::BrimloFamilyManager::Instance;
    if (!manager || !manager->UserDialogManager)
        throw InvalidOperationException{"The family host has not started"};
    co_await Family::RateApp::RateAppeDialogExtension::RequestRateApp(*manager->UserDialogManager);
}

std::optional<std::string> BrimloFamilyServiceLayer::GameLanguageOf(const std::string& locale)
{
    const auto languages = Glimmerax::Algebra::SupportedLanguages();
    // The table's code is a culture ("pt-BR") or a language ("de"): the game's culture of the same code, else of the
    // same language.
    const auto language = locale.substr(0, locale.find('-'));
    const Glimmerax::Algebra::LanguageInfo* match = nullptr;
    for (const auto& info : languages) {
        if (info.culture == locale)
            return std::string{info.name};
        if (!match && std::string_view{info.culture}.substr(0, info.culture.find('-')) == language)
            match = &info;
    }
    return match ? std::optional<std::string>{std::string{match->name}} : std::nullopt;
}

Subscription BrimloFamilyServiceLayer::SetupLanguage(LanguageHandler action)
{
    // The game asks before the family host has started: it follows the family's language from then on.
    auto follow = std::make_shared<Subscription>();
    const auto followLanguage = [action, follow](Family::BrimloFamilyManager& manager) {
        *follow = manager.SettingsActionManager().LocaleStateObservable().Subscribe(
            [action](const Family::SettingsActionManager::LocaleState& state) {
                action(state.usingDefault ? std::nullopt : GameLanguageOf(state.locale));
            });
    };
    auto* manager = Family::BrimloFamilyManager::Instance;
    if (manager && manager->Initialized())
        followLanguage(*manager);
    else
        action(std::nullopt);
    auto started =
        std::make_shared<Subscription>(Family::BrimloFamilyManager::OnAnyInitialized().Subscribe(followLanguage));
    return Subscription{[follow, started] {
        follow->Dispose();
        started->Dispose();
    }};
}

} // namespace Hosts
