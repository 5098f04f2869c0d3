/*
 * Two ways to one reporter: a button press, which may first have to pass the teacher code, and a
 * deep link, which a private listener forwards. Both pass it the scene's dialogs and a token that
 * is cancelled when the component is destroyed.
 */
#include "account/screens/diagnostics_command.h"

#include "engine/application.h"
#include "engine/log.h"
#include "engine/scenes/scene.h"
#include "engine/tasks/waiting.h"

namespace Account::Diagnostics {

using namespace Engine;

// ---- DiagnosticsReporterMonoCommand

void DiagnosticsReporterMonoCommand::Start()
{
    m_click = m_button.OnClick([this] { Send(); });
}

void DiagnosticsReporterMonoCommand::OnDestroy()
{
    m_click = {};
    m_lifetime.Cancel();
}

Task<> DiagnosticsReporterMonoCommand::Send()
{
    if (accessControl) {
        // Waits here until the keypad is done; any result but success ends the command before a
        // report is begun.
        const auto access = co_await Settle(m_teacherAccess.RequestAccess(m_lifetime.Token()));
        if (!access.Succeeded())
            co_return;
    }
    // The report outlives the scene's wish to wait for it; its dialogs end with the scene.
    Settle(m_reporter.SendReport(m_userDialog, "Sent from " + Object().GetScene().Name(), true, m_lifetime.Token()));
}

// ---- DiagnosticsReporterDeepLinker

/// Hands the links that the program hears on to the scene's linker, which outlives it.
class DiagnosticsReporterDeepLinker::Listener : public com::brimlo::deeplink::IDeepLinkListener {
public:
    explicit Listener(DiagnosticsReporterDeepLinker& linker) : m_linker(linker) {}

    Task<> OnLaunchWithDeepLink(std::string url) override
    {
        m_linker.OnDeepLinkActivated(url);
        co_return;
    }
    Task<> OnDeepLinkActivated(std::string url) override
    {
        m_linker.OnDeepLinkActivated(url);
        co_return;
    }
    void Dispose() override {}

private:
    DiagnosticsReporterDeepLinker& m_linker;
};

void DiagnosticsReporterDeepLinker::Start()
{
    m_links = std::make_unique<com::brimlo::deeplink::DeepLinkManager>();
    // Added before the launch link is handled, so that this listener is there to hear it.
    m_links->AddListener(std::make_shared<Listener>(*this));
    if (m_reporter.TakeLaunchLink())
        Settle(m_links->HandleLaunchUrl());
}

void DiagnosticsReporterDeepLinker::OnDestroy()
{
    m_links.reset();
    m_lifetime.Cancel();
}

void DiagnosticsReporterDeepLinker::OnDeepLinkActivated(const std::string& url)
{
    // A case-sensitive match anywhere in the link: "open/diagnostics" passes, "open/Diagnostics"
    // does not.
    if (url.find(LinkWord) == std::string::npos)
        return;
    Log::Info("===> Deep link activated: url " + url + " for listener DiagnosticsReporterDeepLinker");
    // The button passes true where this passes false, since a link's report goes out without
    // asking.
    Settle(m_reporter.SendReport(m_userDialog, LinkMessage, false, m_lifetime.Token()));
}

} // namespace Account::Diagnostics
