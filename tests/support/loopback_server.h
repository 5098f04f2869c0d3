#pragma once

#include "tests/support/http_exchange.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

namespace Glimmerax::Testing {

/// An HTTP server on a free port of this machine, for the tests of the platform's own client; the clients above it are
/// tested against `RecordingHttp`. It answers 404 where it has no route.
class LoopbackServer {
public:
    /// Handlers run on the server's threads, one at a time.
    using Handler = Routes::Handler;

    LoopbackServer();
    ~LoopbackServer();

    /// "http://127.0.0.1:port" and the path.
    std::string Url(std::string_view path = {}) const;

    /// See `Routes::Route`.
    void Route(std::string method, std::string path, Handler handler);
    void Route(std::string method, std::string path, Reply reply);

    /// Keeps all answers back until `Release`. Requests are still taken in and handled.
    void Hold() { m_held = true; }
    void Release() { m_held = false; }

    std::vector<ReceivedRequest> Requests() const { return m_routes.Requests(); }

    /// An address at which connections are refused.
    static std::string UnreachableUrl(std::string_view path = {});

private:
    void Accept();
    void Serve(int connection);
    std::optional<ReceivedRequest> ReadRequest(int connection) const;
    bool WaitForInput(int socket) const;

    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping = false;
    std::atomic<bool> m_held = false;
    Routes m_routes;
    std::thread m_acceptor;
};

} // namespace Glimmerax::Testing
