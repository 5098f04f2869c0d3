#pragma once

#include "engine/io/http.h"

#include <chrono>
#include <functional>
#include <mutex>

namespace Glimmerax::Testing {

/// A request as a test's server took it in.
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

/// Adds the "Name: value" lines of a head to the fields, and gives its first line.
std::string ParseHead(std::string_view head, Engine::HttpFields& fields);

/// What a test's server answers, and how.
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
        /// Nobody listens. A loopback server, which has listened already, can only drop the connection.
        Refused,
    };

    int status = 200;
    std::string body;
    Engine::HttpFields headers;
    Delivery delivery = Delivery::Whole;
    /// Before the answer starts: in real time for the loopback server, on the game's clock for the recording client.
    std::chrono::milliseconds delay{};
};

/// The routes of a test's server, the requests that it took in, and the faults that it is to inject. Safe to use from
/// several threads.
class Routes {
public:
    using Handler = std::function<Reply(const ReceivedRequest&)>;

    /// A path that ends in "*" stands for all that start so, and the method "*" for any. The newest route wins.
    void Route(std::string method, std::string path, Handler handler);
    void Route(std::string method, std::string path, Reply reply);
    /// The next `count` requests that match get this reply in place of their route's: a status, a delay or a dropped
    /// connection. Faults given earlier are used up first.
    void FailNext(std::string method, std::string path, Reply fault, int count = 1);

    /// Records the request, and gives its reply: 404 where no route matches, 500 for a handler that throws.
    Reply Handle(const ReceivedRequest& request);
    std::vector<ReceivedRequest> Requests() const;

private:
    struct Entry {
        std::string method;
        std::string path;
        Handler handler;
        /// For a fault: how many more requests it takes.
        int remaining = 0;
    };

    mutable std::recursive_mutex m_mutex;
    std::vector<Entry> m_routes;
    std::vector<Entry> m_faults;
    std::vector<ReceivedRequest> m_requests;
};

} // namespace Glimmerax::Testing
