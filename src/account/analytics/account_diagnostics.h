#pragma once

#include "account/session/login_access_controller.h"
#include "account/session/user_type_manager.h"
#include "foundation/core/standalone_scriptable_installer.h"
#include "foundation/diagnostics/diagnostics_reporter.h"
#include "foundation/dialogs/account_dialogs.h"
#include "profiles/model/observers.h"
#include "profiles/model/profile_manager.h"
#include "profiles/model/profile_manager_state.h"
#include "profiles/session/profile_session_manager.h"

#include <map>

namespace Account::Diagnostics {

/// Where crash reports take the facts about who is playing; each call replaces the value of its key.
class ICrashReportMetadata {
public:
    virtual ~ICrashReportMetadata() = default;
    virtual void SetUserMetadata(const std::string& key, const std::string& value) = 0;
};

/// A desktop has no crash reporter of its own: the facts go to the log, which a diagnostics report carries, each
/// time one changes.
class LoggedCrashReportMetadata : public ICrashReportMetadata {
public:
    void SetUserMetadata(const std::string& key, const std::string& value) override;
    /// Empty for a key never set.
    std::string Value(const std::string& key) const;

private:
    std::map<std::string, std::string, std::less<>> m_values;
};

/// Keeps who is signed in, as what, and which profile plays in the crash reports' user metadata.
class CrashReportMetadataUpdater : public Engine::IInitializable,
                                   public Engine::IDisposable,
                                   public Brimlo::Profiles::IObserver<Brimlo::Profiles::Storage::ProfileManagerState> {
public:
    static constexpr const char* UserIdKey = "userid";
    static constexpr const char* UserTypeKey = "usertype";
    static constexpr const char* CurrentProfileKey = "currentProfile";
    /// Stands for a user or a profile that is not there.
    static constexpr const char* None = "none";

    CrashReportMetadataUpdater(IUserTypeManager& userTypeManager, LoginAccess::ILoginAccessController& loginAccess,
                               Brimlo::Profiles::IProfileManager& profileManager, ICrashReportMetadata& metadata);

    void Initialize() override;
    void Dispose() override;

    void OnNext(const Brimlo::Profiles::Storage::ProfileManagerState& state) override;
    /// A profile list that stops telling leaves the last profile in place.
    void OnError(std::exception_ptr) override {}
    void OnCompleted() override {}

private:
    void ApplyUser(const LoginAccess::UserInfoPtr& user);

    IUserTypeManager& m_userTypeManager;
    LoginAccess::ILoginAccessController& m_loginAccess;
    Brimlo::Profiles::IProfileManager& m_profileManager;
    ICrashReportMetadata& m_metadata;
    Engine::Subscription m_userChanged;
    Brimlo::Profiles::Unsubscriber<Brimlo::Profiles::Storage::ProfileManagerState> m_states;
};

/// A diagnostics report that also says who was signed in, as what, and which profile was playing.
class DiagnosticsFolderReportBuilder : public Glimmerax::Diagnostics::Reports::DiagnosticsFolderReportBuilder {
public:
    using Base = Glimmerax::Diagnostics::Reports::DiagnosticsFolderReportBuilder;

    /// Without sessions no profile is said to play.
    DiagnosticsFolderReportBuilder(Settings settings, LoginAccess::ILoginAccessController& loginAccess,
                                   IUserTypeManager& userTypeManager,
                                   const Brimlo::Profiles::Session::IProfileSessionManager* profileSessions)
        : Base(std::move(settings)),
          m_loginAccess(loginAccess),
          m_userTypeManager(userTypeManager),
          m_profileSessions(profileSessions)
    {}

    /// The user's facts come first: "userId", "userType" (stored even while nobody is signed in) and
    /// "currentProfile", each "none" where there is nobody.
    Engine::HttpFields GetMetadata() const override;

private:
    LoginAccess::ILoginAccessController& m_loginAccess;
    IUserTypeManager& m_userTypeManager;
    const Brimlo::Profiles::Session::IProfileSessionManager* m_profileSessions;
};

/// Asks whether to send a diagnostics report, sends it, and says how it went. It lives as long as the host; the
/// dialogs are those of the scene that asks, since each scene has its own.
class DiagnosticsReporterViewController : public Engine::IDisposable {
public:
    using IUserDialogManager = Glimmerax::AccountServices::UserDialog::IUserDialogManager;

    /// A reporter without a service fails each report as it does without a network.
    enum class Service { Set, Missing };

    explicit DiagnosticsReporterViewController(Glimmerax::Diagnostics::Reports::IDiagnosticsReporter& reporter,
                                               Service service = Service::Set)
        : m_reporter(reporter), m_service(service)
    {}

    /// Whether a report can reach a service; the screens offer none otherwise.
    bool HasService() const { return m_service == Service::Set; }

    /// Without confirmation it sends at once. A refusal of the service or a missing network is told in a dialog;
    /// any other failure ends the task. The dialogs must outlive the task, or end it through the token.
    Engine::Task<> SendReport(IUserDialogManager& userDialog, std::string message, bool confirmation,
                              Engine::CancellationToken cancellation = {});
    /// A report has been sent; told before its confirmation is closed.
    const Engine::Event<>& OnSendDiagnosticReport() const { return m_sent; }
    /// Ends the reports under way, and silences their failure dialogs.
    void Dispose() override { m_cancellation.Cancel(); }
    /// True only the first time: the link that started the program sends one report, from the first scene that can
    /// tell how it went.
    bool TakeLaunchLink() { return !std::exchange(m_launchLinkTaken, true); }

    static std::string SendBug();
    static std::string SendBugQuestion();
    static std::string SendBugConfirmation();

private:
    static Engine::Task<> TellFailure(IUserDialogManager& userDialog, std::string message,
                                      Engine::CancellationToken cancellation);

    Glimmerax::Diagnostics::Reports::IDiagnosticsReporter& m_reporter;
    Service m_service;
    Engine::CancellationTokenSource m_cancellation;
    Engine::Event<> m_sent;
    bool m_launchLinkTaken = false;
};

/// Where the backend takes diagnostics reports, below its host.
inline constexpr const char* ReportRoute = "/api/v1/diagnostics";

/// Binds the reporter of diagnostics, the archive that it sends and the dialogs around it. As shipped the address is
/// empty: no screen offers a report, and one asked for by a link fails as it does without a network.
class DiagnosticsScriptableInstaller
    : public Glimmerax::StandaloneScriptableInstaller<Glimmerax::Diagnostics::Reports::IDiagnosticsReporter> {
public:
    /// The container's, when it has one.
    Glimmerax::Diagnostics::Reports::DiagnosticsFolderReportBuilder::Settings reportBuilderSettings;
    Glimmerax::Diagnostics::Reports::DiagnosticsReporter::Settings reporterSettings;

protected:
    void InstallBindings(Engine::Container& container) override;
};

} // namespace Account::Diagnostics
