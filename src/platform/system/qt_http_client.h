#pragma once

#include "engine/io/http.h"

class QNetworkAccessManager;

namespace Glimmerax::Platform {

class QtHttpClient : public Engine::IHttpClient, public Engine::TaskScope {
public:
    QtHttpClient();
    ~QtHttpClient() override;

    Engine::Task<Engine::HttpResponse> Send(Engine::HttpRequest request,
                                            Engine::CancellationToken cancellation = {}) override;
    /// Whether a request is waiting for its answer.
    bool IsBusy() const { return m_openRequests > 0; }

private:
    QNetworkAccessManager& Network();

    std::unique_ptr<QNetworkAccessManager> m_network;
    int m_openRequests = 0;
};

} // namespace Glimmerax::Platform
