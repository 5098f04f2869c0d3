#include "platform/system/qt_http_client.h"

#include "engine/runtime.h"
#include "engine/tasks/waiting.h"
#include "platform/qt_application.h"

#include <QCoreApplication>
#include <QEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace Glimmerax::Platform {

using namespace Engine;

namespace {

QNetworkRequest ToQtRequest(const HttpRequest& request)
{
    QNetworkRequest result{QUrl::fromEncoded(ToQtBytes(request.url))};
    result.setAttribute(QNetworkRequest::RedirectPolicyAttribute, request.redirects == HttpRedirects::SameOrigin
                                                                      ? QNetworkRequest::SameOriginRedirectPolicy
                                                                      : QNetworkRequest::ManualRedirectPolicy);
    result.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    result.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // The layer above has made sure that no name or value can end the line early.
    for (const auto& [name, value] : request.headers)
        result.setRawHeader(ToQtBytes(name), ToQtBytes(value));
    if (!request.body.empty() && !FindField(request.headers, "Content-Type"))
        result.setRawHeader("Content-Type", "application/octet-stream");
    return result;
}

QNetworkReply* Start(QNetworkAccessManager& network, const HttpRequest& request)
{
    const auto qtRequest = ToQtRequest(request);
    const auto body = ToQtBytes(request.body);
    // Only through their own calls does Qt know that HEAD has no body to wait for, and that the others state a length.
    if (request.method == "HEAD")
        return network.head(qtRequest);
    if (request.method == "PUT")
        return network.put(qtRequest, body);
    if (request.method == "POST")
        return network.post(qtRequest, body);
    if (request.method == "GET" && body.isEmpty())
        return network.get(qtRequest);
    return network.sendCustomRequest(qtRequest, ToQtBytes(request.method), body);
}

HttpFailure FailureOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError: return HttpFailure::Refused;
    case QNetworkReply::HostNotFoundError: return HttpFailure::Unresolved;
    case QNetworkReply::SslHandshakeFailedError: return HttpFailure::SecureChannel;
    case QNetworkReply::ProtocolUnknownError: return HttpFailure::BadAddress;
    default: return HttpFailure::Dropped;
    }
}

HttpResponse ReadResponse(QNetworkReply& reply)
{
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const auto error = reply.error();
    // Qt reports a status of failure, and a redirect that it did not follow, as errors too.
    const bool answered = error == QNetworkReply::NoError || error == QNetworkReply::InsecureRedirectError ||
                          (status >= 400 && error >= QNetworkReply::ProxyAuthenticationRequiredError);
    // Qt's own error texts quote the address, which may be signed, so only the kind of failure is kept.
    if (!answered || status == 0)
        return {.failure = FailureOf(error)};

    HttpResponse response{.status = status, .body = reply.isOpen() ? reply.readAll().toStdString() : ""};
    for (const auto& [name, value] : reply.rawHeaderPairs())
        response.headers.emplace_back(name.toLower().toStdString(), value.toStdString());
    return response;
}

void PostToEngine(std::function<void()> callback)
{
    if (auto* runtime = Runtime::TryCurrent())
        runtime->scheduler.Post(std::move(callback));
}

} // namespace

/// Takes up, from the event loop, what the network's answers have posted to the engine: outside the network's own
/// signals, and outside any frame that handles events.
class AnswersBetweenFrames : public QObject {
public:
    void Ask() { QCoreApplication::postEvent(this, new QEvent{TakeUp}); }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != TakeUp)
            return QObject::event(event);
        if (auto* runtime = Runtime::TryCurrent())
            runtime->TakeUpPostedBetweenFrames();
        return true;
    }

private:
    static inline const auto TakeUp = static_cast<QEvent::Type>(QEvent::registerEventType());
};

QtHttpClient::QtHttpClient(Answers answers)
    : m_betweenFrames(answers == Answers::AsTheyCome ? std::make_unique<AnswersBetweenFrames>() : nullptr)
{}

QtHttpClient::~QtHttpClient()
{
    EndTasks();
}

QNetworkAccessManager& QtHttpClient::Network()
{
    EnsureQt();
    if (!m_network)
        m_network = std::make_unique<QNetworkAccessManager>();
    return *m_network;
}

Task<HttpResponse> QtHttpClient::Send(HttpRequest request, CancellationToken cancellation)
{
    cancellation.ThrowIfCancellationRequested();
    if (!IsHttpUrl(request.url))
        co_return HttpResponse{.failure = HttpFailure::BadAddress};

    QNetworkReply* reply = Start(Network(), request);
    ++m_openRequests;
    const Subscription close{[this, reply] {
        --m_openRequests;
        reply->abort();
        // At once, not later: a failure that the network's thread passed on before the abort would still reach the
        // aborted reply, as a second error. None of the reply's signals is being handled here, since its handlers
        // only post to the engine.
        delete reply;
    }};

    const TaskSource<> finished;
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, finished] {
        PostToEngine([finished] { finished.SetResult(); });
        if (m_betweenFrames)
            m_betweenFrames->Ask();
    });
    if (request.onUploadProgress) {
        QObject::connect(reply, &QNetworkReply::uploadProgress, reply,
                         [finished, report = request.onUploadProgress](qint64 sent, qint64 total) {
                             PostToEngine([=] {
                                 if (total > 0 && !finished.IsDone())
                                     report(static_cast<float>(sent) / static_cast<float>(total));
                             });
                         });
    }

    const auto registration = cancellation.Register([finished] { finished.SetCanceled(); });
    co_await finished.GetTask();
    co_return ReadResponse(*reply);
}

} // namespace Glimmerax::Platform
