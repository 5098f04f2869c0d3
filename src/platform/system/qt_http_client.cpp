#include "platform/system/qt_http_client.h"

#include "engine/runtime.h"
#include "engine/tasks/waiting.h"
#include "platform/qt_application.h"

#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace Glimmerax::Platform {

using namespace Engine;

namespace {

bool IsToken(std::string_view text)
{
    const auto allowed = [](char c) {
        return c > ' ' && c < '\x7f' && std::string_view{"\"(),/:;<=>?@[\\]{}"}.find(c) == std::string_view::npos;
    };
    return !text.empty() && std::ranges::all_of(text, allowed);
}

bool IsFieldValue(std::string_view text)
{
    return std::ranges::none_of(text, [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

QNetworkRequest ToQtRequest(const HttpRequest& request)
{
    if (!IsToken(request.method))
        throw ArgumentException{"The request's method cannot be sent"};
    QNetworkRequest result{QUrl::fromEncoded(ToQtBytes(request.url))};
    result.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    result.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    result.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    for (const auto& [name, value] : request.headers) {
        if (!IsToken(name) || !IsFieldValue(value))
            throw ArgumentException{"A header of the request holds characters that cannot be sent"};
        result.setRawHeader(ToQtBytes(name), ToQtBytes(value));
    }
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

HttpResponse ReadResponse(QNetworkReply& reply)
{
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const auto error = reply.error();
    // Qt reports a status of failure, and a redirect that it did not follow, as errors too.
    const bool answered = error == QNetworkReply::NoError || error == QNetworkReply::InsecureRedirectError ||
                          (status >= 400 && error >= QNetworkReply::ProxyAuthenticationRequiredError);
    // Qt's own error texts quote the address, which may be signed.
    if (!answered || status == 0)
        return {.networkError = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error)};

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

QtHttpClient::QtHttpClient() = default;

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
        co_return HttpResponse{.networkError = "Not an http or https address"};

    QNetworkReply* reply = Start(Network(), request);
    ++m_openRequests;
    const Subscription close{[this, reply] {
        --m_openRequests;
        reply->abort();
        reply->deleteLater();
    }};

    const TaskSource<> finished;
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [finished] { PostToEngine([finished] { finished.SetResult(); }); });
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
    try {
        co_await (request.timeout > 0 ? WithTimeout(finished.GetTask(), request.timeout) : finished.GetTask());
    } catch (const TimeoutException&) {
        finished.SetCanceled();
        co_return HttpResponse{.networkError = "Request timeout", .timedOut = true};
    }
    co_return ReadResponse(*reply);
}

} // namespace Glimmerax::Platform
