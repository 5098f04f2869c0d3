#pragma once

#include "engine/io/http.h"

#include <deque>
#include <functional>

namespace Glimmerax::Testing {

/// Passes every request of the program on to a real carrier, and keeps each request with the answer that came back,
/// so that a test can see what went over the network. Give it to the session in `HeadlessSettings::http`.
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

    Engine::Task<Engine::HttpResponse> Send(Engine::HttpRequest request,
                                            Engine::CancellationToken cancellation = {}) override
    {
        Engine::HttpRequest kept = request;
        kept.onUploadProgress = nullptr;
        // A deque keeps the place of an exchange while later ones are added.
        Exchange& exchange = m_exchanges.emplace_back(Exchange{std::move(kept), {}});
        exchange.response = co_await m_carrier().Send(std::move(request), std::move(cancellation));
        co_return exchange.response;
    }

private:
    std::function<Engine::IHttpClient&()> m_carrier;
    std::deque<Exchange> m_exchanges;
};

} // namespace Glimmerax::Testing
