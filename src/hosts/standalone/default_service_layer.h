/*
 * Tells the game what it may offer without a host: the options menu and the quit button are on,
 * while the rate-app dialog, the apps hub and external profiles are off.
 */
#pragma once

#include "game/host/app_context_service_layer.h"
#include "hosts/hosts.h"

namespace Hosts {

/// The game on its own, with no host behind it.
class DefaultServiceLayer : public Glimmerax::Algebra::IAppContextServiceLayer {
public:
    void GoToParentArea() override;
    Engine::Task<> RequestRateApp() override;
    bool CanShowRateAppDialog() const override { return false; }
    bool CanShowParentArea() const override { return true; }
    bool CanShowProfileSessionMenu() const override { return false; }
    bool UsesExternalProfile() const override { return false; }
    bool CanShowAppsHub() const override { return false; }
    bool CanShowOptionsMenu() const override { return true; }
    bool CanShowQuitButton() const override { return true; }
    // Calls the action once, before returning, and does not keep it; the subscription is empty.
    Engine::Subscription SetupLanguage(LanguageHandler action) override;
    bool HasOwnParentArea() const override { return false; }
};

} // namespace Hosts
