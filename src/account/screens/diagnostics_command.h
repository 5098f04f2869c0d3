#pragma once

#include "account/analytics/account_diagnostics.h"
#include "account/screens/teacher_access.h"
#include "engine/scenes/scene_object.h"
#include "engine/ui/controls.h"
#include "foundation/platform/deep_link_manager.h"

/// The ways in which a user, or a support link, sends a diagnostics report from a scene.
namespace Account::Diagnostics {

/// A button that sends a diagnostics report once the user has said yes; where the scene asks for it, a grown-up
/// gives the teacher code first.
class DiagnosticsReporterMonoCommand : public Engine::Component {
public:
    DiagnosticsReporterMonoCommand(Engine::Button button, DiagnosticsReporterViewController& reporter,
                                   DiagnosticsReporterViewController::IUserDialogManager& userDialog,
                                   TeacherAccess::TeacherModeViewController& teacherAccess)
        : m_button(std::move(button)), m_reporter(reporter), m_userDialog(userDialog), m_teacherAccess(teacherAccess)
    {}

    /// A keypad closed without a good code sends nothing.
    Engine::Task<> Send();

    bool accessControl = false;

private:
    void Start() override;
    void OnDestroy() override;

    Engine::Button m_button;
    DiagnosticsReporterViewController& m_reporter;
    DiagnosticsReporterViewController::IUserDialogManager& m_userDialog;
    TeacherAccess::TeacherModeViewController& m_teacherAccess;
    Engine::CancellationTokenSource m_lifetime;
    Engine::Subscription m_click;
};

/// Sends a report without asking when a link that names diagnostics opens the program, and tells the outcome in the
/// scene's dialogs. Every scene with dialogs has one, and the link that started the program goes to the first.
class DiagnosticsReporterDeepLinker : public Engine::Component {
public:
    static constexpr const char* LinkWord = "diagnostics";
    static constexpr const char* LinkMessage = "Send report from deep link";

    DiagnosticsReporterDeepLinker(DiagnosticsReporterViewController& reporter,
                                  DiagnosticsReporterViewController::IUserDialogManager& userDialog)
        : m_reporter(reporter), m_userDialog(userDialog)
    {}

    /// Any other link is left to its own listeners.
    void OnDeepLinkActivated(const std::string& url);

private:
    class Listener;

    void Start() override;
    void OnDestroy() override;

    DiagnosticsReporterViewController& m_reporter;
    DiagnosticsReporterViewController::IUserDialogManager& m_userDialog;
    Engine::CancellationTokenSource m_lifetime;
    std::unique_ptr<com::brimlo::deeplink::DeepLinkManager> m_links;
};

} // namespace Account::Diagnostics
