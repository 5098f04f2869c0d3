#pragma once

#include "engine/io/http.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

namespace Glimmerax::Testing {

struct ReceivedRequest {
    std::string method;
    /// Path and query as they came, still percent-encoded.
    std::string target;
    Engine::HttpFields headers;
    std::string body;

    std::string Path() const { return target.substr(0, target.find('?')); }
    /// Empty when there is none.
    std::string Header(std::string_view name) const { return Engine::FindField(headers, name).value_or(""); }
    /// The parts of a "multipart/form-data" body, in order.
    std::vector<Engine::MultipartSection> Parts() const;
};

struct Reply {
    enum class Delivery {
        Whole,
        /// The connection is closed half-way through the body.
        CutShort,
        /// The connection is closed without a word.
        Dropped,
        /// The connection stays open, and nothing comes.
        Never,
        /// The body alone is sent, with no status line or headers.
        NotHttp,
    };

    int status = 200;
    std::string body;
    Engine::HttpFields headers;
    Delivery delivery = Delivery::Whole;
    /// In real time. `LoopbackServer::Hold` makes an answer late by the test's own clock.
    std::chrono::milliseconds delay{};
};

/// An HTTP server on a free port of this machine, for tests. It answers 404 where it has no route.
class LoopbackServer {
public:
    /// Handlers run on the server's threads, one at a time.
    using Handler = std::function<Reply(const ReceivedRequest&)>;

    LoopbackServer();
    ~LoopbackServer();

    /// "http://127.0.0.1:port" and the path.
    std::string Url(std::string_view path = {}) const;

    /// A path that ends in "*" stands for all that start so, and the method "*" for any. The newest route wins.
    void Route(std::string method, std::string path, Handler handler);
    void Route(std::string method, std::string path, Reply reply);

    /// Keeps all answers back until `Release`. Requests are still taken in and handled.
    void Hold() { m_held = true; }
    void Release() { m_held = false; }

    std::vector<ReceivedRequest> Requests() const;

    /// An address at which connections are refused.
    static std::string UnreachableUrl(std::string_view path = {});

private:
    struct Entry {
        std::string method;
        std::string path;
        Handler handler;
    };

    void Accept();
    void Serve(int connection);
    Reply Handle(const ReceivedRequest& request);
    std::optional<ReceivedRequest> ReadRequest(int connection) const;
    bool WaitForInput(int socket) const;

    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping = false;
    std::atomic<bool> m_held = false;
    mutable std::recursive_mutex m_mutex;
    std::vector<Entry> m_routes;
    std::vector<ReceivedRequest> m_requests;
    std::thread m_acceptor;
};

} // namespace Glimmerax::Testing
