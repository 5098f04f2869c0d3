#pragma once

#include "game/host/app_context_service_layer.h"
#include "hosts/hosts.h"

namespace Hosts {

/// The game under the family host: the family's profiles play it, and the host keeps their language.
class BrimloFamilyServiceLayer : public Glimmerax::Algebra::IAppContextServiceLayer {
public:
    /// The family's profile menu, as the settings button opens it.
    void GoToParentArea() override;
    /// The family's rate-app question, whatever the player answers; throws `InvalidOperationException` before the
    /// family host has started.
    Engine::Task<> RequestRateApp() override;
    bool CanShowRateAppDialog() const override { return true; }
    bool CanShowParentArea() const override { return true; }
    bool CanShowProfileSessionMenu() const override { return false; }
    bool UsesExternalProfile() const override { return true; }
    bool CanShowAppsHub() const override { return true; }
    /// The family's settings page chooses the language, and the family's app is left as the device leaves others.
    bool CanShowOptionsMenu() const override { return false; }
    bool CanShowQuitButton() const override { return false; }
    /// The family's choice of language on its settings page, or the device's while the family has made none.
    Engine::Subscription SetupLanguage(LanguageHandler action) override;
    /// The planet that leads to the launchpad, and the settings button.
    void AddTitlePageButtons(Engine::Scene& titlePage) override;

    /// The game's name of the language of a family locale, or nothing when the game lacks it.
    static std::optional<std::string> GameLanguageOf(const std::string& locale);
};

} // namespace Hosts
