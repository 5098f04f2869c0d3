/*
 * Keeps the crash metadata in step with the signed-in user and the current profile, puts the same
 * facts into diagnostics reports, and runs the dialogs around sending one. The updater pushes each
 * change into the metadata store, while the report builder reads the facts afresh whenever its
 * metadata is asked for. SendReport passes the message to the reporter, which the installer has
 * given that builder, and sorts the outcome into a confirmation, a failure dialog or an error for
 * the caller.
 */
#include "account/analytics/account_diagnostics.h"

#include "account/analytics/account_analytics.h"
#include "account/screens/login_dialogs.h"
#include "engine/log.h"
#include "engine/tasks/waiting.h"
#include "localisation/bundles/legacy_localization_manager.h"

namespace Account::Diagnostics {

using namespace Engine;
using Glimmerax::AccountServices::LegacyLocalizationManager;
using Glimmerax::AccountServices::UserDialog::Choice::UserChoiceDialogExtension::RequestChoice;
using Glimmerax::Diagnostics::Reports::DiagnosticsReporter;
using Glimmerax::Diagnostics::Reports::DiagnosticsReporterException;
using Glimmerax::Diagnostics::Reports::DiagnosticsReporterNetworkException;
namespace Texts = Login::Utilities::LoginAccessControllerExtensions::Texts;

// ---- LoggedCrashReportMetadata

void LoggedCrashReportMetadata::SetUserMetadata(const std::string& key, const std::string& value)
{
    // Looking the key up creates it with an empty value. A first call with an empty value
    // therefore counts as no change and is not logged, which agrees with Value, where an unset key
    // reads as empty too.
    auto& stored = m_values[key];
    if (stored == value)
        return;
    stored = value;
    Log::Info("===> Crash report metadata " + key + ": " + value);
}

std::string LoggedCrashReportMetadata::Value(const std::string& key) const
{
    const auto found = m_values.find(key);
    return found == m_values.end() ? std::string{} : found->second;
}

// ---- CrashReportMetadataUpdater

CrashReportMetadataUpdater::CrashReportMetadataUpdater(IUserTypeManager& userTypeManager,
                                                       LoginAccess::ILoginAccessController& loginAccess,
                                                       Brimlo::Profiles::IProfileManager& profileManager,
                                                       ICrashReportMetadata& metadata)
    : m_userTypeManager(userTypeManager),
      m_loginAccess(loginAccess),
      m_profileManager(profileManager),
      m_metadata(metadata)
{}

void CrashReportMetadataUpdater::Initialize()
{
    m_userChanged = m_loginAccess.OnCurrentUserChanged().Subscribe(
        [this](const LoginAccess::UserInfoPtr& user) { ApplyUser(user); });
    m_states = m_profileManager.Subscribe(*this);
    // The user is applied by hand because the subscription reports changes only. The profile has
    // no such call here: its key is written by OnNext alone.
    ApplyUser(m_loginAccess.CurrentUser());
}

void CrashReportMetadataUpdater::Dispose()
{
    m_userChanged.Dispose();
    m_states.Dispose();
}

void CrashReportMetadataUpdater::OnNext(const Brimlo::Profiles::Storage::ProfileManagerState& state)
{
    // An empty current profile is written as "none", so that the key does not keep the profile
    // that played before.
    m_metadata.SetUserMetadata(CurrentProfileKey, state.current.empty() ? None : state.current);
}

void CrashReportMetadataUpdater::ApplyUser(const LoginAccess::UserInfoPtr& user)
{
    // Both keys are overwritten on a sign-out, unlike in the analytics manager, which keeps the
    // last user. A crash after a sign-out is thus not put down to the person who left.
    m_metadata.SetUserMetadata(UserIdKey, user ? user->Id() : None);
    m_metadata.SetUserMetadata(UserTypeKey, user ? Analytics::UserTypeName(m_userTypeManager.GetUserType()) : None);
}

// ---- DiagnosticsFolderReportBuilder

HttpFields DiagnosticsFolderReportBuilder::GetMetadata() const
{
    const auto user = m_loginAccess.CurrentUser();
    // The session manager is optional, and it may have no session, or a session without a profile;
    // each of the three ends as "none" below.
    const auto session = m_profileSessions ? m_profileSessions->GetCurrent() : nullptr;
    HttpFields metadata{{"userId", user ? user->Id() : CrashReportMetadataUpdater::None},
                        {"userType", Analytics::UserTypeName(m_userTypeManager.GetUserType())},
                        {"currentProfile",
                         session && session->Profile() ? session->Profile()->Id() : CrashReportMetadataUpdater::None}};
    // The base's fields are appended, not merged, so one that shares a name with a field above
    // stays in the list beside it.
    std::ranges::move(Base::GetMetadata(), std::back_inserter(metadata));
    return metadata;
}

// ---- DiagnosticsReporterViewController

std::string DiagnosticsReporterViewController::SendBug()
{
    return LegacyLocalizationManager::Get("Glimmerax.DiagnosticsReporter.ButtonTitle", {});
}

std::string DiagnosticsReporterViewController::SendBugQuestion()
{
    return LegacyLocalizationManager::Get("Glimmerax.DiagnosticsReporter.PopupTitle", {});
}

std::string DiagnosticsReporterViewController::SendBugConfirmation()
{
    return LegacyLocalizationManager::Get("Glimmerax.DiagnosticsReporter.Confirm", {});
}

Task<> DiagnosticsReporterViewController::SendReport(IUserDialogManager& userDialog, std::string message,
                                                     bool confirmation, CancellationToken cancellation)
{
    // Either side can end the work: the scene through its own token, or the host through Dispose.
    const auto linked = CancellationTokenSource::LinkedTo({cancellation, m_cancellation.Token()});
    if (confirmation) {
        const auto answer = co_await Settle(
            RequestChoice(userDialog, SendBug(), SendBugQuestion(), LegacyLocalizationManager::Get("Glimmerax.Yes", {}),
                          LegacyLocalizationManager::Get("Glimmerax.No", {}), linked.Token()));
        // Settle turns a failure into a value, so a question that was cancelled ends as quietly as
        // one answered with no.
        if (!answer.Succeeded() || !*answer.value)
            co_return;
    }
    const auto sent = co_await Settle(m_reporter.Report(std::move(message), linked.Token()));
    if (sent.Succeeded()) {
        // Not awaited, so the event is raised and the task ends while the confirmation is still
        // open. It takes the caller's token alone, not the linked one, so Dispose does not close
        // it.
        Settle(RequestChoice(userDialog, SendBug(), SendBugConfirmation(), Texts::Ok(), {}, cancellation));
        m_sent.Raise();
        co_return;
    }
    // Tested before the general exception, so that a missing network gets its own message even
    // where its type also counts as a DiagnosticsReporterException.
    if (ErrorAs<DiagnosticsReporterNetworkException>(sent.error)) {
        // After Dispose the failure is dropped without a dialog. A cancellation by the caller is
        // not checked here, but reaches the dialog through the linked token.
        if (!m_cancellation.IsCancellationRequested())
            co_await TellFailure(userDialog, Texts::NoConnexionMessage(), linked.Token());
        co_return;
    }
    if (ErrorAs<DiagnosticsReporterException>(sent.error)) {
        if (!m_cancellation.IsCancellationRequested())
            co_await TellFailure(userDialog, Texts::SomethingWrongMessage(), linked.Token());
        co_return;
    }
    // What is neither of the two goes to whoever awaits the task. The error is set at this point,
    // because a success has returned above.
    std::rethrow_exception(sent.error);
}

Task<> DiagnosticsReporterViewController::TellFailure(IUserDialogManager& userDialog, std::string message,
                                                      CancellationToken cancellation)
{
    // Waits until the dialog is closed, and Settle keeps a cancelled dialog from ending the
    // report's task with an exception.
    co_await Settle(RequestChoice(userDialog, SendBug(), std::move(message), Texts::Ok(), {}, cancellation));
}

// ---- DiagnosticsScriptableInstaller

void DiagnosticsScriptableInstaller::InstallBindings(Container& container)
{
    const auto* outerBuilderSettings = container.TryResolve<DiagnosticsFolderReportBuilder::Settings>();
    // Copied by value, so the factory below depends neither on the outer settings object nor on
    // this installer.
    auto builderSettings = outerBuilderSettings ? *outerBuilderSettings : reportBuilderSettings;
    container
        .Bind<DiagnosticsFolderReportBuilder>([builderSettings](Container& c) {
            return std::make_shared<DiagnosticsFolderReportBuilder>(
                builderSettings, c.Resolve<LoginAccess::ILoginAccessController>(), c.Resolve<IUserTypeManager>(),
                c.TryResolve<Brimlo::Profiles::Session::IProfileSessionManager>());
        })
        .As<Glimmerax::Diagnostics::Reports::IDiagnosticReportBuilder, DiagnosticsFolderReportBuilder::Base>();
    container
        .Bind<DiagnosticsReporter>([settings = reporterSettings](Container& c) {
            // Resolves the builder of this namespace rather than the base, which is how the user
            // and the profile get into the reports.
            return std::make_shared<DiagnosticsReporter>(settings, c.Resolve<DiagnosticsFolderReportBuilder>());
        })
        .As<Glimmerax::Diagnostics::Reports::IDiagnosticsReporter, Glimmerax::IAuthenticable>();
    // Decided once, at installation: an empty end point makes HasService false, and changing the
    // settings afterwards has no effect. SendReport does not look at it, so a report can still be
    // tried.
    const auto service = reporterSettings.endPoint.empty() ? DiagnosticsReporterViewController::Service::Missing
                                                           : DiagnosticsReporterViewController::Service::Set;
    container.Bind<DiagnosticsReporterViewController>([service](Container& c) {
        return std::make_shared<DiagnosticsReporterViewController>(
            c.Resolve<Glimmerax::Diagnostics::Reports::IDiagnosticsReporter>(), service);
    });
}

} // namespace Account::Diagnostics
