/*
 * Builds and sends the diagnostics report, answers the testers' links and draws the testers'
 * overlay, all against the one `BrimloFamilyManager::Instance`. A link passes through
 * `DeepLinks::HasParameter` and the product's `qaToolsEnabled` switch before a listener acts on
 * it. From there it may turn on the shared `QaOverlayState`, start `DiagnosticsManager`, or run
 * the device-secret reset, which ends by quitting the app. `QAGUI` reads `QaOverlayState` on every
 * frame, so the listener and the overlay need no link to each other. The manager's parts are
 * optional, and the report and overlay texts fill in for those that are absent.
 */
#include "family/support/diagnostics.h"

#include "engine/application.h"
#include "engine/canvas/canvas.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/scenes/scene_manager.h"
#include "engine/screen.h"
#include "engine/text.h"
#include "family/app/family_manager.h"
#include "family/app/family_scenes.h"
#include "family/apps/app_switch.h"
#include "family/login/login_service.h"
#include "family/screens/family_texts.h"
#include "foundation/platform/app_info_utility.h"
#include "foundation/scenes/scene_context_loader.h"
#include "foundation/text/plain_text.h"
#include "profiles/model/profile.h"

#include <ranges>

namespace Family {

using namespace Engine;
namespace Dialogs = Brimlo::Family::UserDialogSystem::UserChoiceDialogExtension;

namespace {

BrimloFamilyManager* Manager()
{
    return BrimloFamilyManager::Instance;
}

// A host that does not exist yet, or has no settings, counts as tools off. A true result therefore
// also tells the caller that the manager and its settings are there.
bool QaToolsOn()
{
    const auto* manager = Manager();
    return manager && manager->Settings && manager->Settings->qaToolsEnabled;
}

std::string Localized(const std::string& key)
{
    return Texts::Localize(key);
}

} // namespace

namespace DeepLinks {

bool HasParameter(const std::string& url, const std::string& name, bool needsValue)
{
    if (Glimmerax::PlainText::IsBlank(url))
        return false;
    const auto query = url.find('?');
    if (query == std::string::npos)
        return false;
    auto rest = std::string_view{url}.substr(query + 1);
    rest = rest.substr(0, rest.find('#'));
    for (const auto part : std::views::split(rest, '&')) {
        const std::string_view pair{part.begin(), part.end()};
        const auto equals = pair.find('=');
        // The equals sign alone decides: "QA=" passes and a bare "QA" does not.
        if (needsValue && equals == std::string_view::npos)
            continue;
        // Without an equals sign `equals` is npos, and `substr` then takes the whole part as the
        // name.
        if (EqualsIgnoringCase(pair.substr(0, equals), name))
            return true;
    }
    return false;
}

} // namespace DeepLinks

// The family's fields go in front of the base class's. Each of them is filled even with nobody
// signed in, so a report made before the login still has the same four keys.
HttpFields DiagnosticsFolderReportBuilder::GetMetadata() const
{
    const auto* manager = Manager();
    std::optional<std::string> userId;
    if (manager && manager->LoginAccessController && manager->LoginAccessController->Implementation())
        userId = manager->LoginAccessController->LastLoggedInUserId();
    std::string username = "none";
    if (manager && manager->session && manager->session->Data.userData && manager->session->Data.userData->user)
        username = manager->session->Data.userData->user->username;
    const auto current = manager && manager->ProfileManager ? manager->ProfileManager->Current() : nullptr;
    // An empty user id is treated like a missing one. Without a current child the id is that of a
    // default-constructed profile.
    HttpFields fields{
        {"userId", userId && !userId->empty() ? *userId : "none"},
        {"username", username},
        {"profileId", current ? current->Id() : Brimlo::Profiles::Profile{}.Id()},
        {"backendEnv", manager && manager->Settings ? NameOf(manager->Settings->GetBackendEnvironment()) : "unknown"}};
    for (auto& field : Base::GetMetadata())
        fields.push_back(std::move(field));
    return fields;
}

// Without a dialog manager the outcome goes unseen and the caller carries on. The alert's own
// result is not looked at.
Task<> DiagnosticsManager::ShowOutcome(std::string title, std::string message, CancellationToken cancellation)
{
    auto* manager = Manager();
    if (!manager || !manager->UserDialogManager)
        co_return;
    co_await Settle(Dialogs::RequestAlert(*manager->UserDialogManager, title, message, Localized("ok"), cancellation));
}

// Runs modal, spinner, report, then outcome dialog, and closes the modal last on the success path
// and on the caught failures alike. The modal and the spinner are both keyed by `this`, so the
// same object has to release what it took.
Task<> DiagnosticsManager::SendReport(std::string message, bool /*confirmation*/, CancellationToken cancellation)
{
    auto joined = CancellationTokenSource::LinkedTo({cancellation, m_own.Token()});
    auto* manager = Manager();
    // Filled by the handlers and shown after them, because C++ does not allow `co_await` inside a
    // catch block.
    std::optional<std::pair<std::string, std::string>> failure;
    try {
        if (manager)
            co_await manager->ShowUIModal(this, joined.Token());
        if (manager && manager->Spinner)
            manager->Spinner->SetVisible(true, this);
        co_await m_reporter->Report(message, joined.Token());
        // The spinner goes before the success dialog is awaited; otherwise it would keep turning
        // for as long as that dialog is open.
        if (manager && manager->Spinner)
            manager->Spinner->SetVisible(false, this);
        co_await ShowOutcome(Localized("send_diagnostics_title"), Localized("send_diagnostics_success"), cancellation);
        m_sent.Raise();
    } catch (const Glimmerax::Diagnostics::Reports::DiagnosticsReporterNetworkException&) {
        // Handlers are tried in order, so this one stands first to give a lost connection its own
        // text instead of the general one with the exception's details.
        failure = {Localized("generic_error_unexpected_title"), Localized("not_connected_to_internet")};
    } catch (const Engine::Exception& error) {
        Log::Error("The diagnostics report failed: " + error.Message());
        failure = {Localized("generic_error_unexpected_title"),
                   Localized("generic_error_unexpected_message") + "\n" + error.TypeName() + " : " + error.Message()};
    } catch (const std::exception& error) {
        Log::Error(std::string{"The diagnostics report failed: "} + error.what());
        failure = {Localized("generic_error_unexpected_title"),
                   Localized("generic_error_unexpected_message") + "\nexception : " + error.what()};
    }
    // After a failed report this is what takes the spinner away; after a sent one it was hidden
    // already and this changes nothing.
    if (manager && manager->Spinner)
        manager->Spinner->SetVisible(false, this);
    if (failure)
        co_await ShowOutcome(failure->first, failure->second, joined.Token());
    if (manager)
        co_await manager->CloseUIModal(this);
}

Task<> DiagnosticsManager::SendReportWithUserDialog(std::string message, bool confirmation,
                                                    CancellationToken cancellation)
{
    if (!confirmation) {
        co_await SendReport(std::move(message), false, cancellation);
        co_return;
    }
    // With nobody to ask, nothing is sent. The path without confirmation above does not need the
    // dialog manager to send.
    auto* manager = Manager();
    if (!manager || !manager->UserDialogManager)
        co_return;
    co_await manager->ShowUIModal(this, cancellation);
    auto joined = CancellationTokenSource::LinkedTo({cancellation, m_own.Token()});
    const auto answer = co_await Settle(Dialogs::RequestChoice(
        *manager->UserDialogManager, Localized("send_diagnostics_title"), Localized("send_diagnostics_message"),
        Localized("ok"), Localized("cancel"), {}, joined.Token()));
    // On a yes, `SendReport` closes the modal at its end. A no, or a question that did not
    // succeed, falls through to the close below.
    if (answer.Succeeded() && *answer.value) {
        co_await SendReport(std::move(message), false, cancellation);
        co_return;
    }
    co_await manager->CloseUIModal(this);
}

// This can only switch the overlay on; a link without the parameter leaves its state as it is.
Task<> QADeepLinkListener::OnLaunchWithDeepLink(std::string url)
{
    if (QaToolsOn() && DeepLinks::HasParameter(url, "QA", true))
        QaOverlayState::SetActive(true);
    co_return;
}

// Does the launch handling first, so "?QA=1&play-video" sent to the running app turns on the
// overlay and then opens the video scene.
Task<> QADeepLinkListener::OnDeepLinkActivated(std::string url)
{
    co_await OnLaunchWithDeepLink(url);
    if (!QaToolsOn() || !DeepLinks::HasParameter(url, "play-video", false))
        co_return;
    Log::Info("Opening the video screen from a link");
    co_await Application::Services().Resolve<Glimmerax::SceneContexts::ISceneContextLoader>().LoadSceneAsync(
        SceneNames::Video, LoadSceneMode::Single, Glimmerax::SceneContexts::SceneContextRelationship::None);
}

Task<> SendDiagnosticsListener::OnLaunchWithDeepLink(std::string url)
{
    auto* manager = Manager();
    // The order of the tests matters: `QaToolsOn` is false for a null manager, so
    // `manager->Diagnostics` is reached only with a manager.
    if (!QaToolsOn() || !DeepLinks::HasParameter(url, "send-diagnostics", false) || !manager->Diagnostics)
        co_return;
    co_await manager->Diagnostics->SendReport("Sent with deeplink", true);
}

// The task is kept in `m_running` and not awaited, so handling a link in the running app does not
// wait for the report as the launch does.
Task<> SendDiagnosticsListener::OnDeepLinkActivated(std::string url)
{
    m_running = OnLaunchWithDeepLink(std::move(url));
    co_return;
}

Task<> DeleteDeviceSecretListener::OnLaunchWithDeepLink(std::string url)
{
    // Tested before the tools switch, so that the warning below appears only for links that do ask
    // for the deletion.
    if (!DeepLinks::HasParameter(url, "DeleteDeviceSecret", true))
        co_return;
    if (!QaToolsOn()) {
        Log::Warning("A link asks to delete the device secret, but the testers' tools are off");
        co_return;
    }
    Log::Info("Delete Device Secret Deeplink Activated!");
    m_running = DeleteDeviceSecret();
}

Task<> DeleteDeviceSecretListener::DeleteDeviceSecret()
{
    auto& manager = *Manager();
    auto& controller = *manager.LoginAccessController;
    Log::Info("Refreshing Login Session...");
    // An exception here ends the coroutine with the device secret still in place and the app still
    // running.
    co_await controller.RefreshSession({});
    Log::Info("Login Session Refreshed!");
    auto& data = manager.session->Data;
    data.deviceSecret.clear();
    // Saved before the shared keystore is awaited, so a failure in that step comes after the
    // cleared secret was handed to `Save`.
    manager.session->Save();
    // Without user data or a token there is no entry to make, but the app still quits.
    if (data.userData && data.token)
        co_await controller.AddUserToSharedKeystore(
            GetSharedLoginUserFromUserData(*data.userData, *data.token, data.idToken, "",
                                           NameOf(manager.Settings->GetBackendEnvironment())),
            true);
    Application::Quit();
}

namespace QaOverlay {

// Shows the current user id, where the report's metadata uses the last logged-in one. Missing
// values leave their label with nothing after it, so the layout stays at four lines.
std::string Text(const BrimloFamilyManager& manager)
{
    std::string uuid;
    if (manager.LoginAccessController && manager.LoginAccessController->Implementation())
        uuid = manager.LoginAccessController->CurrentUserID().value_or("");
    std::string username;
    if (manager.session && manager.session->Data.userData && manager.session->Data.userData->user)
        username = manager.session->Data.userData->user->username;
    return " uuid: " + uuid + "\n username: " + username + "\n identifier: " + Application::Identifier() +
           " version: " + Glimmerax::Analytics::AppInfoUtility::GetFullVersion() +
           "\n backend: " + (manager.Settings ? NameOf(manager.Settings->GetBackendEnvironment()) : std::string{});
}

} // namespace QaOverlay

// A duplicate that `Start` destroyed was never registered, so its end must leave the pointer to
// the living overlay alone.
QAGUI::~QAGUI()
{
    if (s_instance == this)
        s_instance = nullptr;
}

// The first overlay to start wins; a later one destroys its own object and never gets a manager.
void QAGUI::Start()
{
    if (s_instance) {
        Object().Destroy();
        return;
    }
    s_instance = this;
    // An object in the persistent scene already outlives scene changes, so only one from another
    // scene has to be moved.
    if (&Object().GetScene() != &Scenes().Persistent())
        Object().KeepAcrossScenes();
    m_manager = Manager();
}

// The text is rebuilt each frame while shown, so a login or a change of backend appears without
// any notification.
void QAGUI::Update()
{
    if (s_instance == this && QaOverlayState::Active() && m_manager)
        m_text = QaOverlay::Text(*m_manager);
}

void QAGUI::OnGUI()
{
    if (s_instance != this || !QaOverlayState::Active())
        return;
    const Rect safe = Screen::SafeArea();
    Canvas::State().layer = Layer::Cover;
    TextStyle style;
    style.size = FontSize;
    style.color = White;
    style.alignment = TextAlignment::UpperLeft;
    style.outline = Color{0, 0, 0, 0.8f};
    // Starts at the safe area's corner, clear of notches. Four lines at size 22 take 88 units
    // before line spacing, within the 130 of `Height`; a further line in `QaOverlay::Text` has to
    // fit there too.
    Canvas::DrawLabel(Rect::At(safe.Position(), {safe.width, Height}), m_text, style);
}

} // namespace Family
