/*
 * Compares the installed version with the latest known release and shows the result as one of
 * three looks on a button. The controller loads the last seen version from the host's store, and
 * Refresh turns the versions into a look and writes the state back. New releases and clicks both
 * lead to Refresh, and a click also opens a dialog. The teacher-mode companion changes only
 * whether clicks count, so the look stays up to date while they are off.
 */
#include "account/appversion/app_update_notifier.h"

#include "account/app/host_storage.h"
#include "foundation/platform/app_info_utility.h"
#include "foundation/storage/data_storage_recovery.h"
#include "foundation/storage/stored_fields.h"
#include "localisation/bundles/legacy_localization_manager.h"

namespace Account::UpdateNotifier {

using namespace Engine;
using Glimmerax::AccountServices::LegacyLocalizationManager;
using Glimmerax::AccountServices::Utilities::DataStorageRecoveryExtensions::GetSafe;
using enum AppUpdateNotifierViewState;

namespace {

/// The text of the key, or the key itself before the texts are loaded.
std::string Text(const std::string& key, const std::vector<std::string>& arguments = {})
{
    // Before the texts are ready the arguments are dropped too, so the update message is then its
    // bare key, without the version number.
    if (!LegacyLocalizationManager::IsReady())
        return key;
    return LegacyLocalizationManager::Get(key, arguments);
}

} // namespace

const char* AppUpdateNotifierView::NameOf(AppUpdateNotifierViewState state)
{
    switch (state) {
    case UpToDate: return "UpToDate";
    case AvailableUpdate: return "AvailableUpdate";
    case AvailableUpdateSeen: return "AvailableUpdateSeen";
    }
    // Reached only by a value outside the enumeration, such as one cast from a number.
    return "UpToDate";
}

void AppUpdateNotifierView::Awake()
{
    // The first look is sent from here, because SetState ignores a look equal to the current one:
    // a button that starts as UpToDate and is told UpToDate would otherwise never trigger its
    // animator.
    m_animator.SetTrigger(NameOf(m_state));
    m_click = m_button.OnClick([this] { m_clicked.Raise(); });
}

void AppUpdateNotifierView::SetState(AppUpdateNotifierViewState state)
{
    if (state == m_state)
        return;
    m_state = state;
    m_animator.SetTrigger(NameOf(state));
}

Version AppUpdateNotifierViewController::State::LatestSeenVersion() const
{
    return Version::Parse(latestSeen.empty() ? "0.0.0" : latestSeen);
}

void to_json(Json& json, const AppUpdateNotifierViewController::State& state)
{
    json = {{"latestSeen", state.latestSeen}};
}

void from_json(const Json& json, AppUpdateNotifierViewController::State& state)
{
    Yarv::Persistence::ReadField(json, "latestSeen", state.latestSeen);
}

void AppUpdateNotifierViewController::RegisterStoredType()
{
    Yarv::Persistence::StoredTypes::Register<State>("AppUpdateNotifierViewController.State");
}

AppUpdateNotifierViewController::AppUpdateNotifierViewController(
    Yarv::Persistence::IFullDataStorage& storage,
    Glimmerax::AccountServices::AppVersion::AppVersionManager& versionManager,
    Glimmerax::AccountServices::UserDialog::IUserDialogManager& userDialog, IAppUpdateNotifierView& view)
    : m_storage(storage), m_versionManager(versionManager), m_userDialog(userDialog), m_view(view)
{
    // RegisterAccountStoredTypes makes the same registration, so it is repeated for every
    // controller made; LoadState needs the type known even when that function has not run.
    RegisterStoredType();
}

void AppUpdateNotifierViewController::Initialize()
{
    // Clicks count from here on, whatever was set before. A companion that limits them must
    // therefore be initialised after this controller.
    m_enabled = true;
    LoadState();
    Refresh();
    m_newRelease =
        m_versionManager.onNewRelease.Subscribe([this](const Version& update) { OnAvailableUpdate(update); });
    // Started after the subscription, so that a release found by this check is heard. The check is
    // not awaited: the button already shows what was known before.
    [[maybe_unused]] const auto refreshing = m_versionManager.RefreshAsync();
    m_click = m_view.OnClick().Subscribe([this] { OnAppUpdateNotifierClick(); });
}

void AppUpdateNotifierViewController::Dispose()
{
    m_click.Dispose();
    m_newRelease.Dispose();
    m_dialog.Cancel();
}

void AppUpdateNotifierViewController::LoadState()
{
    const auto stored = m_storage.HasKey(StorageKey) ? GetSafe<State>(m_storage, StorageKey) : nullptr;
    // With nothing usable stored, the installed version counts as seen. A first run of 1.2.0 with
    // 1.3.0 released thus shows AvailableUpdate.
    m_state = stored ? *stored : State{Glimmerax::Analytics::AppInfoUtility::GetVersion()};
}

void AppUpdateNotifierViewController::Refresh()
{
    const Version current = m_versionManager.CurrentVersion().Get();
    const Version latest = m_versionManager.LatestVersion().Get();
    if (current == latest) {
        m_view.SetState(UpToDate);
        // Seen follows the installed version here, so the next release will differ from it and
        // show as new.
        m_state.SetLatestSeenVersion(current);
    } else if (current < latest && latest != m_state.LatestSeenVersion()) {
        m_view.SetState(AvailableUpdate);
        // Keeps the update marked as unseen until a click. With 1.2.0 installed, 1.3.0 seen and
        // 1.4.0 just released, seen goes back to 1.2.0, and later refreshes still show
        // AvailableUpdate.
        m_state.SetLatestSeenVersion(current);
    } else if (current < latest) {
        m_view.SetState(AvailableUpdateSeen);
    }
    // Written on every path. When the installed version is newer than the latest known release, no
    // branch applies, so the look and the seen version are stored unchanged.
    m_storage.Set(StorageKey, std::make_shared<State>(m_state));
}

void AppUpdateNotifierViewController::OnAvailableUpdate(const Version&)
{
    Refresh();
}

void AppUpdateNotifierViewController::OnAppUpdateNotifierClick()
{
    if (!m_enabled || m_view.State() == UpToDate)
        return;
    // Set before Refresh, which would otherwise find the release unseen and keep the
    // AvailableUpdate look. The release counts as seen from the click on, whatever the user then
    // answers in the dialog.
    m_state.SetLatestSeenVersion(m_versionManager.LatestVersion().Get());
    Refresh();
    [[maybe_unused]] const auto telling = TellOfTheUpdate();
}

Task<> AppUpdateNotifierViewController::TellOfTheUpdate()
{
    // A newer click's dialog takes the place of this one.
    m_dialog.Cancel();
    // A cancelled source stays cancelled, so the new dialog needs a fresh one. Dispose cancels
    // whichever source is current.
    m_dialog = CancellationTokenSource{};
    co_await Settle(Glimmerax::AccountServices::UserDialog::Choice::UserChoiceDialogExtension::RequestChoice(
        m_userDialog, AppUpdateAvailableTitle(), AppUpdateAvailableMessage(), Accept(), {}, m_dialog.Token()));
    // Looks for releases again after the dialog's wait has ended; anything newer comes back
    // through onNewRelease.
    [[maybe_unused]] const auto refreshing = m_versionManager.RefreshAsync();
}

std::string AppUpdateNotifierViewController::AppUpdateAvailableTitle()
{
    return Text("Glimmerax.AppUpdateNotifier.UpdateAvailable.Title");
}

std::string AppUpdateNotifierViewController::AppUpdateAvailableMessage() const
{
    return Text("Glimmerax.AppUpdateNotifier.UpdateAvailable.Message",
                {m_versionManager.LatestVersion().Get().ToString()});
}

std::string AppUpdateNotifierViewController::Accept()
{
    return Text("Glimmerax.Accept");
}

void AppUpdateNotifierTeacherMode::Initialize()
{
    // Takes over the present mode first, since the subscription below serves later changes.
    // Without this line clicks would count until the first change, even with teacher mode off.
    m_controller.SetEnabled(m_teacherMode.Active());
    m_changes = m_teacherMode.OnTeacherModeChanged().Subscribe([this](bool active) { RefreshActivation(active); });
}

void AppUpdateNotifierInstaller::Install(Container& container, bool onlyInTeacherMode)
{
    container.Bind<AppUpdateNotifierViewController>([](Container& c) {
        return std::make_shared<AppUpdateNotifierViewController>(
            HostStorage(c), c.Resolve<Glimmerax::AccountServices::AppVersion::AppVersionManager>(),
            c.Resolve<Glimmerax::AccountServices::UserDialog::IUserDialogManager>(),
            c.Resolve<IAppUpdateNotifierView>());
    });
    // The companion gets the controller bound above and the context's TeacherMode. Without it,
    // nothing here turns clicks off.
    if (onlyInTeacherMode)
        container.BindSingle<AppUpdateNotifierTeacherMode, AppUpdateNotifierViewController, TeacherMode>();
}

} // namespace Account::UpdateNotifier
