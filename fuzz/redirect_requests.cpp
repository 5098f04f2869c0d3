// What a browser, or any other program on this computer, sends to the port on which the sign-in waits for its
// redirect. The first byte chooses how the request is cut into pieces; the rest is sent over a real connection, and
// whatever the listener answers must be a whole HTTP answer that holds nothing of what was sent.
#include "foundation/signin/loopback_redirect_listener.h"
#include "fuzz/fuzz_support.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

using namespace Glimmerax;
using namespace Glimmerax::SignIn;

namespace {

int Connect(std::uint16_t port)
{
    const int peer = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (peer < 0 || ::connect(peer, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        __builtin_trap();
    return peer;
}

/// Runs frames until the listener has answered and closed the connection, or has been quiet for so long.
std::string Answer(Platform::HeadlessSession& session, int peer, std::chrono::milliseconds quiet)
{
    std::string answer;
    auto until = std::chrono::steady_clock::now() + quiet;
    while (std::chrono::steady_clock::now() < until) {
        session.Step(0.001);
        pollfd ready{.fd = peer, .events = POLLIN, .revents = 0};
        if (::poll(&ready, 1, 1) <= 0)
            continue;
        char bytes[4096];
        const auto count = ::recv(peer, bytes, sizeof bytes, 0);
        if (count <= 0)
            break;
        answer.append(bytes, static_cast<std::size_t>(count));
        until = std::chrono::steady_clock::now() + quiet;
    }
    return answer;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    auto& session = Fuzzing::Session();
    const std::string_view request = Fuzzing::Text(data + 1, size - 1);
    const std::size_t piece = 1 + data[0] * 8;

    const RedirectWait wait{Engine::SecretText{"4711"}};
    const Engine::CancellationTokenSource ending;
    const auto code = wait.Code(60, ending.Token());
    std::string answer;
    {
        LoopbackRedirectListener listener{LoopbackRedirectSettings{.port = 0}};
        listener.Serve(wait);
        const int peer = Connect(listener.Port());
        for (std::size_t at = 0; at < request.size(); at += piece) {
            const auto part = request.substr(at, piece);
            if (::send(peer, part.data(), part.size(), MSG_NOSIGNAL) < 0)
                break;
            session.Step(0.001);
        }
        answer = Answer(session, peer, std::chrono::milliseconds{10});
        if (answer.empty() && code.IsDone())
            answer = Answer(session, peer, std::chrono::seconds{5});
        ::close(peer);
        session.Step(0.001);
    }
    ending.Cancel();
    session.Step(0.001);

    if (!answer.empty()) {
        if (!answer.starts_with("HTTP/1.1 ") || answer.find("\r\n\r\n") == std::string::npos)
            __builtin_trap();
        const auto body = answer.substr(answer.find("\r\n\r\n") + 4);
        const auto length = answer.find("Content-Length: ");
        if (length == std::string::npos || std::stoul(answer.substr(length + 16)) != body.size())
            __builtin_trap();
    }
    if (code.IsDone() && !code.Error()) {
        // The target of "GET /path?query HTTP/1.1": the query ends before the version.
        const std::string_view line = request.substr(0, request.find("\r\n"));
        const auto start = line.find(' ') + 1;
        const auto redirect = ReadRedirectQuery(QueryOf(line.substr(start, line.rfind(' ') - start)));
        if (!redirect || redirect->code.Reveal() != code.Result().Reveal() || !answer.starts_with("HTTP/1.1 200"))
            __builtin_trap();
    }
    return 0;
}
