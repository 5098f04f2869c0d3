#pragma once

#include "game/host/app_context_service_layer.h"
#include "hosts/hosts.h"
#include "profiles/session/profile_session_manager.h"

namespace Hosts {

/// The game under the account host: the host's profiles play it, its menu leaves the session, and the host keeps
/// the language.
class GlimmeraxAccountServiceLayer : public Glimmerax::Algebra::IAppContextServiceLayer, public Engine::IDisposable {
public:
    explicit GlimmeraxAccountServiceLayer(Brimlo::Profiles::Session::IProfileSessionManager& profileSessionManager)
        : m_profileSessionManager(profileSessionManager)
    {}

    /// Quits the playing profile's session, whose quit command leaves the game; nothing happens when none plays.
    void GoToParentArea() override;
    /// Throws `NotImplementedException`: the account host has no rate-app dialog.
    Engine::Task<> RequestRateApp() override;
    bool CanShowRateAppDialog() const override { return false; }
    bool CanShowParentArea() const override { return false; }
    bool CanShowProfileSessionMenu() const override { return true; }
    bool UsesExternalProfile() const override { return true; }
    bool CanShowAppsHub() const override { return false; }
    bool CanShowOptionsMenu() const override { return true; }
    bool CanShowQuitButton() const override { return false; }
    /// The game's own choice of language stands: the host has no preference to give it.
    Engine::Subscription SetupLanguage(LanguageHandler action) override;
    void Dispose() override {}

private:
    Brimlo::Profiles::Session::IProfileSessionManager& m_profileSessionManager;
};

} // namespace Hosts
