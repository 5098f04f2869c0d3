/*
 * Turns a reached milestone into an event, keeps it in a queue in memory and on disk, and posts
 * the queue to the event service. TriggerMilestoneEvent appends and saves before it asks for a
 * pass; SendingPass posts the front event, drops it once SendEvent returns true and saves again. A
 * pass starts from the constructor or from a new milestone, so an event whose request failed waits
 * for the next of these. The JSON functions serve both the queue file and the request body, which
 * therefore share one format.
 */
#include "family/milestones/brimlo_event_manager.h"

#include "engine/application.h"
#include "engine/errors.h"
#include "engine/io/files.h"
#include "engine/log.h"
#include "engine/tasks/waiting.h"
#include "family/app/family_manager.h"
#include "foundation/net/web_request.h"

#include <fmt/format.h>

namespace Family::Events {

using namespace Glimmerax::Engine;
namespace Http = Glimmerax::Net::Http;

namespace {

// Starts from an empty object so that an event without properties gives {} and not null, which
// PropertiesOf would refuse. Of two properties with the same key, the later value stays.
Json PropertiesJson(const BrimloUserEvent::Properties& properties)
{
    auto json = Json::object();
    for (const auto& [key, value] : properties)
        json[key] = value;
    return json;
}

// Throws when the name is missing, when its value is no object or when a property is no string.
// One such event makes LoadUnsentEvents put the whole file aside.
BrimloUserEvent::Properties PropertiesOf(const Json& json, const char* name)
{
    const auto& object = json.at(name);
    if (!object.is_object())
        throw FormatException{fmt::format("\"{}\" is no object", name)};
    BrimloUserEvent::Properties properties;
    for (const auto& [key, value] : object.items())
        properties.emplace_back(key, value.get<std::string>());
    return properties;
}

/// What the log keeps of a failed request: never its headers, which carry the token.
std::string DescribeFailedRequest(const HttpRequest& request, const std::exception_ptr& failure)
{
    int status = 0;
    std::string text;
    std::string headers;
    try {
        std::rethrow_exception(failure);
    } catch (const Http::HttpStatusException& answered) {
        status = answered.ResponseCode();
        text = answered.ResponseText();
        for (const auto& [name, value] : answered.ResponseHeaders())
            headers += fmt::format("{}: {}; ", name, value);
    } catch (...) {
        // Any other failure answered nothing: the description below tells it.
        status = 0;
    }
    // An answer of 503 reads "status 503, response received"; a connection that failed reads
    // "status 0, response none" with empty text and headers.
    return fmt::format("WebRequestError: {}, status {}, response {}, text \"{}\", headers \"{}\", error \"{}\"",
                       request.method, status, status ? "received" : "none", text, headers, Describe(failure));
}

} // namespace

// Renaming a key here changes the queue file as well: from_json would then throw on a queue that
// an earlier run saved.
void to_json(Json& json, const BrimloUserEvent& event)
{
    json = {{"event_type", event.event_type},
            {"user_id", event.user_id},
            {"user_properties", PropertiesJson(event.user_properties)},
            {"event_properties", PropertiesJson(event.event_properties)}};
}

void from_json(const Json& json, BrimloUserEvent& event)
{
    event.event_type = json.at("event_type").get<std::string>();
    event.user_id = json.at("user_id").get<std::string>();
    event.user_properties = PropertiesOf(json, "user_properties");
    event.event_properties = PropertiesOf(json, "event_properties");
}

BrimloEventManager::BrimloEventManager(BrimloFamilyManager* manager, std::string endpoint)
    : m_manager(manager), m_endpoint(std::move(endpoint)), m_file(Application::PersistentDataPath() / QueueFileName)
{
    LoadUnsentEvents();
    TrySendUnsentEvents();
}

// LoadUnsentEvents fills the optional for a missing and for a damaged file too, so there is a
// queue to return after it.
std::deque<BrimloUserEvent>& BrimloEventManager::UnsentEvents()
{
    if (!m_unsentEvents)
        LoadUnsentEvents();
    return *m_unsentEvents;
}

void BrimloEventManager::TriggerMilestoneEvent(const std::string& milestone_name)
{
    if (!m_manager)
        throw InvalidOperationException{"BrimloEventManager is not initialised!"};
    const auto profile = m_manager->ProfileManager ? m_manager->ProfileManager->Current() : nullptr;
    if (!profile)
        throw ArgumentException{"A milestone needs a current profile"};
    // The nickname and the app version are taken now, so a later change does not reach an event
    // that already waits.
    BrimloUserEvent event{
        .event_type = MilestoneEventType,
        .user_id = m_manager->session->GetUserIdOrDefault().value_or(""),
        .user_properties = {},
        .event_properties = {{"profile_id", profile->Id()},
                             {"app_name", Application::Identifier()},
                             {"milestone_name", milestone_name},
                             {"player_name", profile->Nickname()},
                             {"app_version", Application::Version()}},
    };
    UnsentEvents().push_back(std::move(event));
    // Saved before sending, so that the event is on disk if the program stops during the request.
    SaveUnsentEvents();
    TrySendUnsentEvents();
}

void BrimloEventManager::LoadUnsentEvents()
{
    // Declared outside the try block so that the log can show what was read; it stays empty when
    // the reading itself fails.
    std::string text;
    try {
        if (!Files().Exists(m_file)) {
            m_unsentEvents.emplace();
            return;
        }
        text = Files().Read(m_file);
        m_unsentEvents = ParseJson(text).get<std::deque<BrimloUserEvent>>();
    } catch (const std::exception& error) {
        Log::Error(fmt::format("LoadUnsentEvents decoding json:{}  Exception:{}", text, Describe(error)));
        Log::Guarded([this] { Files().Rename(m_file, m_file.string() + ".damaged"); });
        m_unsentEvents.emplace();
    }
}

void BrimloEventManager::SaveUnsentEvents()
{
    std::string text;
    try {
        text = Json(UnsentEvents()).dump();
        ReplaceFile(Files(), m_file, text);
    } catch (const std::exception& error) {
        Log::Error(fmt::format("SaveUnsentEvents decoding json:{}  Exception:{}", text, Describe(error)));
    }
}

HttpRequest BrimloEventManager::CreateRequest(const BrimloUserEvent& event) const
{
    if (m_endpoint.empty())
        throw InvalidOperationException{"The family backend names no event service"};
    // Read anew for each request and not kept in the event, so an event from an earlier run goes
    // out with the present session's token.
    const auto& token = m_manager ? m_manager->session->GetAuthorizationToken() : std::nullopt;
    if (!token || token->access_token.empty())
        throw InvalidOperationException{"The session has no token for the event service"};
    auto request = Http::WebRequestBuilder::BuildRequest("POST", m_endpoint, 0);
    Http::WebRequestBuilder::SetHeaders(
        request, {{"Authorization", "Bearer " + token->access_token}, {"Content-Type", "application/json"}});
    request.body = Json(event).dump();
    return request;
}

Task<> BrimloEventManager::WhenIdle()
{
    // Checked again after each wait, since a new pass may have begun meanwhile. The copy keeps the
    // awaited task when m_pass is replaced.
    while (m_passRunning && m_pass)
        co_await Task<>{*m_pass};
}

void BrimloEventManager::TrySendUnsentEvents()
{
    if (m_passRunning) {
        m_passRequested = true;
        return;
    }
    m_pass = SendingPass();
}

Task<> BrimloEventManager::SendingPass()
{
    m_passRunning = true;
    // Clears the flag however the pass ends, also when a cancellation leaves it as an exception;
    // otherwise later calls would only set m_passRequested and nothing more would be sent.
    const struct Ended {
        bool& running;
        ~Ended() { running = false; }
    } ended{m_passRunning};
    // If B is queued while the request for A is under way and A fails, the inner loop breaks, but
    // the request flag brings one more round, which tries A again and then B. Without a new
    // milestone a failure ends the pass.
    do {
        m_passRequested = false;
        while (!UnsentEvents().empty()) {
            const bool sent = co_await SendEvent(UnsentEvents().front());
            if (!sent)
                break;
            // The front is still the event just sent, because milestones are appended at the back.
            // If the program stops before the save below, the next run sends this event again.
            UnsentEvents().pop_front();
            SaveUnsentEvents();
        }
    } while (m_passRequested);
}

// Takes the event by value, so the coroutine owns its copy while it is suspended. False means that
// the event must stay in the queue.
Task<bool> BrimloEventManager::SendEvent(BrimloUserEvent event)
{
    HttpRequest request;
    try {
        request = CreateRequest(event);
    } catch (const std::exception& error) {
        Log::Exception(error);
        co_return false;
    }
    const auto outcome = co_await Settle(Http::SendWebRequest(request));
    if (!outcome.error)
        co_return true;
    // A cancellation is no failed delivery: it goes on to end the pass, without a log entry, and
    // the event stays queued.
    if (IsCancellation(outcome.error))
        std::rethrow_exception(outcome.error);
    Log::Exception(outcome.error);
    Log::Error(DescribeFailedRequest(request, outcome.error));
    co_return false;
}

} // namespace Family::Events
