/*
 * Serves HTTP over real sockets for tests. One thread accepts connections and gives each its own
 * asynchronous task, which reads a single request, asks the routes for a reply, waits out any hold
 * or delay, sends the answer and closes the connection. Waits for input and for the time to answer
 * watch m_stopping, which is how the destructor ends them.
 */
#include "tests/support/loopback_server.h"

#include "engine/text.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>

namespace Glimmerax::Testing {

using namespace std::chrono_literals;

namespace {

constexpr std::string_view LineEnd = "\r\n";
constexpr std::string_view HeadEnd = "\r\n\r\n";

std::string ToWire(const Reply& reply, const ReceivedRequest& request)
{
    if (reply.delivery == Reply::Delivery::NotHttp)
        return reply.body;
    // With nothing to send, the client sees only that the connection closes.
    if (reply.delivery == Reply::Delivery::Dropped || reply.delivery == Reply::Delivery::Refused)
        return {};

    const bool cut = reply.delivery == Reply::Delivery::CutShort;
    // A cut reply announces the full length and sends half: of 10 bytes, 5 arrive. An empty body
    // is announced as 1 byte, so that even then something is lacking.
    std::string wire = fmt::format("HTTP/1.1 {} Status\r\nConnection: close\r\nContent-Length: {}\r\n", reply.status,
                                   reply.body.size() + (cut && reply.body.empty() ? 1 : 0));
    for (const auto& [name, value] : reply.headers)
        wire += fmt::format("{}: {}\r\n", name, value);
    wire += LineEnd;
    // An answer to HEAD keeps the length of the body but must not carry the body itself.
    if (request.method != "HEAD")
        wire += reply.body.substr(0, cut ? reply.body.size() / 2 : reply.body.size());
    return wire;
}

void SendAll(int connection, std::string_view bytes)
{
    while (!bytes.empty()) {
        // The kernel may take fewer bytes than offered, hence the loop. Without MSG_NOSIGNAL, a
        // client that has hung up would end the whole test process with SIGPIPE.
        const auto sent = send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0)
            return;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
}

} // namespace

LoopbackServer::LoopbackServer() : m_listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    // Port 0 lets the system choose a free one; getsockname then tells which, in network byte
    // order.
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    if (bind(m_listener, generic, size) != 0 || listen(m_listener, SOMAXCONN) != 0 ||
        getsockname(m_listener, generic, &size) != 0)
        throw Engine::IOException{"Cannot listen on the loopback interface"};
    m_port = ntohs(address.sin_port);
    // Started last, when the socket is already listening, since the thread uses it at once.
    m_acceptor = std::thread{[this] { Accept(); }};
}

LoopbackServer::~LoopbackServer()
{
    m_stopping = true;
    // The join also waits for open connections, because Accept waits for their tasks before it
    // returns. Only then may the listener be closed, as the thread polls it until the end.
    m_acceptor.join();
    close(m_listener);
}

std::string LoopbackServer::Url(std::string_view path) const
{
    return fmt::format("http://127.0.0.1:{}{}", m_port, path);
}

std::string LoopbackServer::UnreachableUrl(std::string_view path)
{
    // A port that was free a moment ago could be taken by a test running beside this one; this one never is.
    return fmt::format("http://127.0.0.1:1{}", path);
}

void LoopbackServer::Route(std::string method, std::string path, Handler handler)
{
    m_routes.Route(std::move(method), std::move(path), std::move(handler));
}

void LoopbackServer::Route(std::string method, std::string path, Reply reply)
{
    m_routes.Route(std::move(method), std::move(path), std::move(reply));
}

void LoopbackServer::Accept()
{
    // Destroying a future from std::async waits for its task, so leaving this function waits for
    // every connection still being served.
    std::vector<std::future<void>> connections;
    while (WaitForInput(m_listener)) {
        const int connection = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        // Drops only finished tasks: erasing one that still runs would block new connections until
        // it ended.
        std::erase_if(connections, [](const auto& served) { return served.wait_for(0s) == std::future_status::ready; });
        connections.push_back(std::async(std::launch::async, [this, connection] {
            Serve(connection);
            close(connection);
        }));
    }
}

void LoopbackServer::Serve(int connection)
{
    const auto request = ReadRequest(connection);
    if (!request)
        return;
    // Handled before any hold or delay, so a test can see the request in Requests while its answer
    // is kept back.
    const Reply reply = m_routes.Handle(*request);
    if (reply.delivery == Reply::Delivery::Never) {
        // Until the client hangs up.
        WaitForInput(connection);
        return;
    }
    const auto due = std::chrono::steady_clock::now() + reply.delay;
    // Both conditions must pass: a release before the delay is over does not send the answer
    // early. The delay counts from the end of the handler.
    while (m_held || std::chrono::steady_clock::now() < due) {
        if (m_stopping)
            return;
        std::this_thread::sleep_for(1ms);
    }
    SendAll(connection, ToWire(reply, *request));
}

std::optional<ReceivedRequest> LoopbackServer::ReadRequest(int connection) const
{
    std::string bytes;
    const auto readMore = [&] {
        std::array<char, 16384> buffer{};
        // False from here means that the client closed, the read failed or the server is stopping.
        // A count of -1 is raised to 0 before it becomes an unsigned size.
        const auto count = WaitForInput(connection) ? recv(connection, buffer.data(), buffer.size(), 0) : 0;
        bytes.append(buffer.data(), static_cast<std::size_t>(std::max<ssize_t>(count, 0)));
        return count > 0;
    };

    while (bytes.find(HeadEnd) == std::string::npos) {
        if (!readMore())
            return std::nullopt;
    }
    ReceivedRequest request;
    const auto headSize = bytes.find(HeadEnd);
    // "GET /a HTTP/1.1" gives three words, of which the first two are used. The headers land in
    // the request on the way.
    const auto words = Engine::Split(ParseHead(std::string_view{bytes}.substr(0, headSize), request.headers), ' ');
    if (words.size() < 2)
        return std::nullopt;
    request.method = words[0];
    request.target = words[1];

    // What was read beyond the head is already the start of the body.
    bytes.erase(0, headSize + HeadEnd.size());
    // Without the header the text is empty and the length 0, so the request is complete without
    // further reading.
    const auto length = std::strtoull(request.Header("Content-Length").c_str(), nullptr, 10);
    while (bytes.size() < length) {
        if (!readMore())
            return std::nullopt;
    }
    request.body = std::move(bytes);
    return request;
}

// Polls in short steps so that a stop is noticed within about 5 milliseconds. A hang-up also
// counts as input, since poll reports it unasked; the read that follows then finds the end.
bool LoopbackServer::WaitForInput(int socket) const
{
    constexpr int PollMilliseconds = 5;
    pollfd watched{.fd = socket, .events = POLLIN};
    while (!m_stopping) {
        if (poll(&watched, 1, PollMilliseconds) > 0)
            return true;
    }
    return false;
}

} // namespace Glimmerax::Testing
