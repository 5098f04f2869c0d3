/*
 * Runs the account buttons of the profile screen and what follows from them. Initialize decides
 * whether the buttons can show, asking the service for the e-mail address first, and
 * RelabelButtons applies that decision again whenever the language changes. A logout goes through
 * the shared dialog flow, then AfterLogout makes a new anonymous account and opens the login menu,
 * with the intro scene as the way out when that fails. Clicks on either button share one task
 * slot, m_running, while the token of m_destroyed tells waiting work that the controller is going
 * away.
 */
#include "family/account/account_management.h"

#include "engine/application.h"
#include "engine/device.h"
#include "engine/log.h"
#include "engine/tasks/waiting.h"
#include "family/account/logout_operations.h"
#include "family/app/family_manager.h"
#include "family/app/family_scenes.h"
#include "family/app/scene_transitioner.h"
#include "family/login/login_menu.h"
#include "family/login/login_service.h"
#include "family/screens/family_texts.h"
#include "family/screens/settings_action_manager.h"
#include "family/service/web_failures.h"
#include "foundation/scenes/scene_context_loader.h"

namespace Family {

using namespace Engine;
using Brimlo::Family::UserDialogSystem::UserChoiceDialogExtension::RequestChoice;
namespace Extensions = Runtime::LoginAccessControllerExtensions;

namespace {

constexpr int Unauthorized = 401;
// One retry after the first failure; Logout also allows the forced logout, so that is offered once
// the retry has failed too.
constexpr int AllowedLogoutRetries = 1;

void GoToIntro()
{
    // The task captures nothing of the controller, so the scene change does not depend on the
    // screen that asked for it.
    SceneTransitioner::Start(
        [](CancellationToken) -> Task<> {
            co_await Application::Services().Resolve<Glimmerax::SceneContexts::ISceneContextLoader>().LoadSceneAsync(
                SceneNames::Intro, LoadSceneMode::Single, Glimmerax::SceneContexts::SceneContextRelationship::None);
        },
        0, true);
}

} // namespace

Task<> OpenAccountDeletion(BrimloFamilyManager& manager)
{
    const auto& page = manager.GetBackendSettings().deleteAccountEndpoint;
    // A catch block cannot contain co_await, so this flag carries the outcome out of it and the
    // error dialog is awaited further down. It also makes a missing page and a failed opening end
    // the same way.
    bool opened = false;
    if (page.empty()) {
        Log::Error("There is no page for deleting the account");
    } else {
        try {
            Device().OpenUrl(page);
            opened = true;
        } catch (const std::exception& error) {
            Log::Exception(error);
        }
    }
    if (!opened) {
        co_await Settle(Texts::ShowGenericError());
        co_return;
    }
    // Reached only when the page was opened; both failures have returned by now.
    Application::Quit();
}

BrimloAccountManagementViewController::BrimloAccountManagementViewController(BrimloFamilyManager& manager,
                                                                             const Control& screen,
                                                                             bool isQuickProfileSelectMenu)
    : m_manager(manager),
      m_logoutButton(screen.Find(LogoutPart)),
      m_deleteAccountButton(screen.Find(DeleteAccountPart)),
      m_isQuickProfileSelectMenu(isQuickProfileSelectMenu)
{
    // Both buttons stay hidden until InitializeButtons has decided, so nothing can be clicked
    // while the e-mail address is still being fetched.
    m_logoutButton.SetVisible(false);
    m_deleteAccountButton.SetVisible(false);
    // A click is ignored while the task in m_running is unfinished. The delete button checks the
    // same slot, so a deletion cannot be started in the middle of a logout, nor the other way
    // round.
    m_clicks.push_back(m_logoutButton.OnClick([this] {
        if (!m_running || m_running->IsDone())
            m_running = Logout();
    }));
    m_clicks.push_back(m_deleteAccountButton.OnClick([this] { OnDeleteAccountClick(); }));
    m_localeChanged = m_manager.SettingsActionManager().LocaleStateObservable().Subscribe(
        [this](const SettingsActionManager::LocaleState&) { RelabelButtons(); });
}

BrimloAccountManagementViewController::~BrimloAccountManagementViewController()
{
    // The subscription goes first, so that no change of language relabels buttons during the
    // teardown. The token is cancelled before the tasks are ended.
    m_localeChanged.Dispose();
    m_destroyed.Cancel();
    EndTasks();
}

std::string BrimloAccountManagementViewController::Text(const char* key,
                                                        const std::vector<std::string>& arguments) const
{
    // A key without a translation is shown as the key itself.
    return m_manager.LocalizeText(key, arguments).value_or(key);
}

void BrimloAccountManagementViewController::Initialize(int numberOfRegisteredProfiles)
{
    // Neither case can show a button, so the service is not asked for an address at all.
    if (m_manager.session->Data.IsStubUser() || numberOfRegisteredProfiles <= 0) {
        InitializeButtons("", numberOfRegisteredProfiles, false, false);
        return;
    }
    m_emailRequest = RequestEmail(numberOfRegisteredProfiles);
}

namespace {

/// The account's e-mail address; a request that cannot even be made fails the task too.
Task<std::string> EmailOf(IBrimloFamilyService& service)
{
    co_return co_await service.GetEmail();
}

} // namespace

Task<> BrimloAccountManagementViewController::RequestEmail(int numberOfRegisteredProfiles)
{
    const auto email = co_await Settle(EmailOf(*m_manager.Service));
    // After a failed request the buttons simply stay hidden, as the constructor left them.
    if (email.error) {
        Log::Exception(email.error);
        co_return;
    }
    m_email = *email.value;
    // Each button needs its own setting to be on and the screen not to be the quick profile menu;
    // InitializeButtons adds the condition on the number of profiles.
    InitializeButtons(m_email, numberOfRegisteredProfiles,
                      m_manager.Settings->logoutEnabled && !m_isQuickProfileSelectMenu,
                      m_manager.Settings->deleteAccountEnabled && !m_isQuickProfileSelectMenu);
}

void BrimloAccountManagementViewController::InitializeButtons(const std::string& email, int numberOfRegisteredProfiles,
                                                              bool logoutEnabled, bool deleteAccountEnabled)
{
    m_showsLogout = numberOfRegisteredProfiles > 0 && logoutEnabled;
    m_showsDeleteAccount = numberOfRegisteredProfiles > 0 && deleteAccountEnabled;
    m_email = email;
    // The address and both flags have to be set before this call, because RelabelButtons reads
    // them from the members. It can then run again later without arguments.
    RelabelButtons();
}

void BrimloAccountManagementViewController::RelabelButtons()
{
    // A button shows only with its label, in the language of the moment. An account without an e-mail address, as
    // one made with a user name alone, logs out under the plain label rather than beside an empty name.
    if (m_showsLogout)
        m_logoutButton.SetCaption(m_email.empty() ? Text("logout") : Text("account_logout", {m_email}));
    if (m_showsDeleteAccount)
        m_deleteAccountButton.SetCaption(Text("account_delete", {m_email}));
    m_logoutButton.SetVisible(m_showsLogout);
    m_deleteAccountButton.SetVisible(m_showsDeleteAccount);
}

std::string BrimloAccountManagementViewController::AccountName() const
{
    if (!m_email.empty())
        return m_email;
    // The user data and the user inside it may each be absent; the name is then empty.
    const auto& data = m_manager.session->Data.userData;
    return data && data->user ? data->user->username : std::string{};
}

Task<> BrimloAccountManagementViewController::Logout()
{
    // The lookup holds the manager and not this controller, so the copies of it that the dialog
    // flow keeps do not depend on the controller's life.
    const Extensions::LogoutTexts texts{
        [manager = &m_manager](const std::string& key, const std::vector<std::string>& arguments) {
            return manager->LocalizeText(key, arguments).value_or(key);
        }};
    const auto outcome = co_await Settle(Extensions::LogoutWithUserDialog(
        *m_manager.LoginAccessController, *m_manager.UserDialogManager, AccountName(), AllowedLogoutRetries, true,
        texts, m_manager.Spinner.Get(), m_destroyed.Token()));
    // A user who declines at any of the flow's questions ends here without an error, and
    // AfterLogout does not run.
    if (outcome.Canceled()) {
        Log::Info(MessageOf(outcome.error));
        co_return;
    }
    // Any other failure stays in the task, so a new account is made only after a logout that
    // returned normally.
    outcome.RethrowIfFailed();
    co_await AfterLogout();
}

Task<> BrimloAccountManagementViewController::AfterLogout()
{
    Log::Info("AfterLogout");
    // The new anonymous account needs the server, so without a connection the choice is between
    // trying again and quitting.
    if (!m_manager.IsInternetReachable()) {
        Log::Error("Unable to continue with stub user creation without internet.");
        const auto again = co_await Settle(RequestChoice(
            *m_manager.UserDialogManager, Text("not_connected_to_internet"), Text("verify_internet_connection"),
            Text("retry"), Text("quit_app"), {}, m_destroyed.Token()));
        if (again.value && *again.value)
            m_running = AfterLogout();
        else
            Application::Quit();
        co_return;
    }
    // The controller passes itself as the spinner's owner, and the calls that hide it must name
    // the same owner.
    if (auto* spinner = m_manager.Spinner.Get())
        spinner->SetVisible(true, this);
    // The controller comes in as a parameter because a coroutine copies its parameters into its
    // own frame, while captures would stay behind in the lambda object.
    const auto signedIn = co_await Settle([](BrimloAccountManagementViewController& self) -> Task<> {
        // The new account's making shows the spinner for itself from its start, and puts it away before it asks
        // the family to try again: this controller's own would otherwise stay up behind that question.
        auto created = self.m_manager.loginService->CreateStubUser(self.m_destroyed.Token(), false);
        if (auto* spinner = self.m_manager.Spinner.Get())
            spinner->SetVisible(false, &self);
        // The task was created above but is awaited only now, so that this controller's spinner is
        // put away in between.
        co_await std::move(created);
        auto* manager = &self.m_manager;
        // The callbacks capture the manager or nothing, never the controller, since the login menu
        // can call them after this screen is gone.
        co_await LoginMenu::GoToBrimloFamilyLoginMenu(
            self.m_manager, {.destination = LoginScreenLaunchData::Actions::ChooseSignupLoginOrSkip,
                             .onLoginSuccess = [manager] { manager->GoToGame(true).OnDone([] {}); },
                             .onLoginFailed =
                                 [] {
                                     Log::Error("Login cancelled or failed");
                                     GoToIntro();
                                 }});
    }(*this));
    if (signedIn.error) {
        Log::Error("After the logout: " + Describe(signedIn.error));
        // CreateStubUser can throw before the inner block reaches its own hiding of the spinner,
        // so it is hidden here as well.
        if (auto* spinner = m_manager.Spinner.Get())
            spinner->SetVisible(false, this);
        GoToIntro();
    }
}

void BrimloAccountManagementViewController::OnDeleteAccountClick()
{
    if (!m_running || m_running->IsDone())
        m_running = OpenAccountDeletion(m_manager);
}

void BrimloAccountManagementViewController::OnBrowserClosed()
{
    m_running = CheckAccount();
}

Task<> BrimloAccountManagementViewController::CheckAccount()
{
    const auto email = co_await Settle(EmailOf(*m_manager.Service));
    if (email.Succeeded())
        co_return;
    // Only a refusal of the account's own token says that it is gone; a server out of reach says nothing, and
    // signing out then would lose what the device has not saved yet.
    if (ResponseCodeOf(email.error) != Unauthorized) {
        Log::Error("BrimloAccountManagementViewController unexpected error: " + MessageOf(email.error));
        co_return;
    }
    Log::Info("BrimloAccountManagementViewController account was deleted");
    // The logout is forced and asks nothing, as the server no longer accepts this account's token.
    // Unlike Logout, this path does not go on to AfterLogout.
    co_await Extensions::LogoutWithSpinner(*m_manager.LoginAccessController, m_manager.Spinner.Get(),
                                           m_destroyed.Token(), true);
}

} // namespace Family
