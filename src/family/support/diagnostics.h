#pragma once

#include "engine/scenes/scene_object.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "family/family.h"
#include "foundation/diagnostics/diagnostics_reporter.h"
#include "foundation/diagnostics/report_builder.h"
#include "foundation/platform/deep_link_manager.h"

#include <memory>
#include <string>

namespace Family {

class BrimloFamilyManager;

namespace DeepLinks {
/// Whether the link's query has a parameter of exactly this name, whatever its case; with `needsValue`, only one
/// that is given a value with "=".
bool HasParameter(const std::string& url, const std::string& name, bool needsValue);
} // namespace DeepLinks

/// The family's diagnostics report: the family user's and child's identity and the backend before the device and
/// build facts.
class DiagnosticsFolderReportBuilder : public Glimmerax::Diagnostics::Reports::DiagnosticsFolderReportBuilder {
public:
    using Base = Glimmerax::Diagnostics::Reports::DiagnosticsFolderReportBuilder;
    using Base::Base;
    Engine::HttpFields GetMetadata() const override;
};

/// Sends a diagnostics report of the app's log folder, with a spinner while it goes and a dialog that says how it
/// went. A failure never leaves it: it ends in a dialog.
class DiagnosticsManager {
public:
    explicit DiagnosticsManager(std::shared_ptr<Glimmerax::Diagnostics::Reports::IDiagnosticsReporter> reporter)
        : m_reporter(std::move(reporter))
    {}

    Engine::Task<> SendReport(std::string message, bool confirmation, Engine::CancellationToken cancellation = {});
    /// Asks first when `confirmation` is set.
    Engine::Task<> SendReportWithUserDialog(std::string message, bool confirmation,
                                            Engine::CancellationToken cancellation = {});
    /// Raised after each report that was sent.
    const Engine::Event<>& OnSendDiagnosticReport() const { return m_sent; }

private:
    Engine::Task<> ShowOutcome(std::string title, std::string message, Engine::CancellationToken cancellation);

    std::shared_ptr<Glimmerax::Diagnostics::Reports::IDiagnosticsReporter> m_reporter;
    Engine::CancellationTokenSource m_own;
    Engine::Event<> m_sent;
};

/// The testers' links: each acts only while the product's testers' tools are on, and only on a parameter of its whole
/// name. A link that reaches the running program with "play-video" opens the video screen, which no menu leads to.
class QADeepLinkListener : public com::brimlo::deeplink::IDeepLinkListener {
public:
    Engine::Task<> OnLaunchWithDeepLink(std::string url) override;
    Engine::Task<> OnDeepLinkActivated(std::string url) override;
    void Dispose() override {}
};

class SendDiagnosticsListener : public com::brimlo::deeplink::IDeepLinkListener {
public:
    /// The launch waits for the report.
    Engine::Task<> OnLaunchWithDeepLink(std::string url) override;
    Engine::Task<> OnDeepLinkActivated(std::string url) override;
    void Dispose() override {}

private:
    std::optional<Engine::Task<>> m_running;
};

class DeleteDeviceSecretListener : public com::brimlo::deeplink::IDeepLinkListener {
public:
    Engine::Task<> OnLaunchWithDeepLink(std::string url) override;
    Engine::Task<> OnDeepLinkActivated(std::string url) override { return OnLaunchWithDeepLink(std::move(url)); }
    void Dispose() override {}

    /// Refreshes the login, forgets the device secret, puts the user on the device's list, and quits.
    static Engine::Task<> DeleteDeviceSecret();

private:
    std::optional<Engine::Task<>> m_running;
};

namespace QaOverlay {
/// What the testers' overlay shows of the signed-in user, the app and the backend.
std::string Text(const BrimloFamilyManager& manager);
} // namespace QaOverlay

/// The testers' overlay: while a "QA" link has switched it on, the user, the app's version and the backend at the top
/// of the screen, over every scene. It exists only while the testers' tools are on; one at a time, kept across scenes.
class QAGUI : public Engine::Component {
public:
    static constexpr float Height = 130;
    static constexpr float FontSize = 22;

    static QAGUI* Instance() { return s_instance; }
    ~QAGUI() override;

    const std::string& Text() const { return m_text; }

private:
    void Start() override;
    void Update() override;
    void OnGUI() override;

    static inline QAGUI* s_instance = nullptr;
    BrimloFamilyManager* m_manager = nullptr;
    std::string m_text;
};

} // namespace Family
