/*
 * Takes a request through the address checks, the routes and a simulated delivery on the game's
 * clock. A request to its own origin is cut down to a target for the routes, and their reply then
 * waits out its delay and any `Hold` before `ResponseTo` turns it into what the client sees. Other
 * origins go to the client from `PassOthersTo`, if there is one, or end as refused.
 */
#include "tests/support/recording_http.h"

#include "engine/tasks/waiting.h"
#include "engine/text.h"

namespace Glimmerax::Testing {

using namespace Engine;

namespace {

constexpr std::string_view Origin = "http://service.test";
constexpr std::string_view Unreachable = "http://unreachable.test";

HttpResponse ResponseTo(const HttpRequest& request, Reply reply)
{
    using enum Reply::Delivery;
    switch (reply.delivery) {
    case Refused: return {.failure = HttpFailure::Refused};
    case CutShort:
    case Dropped:
    case NotHttp: return {.failure = HttpFailure::Dropped};
    case Whole:
    case Never: break;
    }
    // HEAD keeps the status and headers but gets no body, as HTTP has it.
    HttpResponse response{.status = reply.status, .body = request.method == "HEAD" ? "" : std::move(reply.body)};
    // Names go out in lower case however the route spelt them: Content-Type becomes content-type.
    for (auto& [name, value] : reply.headers)
        response.headers.emplace_back(ToLower(name), std::move(value));
    return response;
}

} // namespace

std::string RecordingHttp::Url(std::string_view path)
{
    return std::string{Origin} + std::string{path};
}

std::string RecordingHttp::UnreachableUrl(std::string_view path)
{
    return std::string{Unreachable} + std::string{path};
}

void RecordingHttp::Route(std::string method, std::string path, Routes::Handler handler)
{
    m_routes.Route(std::move(method), std::move(path), std::move(handler));
}

void RecordingHttp::Route(std::string method, std::string path, Reply reply)
{
    m_routes.Route(std::move(method), std::move(path), std::move(reply));
}

void RecordingHttp::FailNext(std::string method, std::string path, Reply fault, int count)
{
    m_routes.FailNext(std::move(method), std::move(path), std::move(fault), count);
}

Task<HttpResponse> RecordingHttp::Send(HttpRequest request, CancellationToken cancellation)
{
    cancellation.ThrowIfCancellationRequested();
    if (!IsHttpUrl(request.url))
        co_return HttpResponse{.failure = HttpFailure::BadAddress};
    // Lower case serves only this comparison; the target below keeps the case it was sent in.
    if (!ToLower(request.url).starts_with(Origin)) {
        if (m_others && !request.url.starts_with(Unreachable))
            co_return co_await m_others->Send(std::move(request), std::move(cancellation));
        co_await NextFrame(cancellation);
        co_return HttpResponse{.failure = HttpFailure::Refused};
    }

    std::string target = request.url.substr(Origin.size());
    if (!target.starts_with('/'))
        target.insert(0, "/");
    // The handler runs on arrival, before any waiting, so what it changed stands even when the
    // caller cancels during the delay.
    Reply reply = m_routes.Handle({request.method, std::move(target), request.headers, request.body});
    if (request.onUploadProgress)
        request.onUploadProgress(1);

    // An answer takes a frame at least, as one from the network does.
    co_await Delay(std::chrono::duration<double>{reply.delay}.count(), cancellation);
    co_await WaitUntil([this] { return !m_held; }, cancellation);
    // The condition never holds, so only cancellation ends this wait.
    if (reply.delivery == Reply::Delivery::Never)
        co_await WaitUntil([] { return false; }, cancellation);
    co_return ResponseTo(request, std::move(reply));
}

} // namespace Glimmerax::Testing
