#pragma once

#include "engine/io/http.h"
#include "engine/json.h"
#include "engine/tasks/task.h"
#include "engine/tasks/task_scope.h"
#include "family/family.h"

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Family {
class BrimloFamilyManager;
}

namespace Family::Events {

/// One event for the family backend's event service, as it travels and as the queue file keeps it.
struct BrimloUserEvent {
    using Properties = std::vector<std::pair<std::string, std::string>>;

    std::string event_type;
    std::string user_id;
    Properties user_properties;
    /// In the order in which they were set, which is the order on the wire.
    Properties event_properties;
};

void to_json(Engine::Json& json, const BrimloUserEvent& event);
void from_json(const Engine::Json& json, BrimloUserEvent& event);

/// Tells the family backend of the milestones that players reach. Each event waits in a queue file until the service
/// has taken it, so that none is lost while the device is offline or the program stops: the queue is sent in order,
/// one event per request, by one pass at a time, and an event leaves the queue only once its request succeeded.
class BrimloEventManager : public Engine::TaskScope {
public:
    static constexpr const char* QueueFileName = "queuedBrimloEvents.json";
    static constexpr const char* MilestoneEventType = "[FAM] Milestone Reached";

    /// Loads the queue from the program's data folder and starts sending what an earlier run left in it.
    BrimloEventManager(BrimloFamilyManager* manager, std::string endpoint);
    ~BrimloEventManager() { EndTasks(); }

    /// The events not yet taken by the service, the next one first.
    std::deque<BrimloUserEvent>& UnsentEvents();
    /// Queues the milestone of the current profile, saves the queue and starts a pass; a failure to send only stays
    /// in the log. Throws `InvalidOperationException` without a family manager, and `ArgumentException` without a
    /// current profile.
    void TriggerMilestoneEvent(const std::string& milestone_name);

    /// Reads the queue file. A file that cannot be decoded is logged and kept aside under another name, and the
    /// queue starts empty, so that new events are kept and never overwrite the old ones.
    void LoadUnsentEvents();
    /// Writes the whole queue; a failure is logged and the queue in memory is kept.
    void SaveUnsentEvents();
    /// The service's request for one event: throws `InvalidOperationException` while the session has no token.
    Engine::HttpRequest CreateRequest(const BrimloUserEvent& event) const;

    /// Ends when the pass under way, if any, has ended: for tests and for a quit that waits for the queue.
    Engine::Task<> WhenIdle();

private:
    /// Starts a pass, or, when one is under way, lets it go on once more after its current request.
    void TrySendUnsentEvents();
    Engine::Task<> SendingPass();
    Engine::Task<bool> SendEvent(BrimloUserEvent event);

    BrimloFamilyManager* m_manager;
    std::string m_endpoint;
    std::filesystem::path m_file;
    std::optional<std::deque<BrimloUserEvent>> m_unsentEvents;
    std::optional<Engine::Task<>> m_pass;
    bool m_passRunning = false;
    bool m_passRequested = false;
};

} // namespace Family::Events
