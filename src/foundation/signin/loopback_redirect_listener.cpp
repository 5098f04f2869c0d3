#include "foundation/signin/loopback_redirect_listener.h"

#include "engine/device.h"
#include "engine/log.h"
#include "engine/tasks/waiting.h"
#include "foundation/signin/sign_in_exception.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

namespace Glimmerax::SignIn {

using namespace Engine;

namespace {

/// More than any browser sends for a redirect; a peer that sends more is cut off.
constexpr std::size_t LongestRequestHead = 16 * 1024;

// Works in one pass over the source, so the ampersands it writes are not escaped again. Single
// quotes stay as they are, which fits Page: it puts texts between tags or inside double quotes.
std::string EscapeHtml(std::string_view text)
{
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

std::string Response(std::string_view status, std::string_view contentType, const std::string& body)
{
    return fmt::format("HTTP/1.1 {}\r\nContent-Type: {}\r\nContent-Length: {}\r\nCache-Control: no-store\r\n"
                       "Connection: close\r\n\r\n{}",
                       status, contentType, body.size(), body);
}

std::string Page(const RedirectPage& page, bool done)
{
    const auto& title = done ? page.doneTitle : page.failedTitle;
    const auto& message = done ? page.doneMessage : page.failedMessage;
    // The doubled braces in the style are how fmt writes a single brace.
    return fmt::format("<!DOCTYPE html>\n<html lang=\"{}\"><head><meta charset=\"utf-8\"><title>{}</title>"
                       "<style>body{{font:1.4em sans-serif;margin:3em auto;max-width:32em;text-align:center}}</style>"
                       "</head><body><h1>{}</h1><p>{}</p></body></html>\n",
                       EscapeHtml(page.language), EscapeHtml(title), EscapeHtml(title), EscapeHtml(message));
}

std::string NotFound()
{
    return Response("404 Not Found", "text/plain; charset=utf-8", "Not found\n");
}

} // namespace

// Splits what follows the host: ":8080/cb" gives port 8080 and path "/cb", "/cb" alone gives port
// 0, which stands for any free port, and nothing at all gives port 0 and path "/".
std::optional<LoopbackRedirectSettings> LoopbackRedirectFor(std::string_view redirectUri)
{
    constexpr std::string_view loopback = "http://127.0.0.1";
    if (!redirectUri.starts_with(loopback) || redirectUri.find_first_of("?#") != std::string_view::npos)
        return std::nullopt;
    std::string_view rest = redirectUri.substr(loopback.size());
    LoopbackRedirectSettings settings{.port = 0, .path = "/"};
    if (rest.starts_with(':')) {
        const auto slash = rest.find('/');
        const std::string_view digits = rest.substr(1, slash == std::string_view::npos ? rest.npos : slash - 1);
        unsigned port = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
        // from_chars stops at the first character that is no digit, so the end is compared to
        // refuse "80x". A written 0 is refused as well, being the mark for no port, and 65536 no
        // longer fits the 16 bits.
        if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() || port == 0 ||
            port > std::numeric_limits<std::uint16_t>::max())
            return std::nullopt;
        settings.port = static_cast<std::uint16_t>(port);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
    }
    // Without this, a host that merely begins with the loopback address, going on with another
    // digit or a dot, would pass.
    if (!rest.empty() && !rest.starts_with('/'))
        return std::nullopt;
    if (!rest.empty())
        settings.path = std::string{rest};
    return settings;
}

bool IsOtherLoopbackAddress(std::string_view redirectUri)
{
    std::string address{redirectUri};
    std::ranges::transform(address, address.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const std::string_view host : {"http://localhost", "http://[::1]"}) {
        // The host has to end here, at a port or a path, so that a longer name beginning with
        // "localhost" does not match.
        if (address.starts_with(host))
            return address.size() == host.size() || address[host.size()] == ':' || address[host.size()] == '/';
    }
    return false;
}

LoopbackRedirectListener::LoopbackRedirectListener(LoopbackRedirectSettings settings, RedirectPage page)
    : m_settings(std::move(settings)), m_page(std::move(page))
{
    // The path of a request begins with a slash and is compared as a whole, so a configured "cb"
    // has to become "/cb".
    if (!m_settings.path.starts_with('/'))
        m_settings.path.insert(0, "/");
    try {
        m_server = Device().ListenOnLoopback(m_settings.port);
    } catch (const AddressInUseException&) {
        throw SignInException{SignInFailure::PortInUse,
                              fmt::format("Cannot wait for the sign-in: another program is using port {} of this "
                                          "computer",
                                          m_settings.port),
                              std::current_exception()};
    }
    // Read back from the server, as port 0 in the settings leaves the choice open.
    m_port = m_server->Port();
    m_server->OnConnection([this](std::unique_ptr<ILoopbackConnection> connection) { Accept(std::move(connection)); });
    Log::Info(fmt::format("Waiting for the sign-in redirect on 127.0.0.1:{}", m_port));
}

LoopbackRedirectListener::~LoopbackRedirectListener()
{
    // CloseWhenEnded uses members after its waits, so it has to be ended before they are
    // destroyed.
    EndTasks();
}

std::string LoopbackRedirectListener::RedirectUri() const
{
    return fmt::format("http://127.0.0.1:{}{}", m_port, m_settings.path);
}

void LoopbackRedirectListener::Serve(RedirectWait wait)
{
    if (m_wait)
        throw InvalidOperationException{"A redirect listener serves one sign-in only"};
    // Two copies are kept in use: this one judges incoming requests, the other tells when to
    // close.
    m_wait = wait;
    CloseWhenEnded(std::move(wait));
}

Task<> LoopbackRedirectListener::CloseWhenEnded(RedirectWait wait)
{
    co_await wait.Ended();
    // The answer that ended the wait is still on its way out of a connection's callback; the next frame is free of it.
    co_await NextFrame();
    m_peers.clear();
    m_server.reset();
    Log::Info("Stopped waiting for the sign-in redirect");
}

void LoopbackRedirectListener::Accept(std::unique_ptr<ILoopbackConnection> connection)
{
    // Answered connections are let go when the next one arrives, not in Receive, which runs inside
    // a callback of the very connection it would destroy.
    std::erase_if(m_peers, [](const auto& peer) { return peer.second.answered; });
    // The callback holds this number rather than a pointer, so bytes for a peer that has been
    // removed find no entry and are ignored.
    const long peer = m_nextPeer++;
    auto& added = m_peers[peer];
    added.connection = std::move(connection);
    added.connection->OnReceived([this, peer](std::string_view bytes) { Receive(peer, bytes); });
}

void LoopbackRedirectListener::Receive(long peer, std::string_view bytes)
{
    const auto found = m_peers.find(peer);
    if (found == m_peers.end() || found->second.answered)
        return;
    Peer& from = found->second;
    from.received.append(bytes);
    // A head may arrive in several pieces. The whole text is searched each time, so a blank line
    // split between two pieces is still found.
    const auto headEnd = from.received.find("\r\n\r\n");
    if (headEnd == std::string::npos && from.received.size() <= LongestRequestHead)
        return;
    // Set before the cases part, so further bytes from this peer are ignored whichever answer it
    // gets.
    from.answered = true;
    if (headEnd == std::string::npos) {
        from.connection->Answer(Response("431 Request Header Fields Too Large", "text/plain", "Too large\n"));
        return;
    }
    const auto redirect = RedirectIn(std::string_view{from.received}.substr(0, headEnd));
    // What the peer sent is not kept: it may hold the code.
    from.received.clear();
    from.received.shrink_to_fit();
    if (!redirect || !m_wait) {
        from.connection->Answer(NotFound());
        return;
    }

    // A copy on the stack, because the member may be destroyed with the listener while Offer below
    // is still running.
    const RedirectWait wait = *m_wait;
    // Judging comes apart from offering so that the browser has its page before the wait can end.
    const auto verdict = wait.Judge(*redirect, RedirectWait::Arrival::Live);
    if (verdict == RedirectWait::Verdict::Ignored)
        from.connection->Answer(NotFound());
    else
        from.connection->Answer(verdict == RedirectWait::Verdict::Taken
                                    ? Response("200 OK", "text/html; charset=utf-8", Page(m_page, true))
                                    : Response("400 Bad Request", "text/html; charset=utf-8", Page(m_page, false)));
    // Last, since whoever waits may let go of this listener as soon as the wait ends.
    wait.Offer(*redirect, RedirectWait::Arrival::Live);
}

std::optional<AuthorizationRedirect> LoopbackRedirectListener::RedirectIn(std::string_view requestHead) const
{
    // "GET /path?query HTTP/1.1"
    const std::string_view requestLine = requestHead.substr(0, requestHead.find("\r\n"));
    const auto firstSpace = requestLine.find(' ');
    const auto lastSpace = requestLine.rfind(' ');
    // A line with one space has the same first and last space, and so no target between them;
    // without this test the length below would wrap around.
    if (firstSpace == std::string_view::npos || lastSpace == firstSpace || requestLine.substr(0, firstSpace) != "GET" ||
        !requestLine.substr(lastSpace + 1).starts_with("HTTP/1."))
        return std::nullopt;
    const std::string_view target = requestLine.substr(firstSpace + 1, lastSpace - firstSpace - 1);
    // An exact match: with the path "/cb", requests for "/cb/" or for a page icon are no redirect
    // and get a 404.
    if (WithoutQuery(target) != m_settings.path)
        return std::nullopt;
    return ReadRedirectQuery(QueryOf(target));
}

} // namespace Glimmerax::SignIn
