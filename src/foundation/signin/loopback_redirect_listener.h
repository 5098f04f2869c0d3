#pragma once

#include "engine/io/loopback.h"
#include "engine/tasks/task.h"
#include "foundation/signin/redirect_wait.h"

#include <map>

namespace Glimmerax::SignIn {

struct LoopbackRedirectSettings {
    /// 0 takes any free port, as tests do.
    std::uint16_t port = 12345;
    std::string path = "/oauth/callback";
};

/// What the listener takes for a registered redirect address on 127.0.0.1: its port and path, and any free port when
/// the address names none ("http://127.0.0.1/oauth/callback"). Nothing for any other address, whose redirect comes
/// back as a link.
std::optional<LoopbackRedirectSettings> LoopbackRedirectFor(std::string_view redirectUri);
/// Whether the address names this machine otherwise than 127.0.0.1 ("http://localhost:8123/back", "http://[::1]/back"):
/// the listener takes 127.0.0.1 alone, so a redirect there would never be heard.
bool IsOtherLoopbackAddress(std::string_view redirectUri);

/// What the browser shows once the redirect has come. The texts are plain, in the language named.
struct RedirectPage {
    std::string language = "en";
    std::string doneTitle = "Signed in";
    std::string doneMessage = "The sign-in is done. You can close this window and go back to the game.";
    std::string failedTitle = "Not signed in";
    std::string failedMessage = "The sign-in did not finish. You can close this window and try again in the game.";
};

/// Takes the redirect of one sign-in on 127.0.0.1, as a desktop does: it listens from its construction, before the
/// browser opens, and stops for good once the wait that it serves has ended. It answers only GET requests for its path
/// with a code or an error, each with a small page; everything else gets 404.
class LoopbackRedirectListener : public Engine::TaskScope {
public:
    /// Throws `SignInException` `PortInUse` when another program has the port.
    explicit LoopbackRedirectListener(LoopbackRedirectSettings settings, RedirectPage page = {});
    ~LoopbackRedirectListener();

    /// "http://127.0.0.1:<port><path>", with the port that it listens on.
    std::string RedirectUri() const;
    std::uint16_t Port() const { return m_port; }
    bool IsListening() const { return m_server != nullptr; }
    /// Hands each redirect to the wait until it ends. A listener serves one wait only.
    void Serve(RedirectWait wait);

private:
    struct Peer {
        std::unique_ptr<Engine::ILoopbackConnection> connection;
        std::string received;
        bool answered = false;
    };

    void Accept(std::unique_ptr<Engine::ILoopbackConnection> connection);
    void Receive(long peer, std::string_view bytes);
    /// Nothing unless the request is a GET for the path, with a code or an error.
    std::optional<AuthorizationRedirect> RedirectIn(std::string_view requestHead) const;
    Engine::Task<> CloseWhenEnded(RedirectWait wait);

    LoopbackRedirectSettings m_settings;
    RedirectPage m_page;
    std::unique_ptr<Engine::ILoopbackServer> m_server;
    std::uint16_t m_port = 0;
    std::optional<RedirectWait> m_wait;
    std::map<long, Peer> m_peers;
    long m_nextPeer = 0;
};

} // namespace Glimmerax::SignIn
