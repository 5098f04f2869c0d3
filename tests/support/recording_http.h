#pragma once

#include "engine/tasks/task_scope.h"
#include "tests/support/http_exchange.h"

#include <atomic>

namespace Glimmerax::Testing {

/// Stands in for the platform's HTTP client in the tests of the clients above it: it answers on the game's clock from
/// routes, records every request, and injects the faults that a test asks for (a status, a delay, a time-out, a
/// dropped or refused connection). Give it to the session in `HeadlessSettings::http`, and let it outlive the session.
class RecordingHttp : public Engine::IHttpClient, public Engine::TaskScope {
public:
    RecordingHttp() = default;
    ~RecordingHttp() override { EndTasks(); }

    /// "http://service.test" and the path: the one origin that it answers for.
    static std::string Url(std::string_view path = {});
    /// An address at which connections are refused.
    static std::string UnreachableUrl(std::string_view path = {});

    /// Requests to any other origin than its own go there, to a real server; without it they are refused.
    void PassOthersTo(Engine::IHttpClient* client) { m_others = client; }

    /// See `Routes`.
    void Route(std::string method, std::string path, Routes::Handler handler);
    void Route(std::string method, std::string path, Reply reply);
    void FailNext(std::string method, std::string path, Reply fault, int count = 1);
    std::vector<ReceivedRequest> Requests() const { return m_routes.Requests(); }

    /// Keeps all answers back until `Release`. Requests are still taken in and handled.
    void Hold() { m_held = true; }
    void Release() { m_held = false; }

    Engine::Task<Engine::HttpResponse> Send(Engine::HttpRequest request,
                                            Engine::CancellationToken cancellation = {}) override;

private:
    Routes m_routes;
    std::atomic<bool> m_held = false;
    Engine::IHttpClient* m_others = nullptr;
};

} // namespace Glimmerax::Testing
