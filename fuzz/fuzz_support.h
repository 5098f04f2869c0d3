#pragma once

#include "engine/errors.h"
#include "engine/io/http.h"
#include "engine/tasks/task.h"
#include "foundation/net/authenticator.h"
#include "platform/headless/headless_session.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

/// What every fuzz target shares: the engine that readers of files and answers run in, and the rule that a reader
/// may refuse its input only with one of the program's own errors. Any other exception escapes, and is a finding.
namespace Glimmerax::Fuzzing {

/// Made at the first input and kept for the whole run, since making one takes far longer than reading an input.
inline Platform::HeadlessSession& Session(Platform::HeadlessSettings settings = {})
{
    static Platform::HeadlessSession session{std::move(settings)};
    session.log.clear();
    return session;
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

/// Runs a reader, and lets only its documented way of refusing pass.
template <class Reader>
void Read(Reader&& reader)
{
    try {
        reader();
    } catch (const Engine::Exception&) { // NOLINT(bugprone-empty-catch): the refusal that the reader documents
    }
}

/// Stands in for the network of the readers of answers: every request gets the answer set last, at once.
class CannedHttp : public Engine::IHttpClient {
public:
    Engine::HttpResponse answer;

    /// Every request from now on gets this status with this JSON body.
    void AnswerJson(int status, std::string body)
    {
        answer = {.status = status, .headers = {{"content-type", "application/json"}}, .body = std::move(body)};
    }

    Engine::Task<Engine::HttpResponse> Send(Engine::HttpRequest, Engine::CancellationToken) override
    {
        return Engine::CompletedTask(answer);
    }
};

/// Signs every request with a made-up bearer token.
class MadeUpSigner : public IAuthenticator {
public:
    bool CanAuthenticate() const override { return true; }
    void AuthenticateRequestHeaders(Engine::HttpFields& headers) const override
    {
        Engine::SetField(headers, "Authorization", "Bearer made-up-access");
    }
};

/// The session of a target that reads answers, over the canned network.
inline Platform::HeadlessSession& SessionAnswering(CannedHttp& http)
{
    Platform::HeadlessSettings settings;
    settings.http = &http;
    return Session(std::move(settings));
}

/// The status that a byte chooses: mostly success, and the refusals that the services name.
inline int Status(std::uint8_t choice)
{
    constexpr int statuses[] = {200, 200, 200, 200, 201, 204, 400, 401, 403, 404, 409, 500};
    return statuses[choice % std::size(statuses)];
}

/// The session of a target whose input is a request's answer: the first byte, divided by `requests`, chooses the
/// status, the rest is the JSON body; the first byte's remainder is left to choose the request.
inline Platform::HeadlessSession& SessionAnsweringWith(const std::uint8_t* data, std::size_t size, int requests)
{
    static CannedHttp http;
    auto& session = SessionAnswering(http);
    http.AnswerJson(Status(data[0] / requests), std::string{Text(data + 1, size - 1)});
    return session;
}

/// The runtime's clock moves by a third of a second at most in one frame, however long the frame is.
inline constexpr double LongestFrame = 1.0 / 3;

/// Runs frames of the longest length until the condition holds, for at most a minute on the session's clock: the
/// readers' waits between tries and their time limits pass in few frames, and frames that do nothing else cost little.
template <class Condition>
bool RunSoonUntil(Platform::HeadlessSession& session, const Condition& condition)
{
    for (double passed = 0; !condition(); passed += LongestFrame) {
        if (passed >= 60)
            return false;
        session.Step(LongestFrame);
    }
    return true;
}

/// A canned answer ends a request before any frame has run, so the time limit that each request set would still wait
/// on the clock, and go off in the frames of a later input. The longest that the readers here set, on the token
/// endpoints and the cloud, is 20 s; each second more would cost every input the fixed steps of a second.
inline void LetTimeLimitsPass(Platform::HeadlessSession& session)
{
    constexpr double longestTimeLimit = 20;
    constexpr int frames = static_cast<int>(longestTimeLimit / LongestFrame) + 1;
    for (int frame = 0; frame < frames; ++frame)
        session.Step(LongestFrame);
}

/// Forgets, as an input ends, what it left behind: the session's log and the canned answer. libFuzzer takes memory
/// that an input allocated and did not free for a leak, and looks for one over the whole heap after each such input,
/// which takes far longer than the input.
class Forgetting {
public:
    explicit Forgetting(Platform::HeadlessSession& session, CannedHttp* http = nullptr)
        : m_session(session), m_http(http)
    {}
    Forgetting(const Forgetting&) = delete;
    Forgetting& operator=(const Forgetting&) = delete;
    ~Forgetting()
    {
        m_session.log.clear();
        if (m_http)
            m_http->answer = {};
    }

private:
    Platform::HeadlessSession& m_session;
    CannedHttp* m_http;
};

/// Runs a request to its end on the session's clock, and gives its result. It may fail only with one of the program's
/// own errors, as `Read` lets pass; an answer that leaves it hanging is a finding too.
template <class T>
std::optional<T> Finish(Platform::HeadlessSession& session, const Engine::Task<T>& task)
{
    if (!RunSoonUntil(session, [&] { return task.IsDone(); }))
        __builtin_trap();
    LetTimeLimitsPass(session);
    try {
        return task.Result();
    } catch (const Engine::Exception&) {
        return std::nullopt;
    }
}

inline bool Finish(Platform::HeadlessSession& session, const Engine::Task<>& task)
{
    if (!RunSoonUntil(session, [&] { return task.IsDone(); }))
        __builtin_trap();
    LetTimeLimitsPass(session);
    try {
        task.Result();
        return true;
    } catch (const Engine::Exception&) {
        return false;
    }
}

} // namespace Glimmerax::Fuzzing
