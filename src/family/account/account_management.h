#pragma once

#include "engine/tasks/cancellation.h"
#include "engine/ui/controls.h"
#include "family/family.h"

namespace Family {

class BrimloFamilyManager;

/// Opens the page where a parent deletes the family's account, and ends the game: what it knows of the account may
/// be gone once the page is done. Without a page to open, the parent is told that it did not work, and plays on.
Engine::Task<> OpenAccountDeletion(BrimloFamilyManager& manager);

/// The strip at the foot of the family's profile screen: log out of the account, named by its e-mail address, and
/// delete it. A stub account, a family without profiles and the quick profile menu see neither button. After a logout
/// the device gets a new anonymous account and the login menu.
class BrimloAccountManagementViewController : public Engine::Component {
public:
    static constexpr const char* Screen = "Screens/Family/AccountManagement";
    static constexpr Engine::ScreenPart<Engine::Button> LogoutPart{"logoutButton"};
    static constexpr Engine::ScreenPart<Engine::Button> DeleteAccountPart{"deleteAccountButton"};
    static Engine::ScreenContract Contract() { return {Screen, {LogoutPart, DeleteAccountPart}}; }

    BrimloAccountManagementViewController(BrimloFamilyManager& manager, const Engine::Control& screen,
                                          bool isQuickProfileSelectMenu);
    ~BrimloAccountManagementViewController() override;

    /// With the number of the family's profiles.
    void Initialize(int numberOfRegisteredProfiles);
    /// Asks whether the account still stands; only a refusal of its token (401) signs the family out.
    void OnBrowserClosed();

private:
    Engine::Task<> RequestEmail(int numberOfRegisteredProfiles);
    void InitializeButtons(const std::string& email, int numberOfRegisteredProfiles, bool logoutEnabled,
                           bool deleteAccountEnabled);
    void RelabelButtons();
    /// The e-mail address by which the logout names the account, or its user name when it has none.
    std::string AccountName() const;
    Engine::Task<> Logout();
    Engine::Task<> AfterLogout();
    Engine::Task<> CheckAccount();
    void OnDeleteAccountClick();
    std::string Text(const char* key, const std::vector<std::string>& arguments = {}) const;

    BrimloFamilyManager& m_manager;
    Engine::Button m_logoutButton;
    Engine::Button m_deleteAccountButton;
    bool m_isQuickProfileSelectMenu;
    std::string m_email;
    bool m_showsLogout = false;
    bool m_showsDeleteAccount = false;
    Engine::Subscription m_localeChanged;
    Engine::CancellationTokenSource m_destroyed;
    std::vector<Engine::Subscription> m_clicks;
    std::optional<Engine::Task<>> m_running;
    std::optional<Engine::Task<>> m_emailRequest;
};

} // namespace Family
