#pragma once

#include "engine/io/http.h"
#include "engine/tasks/waiting.h"

#include <deque>
#include <functional>
#include <optional>

namespace Glimmerax::Testing {

/// What a request meets in place of its answer.
struct RequestFault {
    enum class Kind {
        /// The server refuses, and does nothing.
        Status,
        /// No answer ever comes: the request's time limit, or a cancellation, ends it.
        NoAnswer,
        /// The server does the work, and the connection drops before its answer comes.
        Dropped,
        /// The server does the work, and its answer comes with its status and a body that is no longer its own.
        Garbled,
    };
    Kind kind = Kind::Status;
    int status = 0;
    /// The body of a status: a server's own word, such as the error code of a refused grant. Without one, the body
    /// of a server that is down for a moment.
    std::string body;
    /// Names the body in the row's words: a sweep's rows are told apart by them.
    std::string bodyName;

    std::string Describe() const
    {
        switch (kind) {
        case Kind::Status: return "status " + std::to_string(status) + (bodyName.empty() ? "" : " " + bodyName);
        case Kind::NoAnswer: return "no answer";
        case Kind::Dropped: return "dropped";
        case Kind::Garbled: return "garbled";
        }
        return {};
    }
};

/// Passes every request of the program on to a real carrier, and keeps each request with the answer that came back,
/// so that a test can see what went over the network, and spoil one request. Give it to the session in
/// `HeadlessSettings::http`.
class Wiretap : public Engine::IHttpClient {
public:
    struct Exchange {
        Engine::HttpRequest request;
        /// Status 0 and no failure while the answer has not come, or when the request was cancelled.
        Engine::HttpResponse response;
    };

    /// The carrier is asked for at each request, so that it may be made after the tap.
    explicit Wiretap(std::function<Engine::IHttpClient&()> carrier) : m_carrier(std::move(carrier)) {}

    const std::deque<Exchange>& Exchanges() const { return m_exchanges; }

    /// The method and the address without its query: what tells the requests of a flow apart.
    static std::string RouteOf(const Engine::HttpRequest& request)
    {
        return request.method + " " + request.url.substr(0, request.url.find('?'));
    }

    /// Names each route by `shape` of it from now on: a flow that runs for a new user each time meets the same routes
    /// with that user's ids in them.
    void ShapeRoutes(std::function<std::string(std::string)> shape) { m_shape = std::move(shape); }
    /// The route of a request as this tap names it.
    std::string Route(const Engine::HttpRequest& request) const
    {
        return m_shape ? m_shape(RouteOf(request)) : RouteOf(request);
    }

    /// The `occurrence`-th request of that route from now on, counted from 1, meets the fault, and so do the
    /// `times` - 1 requests of the route after it: a server that stays down while the program tries again.
    void Spoil(std::string route, int occurrence, RequestFault fault, int times = 1)
    {
        m_spoiled = Spoiled{std::move(route), occurrence, fault, times};
    }
    /// Whether the request that `Spoil` named has come.
    bool SpoiledRequestCame() const { return m_spoiled && m_spoiled->occurrence <= 0; }
    /// Spoils nothing more.
    void StopSpoiling() { m_spoiled.reset(); }
    /// How many requests the real carrier has not answered yet: while any is out, a test that races the game's clock
    /// would see a busy machine's slow answer as one that never came.
    int Outstanding() const { return m_outstanding; }

    /// Asked at every request that `Spoil` does not name: the fault it meets, or none. A random user's flaky network.
    std::function<std::optional<RequestFault>(const Engine::HttpRequest&)> spoilAtRandom;

    Engine::Task<Engine::HttpResponse> Send(Engine::HttpRequest request,
                                            Engine::CancellationToken cancellation = {}) override
    {
        Engine::HttpRequest kept = request;
        kept.onUploadProgress = nullptr;
        // A deque keeps the place of an exchange while later ones are added.
        Exchange& exchange = m_exchanges.emplace_back(Exchange{std::move(kept), {}});
        const auto spoiled = FaultFor(request);
        if (!spoiled) {
            exchange.response = co_await Carry(std::move(request), std::move(cancellation));
            co_return exchange.response;
        }
        using enum RequestFault::Kind;
        const RequestFault& fault = *spoiled;
        switch (fault.kind) {
        case Status:
            co_await Engine::NextFrame(cancellation);
            exchange.response = {.status = fault.status,
                                 .headers = {{"content-type", "application/json"}},
                                 .body = fault.body.empty() ? R"({"error":"temporarily_unavailable"})" : fault.body};
            break;
        case NoAnswer: co_await Engine::WaitUntil([] { return false; }, cancellation); break;
        case Dropped:
            co_await Carry(std::move(request), std::move(cancellation));
            exchange.response = {.failure = Engine::HttpFailure::Dropped};
            break;
        case Garbled:
            exchange.response = co_await Carry(std::move(request), std::move(cancellation));
            if (!exchange.response.IsNetworkError())
                exchange.response.body = "<html>" + exchange.response.body.substr(0, exchange.response.body.size() / 2);
            break;
        }
        co_return exchange.response;
    }

private:
    struct Spoiled {
        std::string route;
        /// Counts down to the request that meets the fault.
        int occurrence;
        RequestFault fault;
        /// The requests still to spoil from the `occurrence`-th on.
        int times;
    };

    Engine::Task<Engine::HttpResponse> Carry(Engine::HttpRequest request, Engine::CancellationToken cancellation)
    {
        ++m_outstanding;
        const auto answer = co_await Engine::Settle(m_carrier().Send(std::move(request), std::move(cancellation)));
        --m_outstanding;
        if (answer.error)
            std::rethrow_exception(answer.error);
        co_return *answer.value;
    }

    std::optional<RequestFault> FaultFor(const Engine::HttpRequest& request)
    {
        if (!m_spoiled || m_spoiled->times <= 0 || Route(request) != m_spoiled->route)
            return spoilAtRandom ? spoilAtRandom(request) : std::nullopt;
        if (m_spoiled->occurrence > 0) {
            --m_spoiled->occurrence;
            if (m_spoiled->occurrence > 0)
                return std::nullopt;
        }
        --m_spoiled->times;
        return m_spoiled->fault;
    }

    std::function<Engine::IHttpClient&()> m_carrier;
    std::function<std::string(std::string)> m_shape;
    std::deque<Exchange> m_exchanges;
    std::optional<Spoiled> m_spoiled;
    int m_outstanding = 0;
};

} // namespace Glimmerax::Testing
