#pragma once

#include "family/login/login_access_proxy.h"
#include "family/service/family_service.h"
#include "family/session/session.h"
#include "family/settings/product_settings.h"
#include "foundation/analytics/analytics.h"
#include "foundation/dialogs/family_dialogs.h"
#include "foundation/views/spinner.h"
#include "profiles/profile_sync/sync_profile_manager.h"

#include <functional>

namespace Family {

class LoginService;

/// The family host's one lasting object: it holds every service that the composition root built, and is where the
/// host's screens and services find each other.
class BrimloFamilyManager {
public:
    BrimloFamilyManager();
    ~BrimloFamilyManager();

    BackendSettings& GetBackendSettings() const;
    bool IsInternetReachable() const { return !internetReachable || internetReachable(); }
    /// The family string table's text for the key, with `{0}`-style arguments filled in; nothing for a missing key.
    std::optional<std::string> LocalizeText(const std::string& key,
                                            const std::vector<std::string>& arguments = {}) const;

    std::shared_ptr<BrimloFamilyProductSettings> Settings;
    std::shared_ptr<Session> session;
    std::shared_ptr<Glimmerax::Analytics::IAnalytics> Analytics;
    std::shared_ptr<Brimlo::Profiles::Synchronization::ISyncProfileManager> ProfileManager;
    std::shared_ptr<IBrimloFamilyService> Service;
    std::shared_ptr<Login::LoginAccessControllerProxy> LoginAccessController;
    std::shared_ptr<LoginService> loginService;
    std::function<bool()> internetReachable;
    /// Looks up the family string table; until it is installed every key is missing.
    std::function<std::optional<std::string>(const std::string& key)> localizedText;
    Brimlo::Family::UserDialogSystem::IUserDialogManager* UserDialogManager = nullptr;
    Engine::Handle<Glimmerax::Views::Spinners::SpinnerView> Spinner;
};

} // namespace Family
