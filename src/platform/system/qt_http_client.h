#pragma once

#include "engine/io/http.h"

class QNetworkAccessManager;

namespace Glimmerax::Platform {
class AnswersBetweenFrames;
}

namespace Glimmerax::Platform {

class QtHttpClient : public Engine::IHttpClient, public Engine::TaskScope {
public:
    /// When the task that waits for an answer goes on: in the next frame, or as the answer comes, between frames,
    /// where the loop leaves time between them, as the desktop's does.
    enum class Answers { InTheNextFrame, AsTheyCome };

    explicit QtHttpClient(Answers answers = Answers::InTheNextFrame);
    ~QtHttpClient() override;

    Engine::Task<Engine::HttpResponse> Send(Engine::HttpRequest request,
                                            Engine::CancellationToken cancellation = {}) override;
    /// Whether a request is waiting for its answer.
    bool IsBusy() const { return m_openRequests > 0; }

private:
    QNetworkAccessManager& Network();

    std::unique_ptr<QNetworkAccessManager> m_network;
    /// Asks the event loop to take up the answers that came, when they are taken as they come.
    std::unique_ptr<AnswersBetweenFrames> m_betweenFrames;
    int m_openRequests = 0;
};

} // namespace Glimmerax::Platform
