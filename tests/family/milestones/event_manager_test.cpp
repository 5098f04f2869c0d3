/*
 * Checks that milestones survive in a queue file until the event service has accepted them, in
 * order and without duplicates. Triggering a milestone writes it to the file and starts a pass
 * that sends from the head of the queue, and an entry leaves the file after a successful answer.
 * The fixture plays the service with a recording HTTP layer whose answers can be changed, delayed
 * or held back, so a test can look at the file in between. The last test sends to a local service
 * instead, across a simulated restart.
 */
#include "engine/application.h"
#include "engine/log.h"
#include "family/milestones/brimlo_event_manager.h"
#include "tests/family/stub_environment.h"
#include "tests/support/local_services.h"

#include <gmock/gmock.h>

namespace Family::Testing {
namespace {

using Events::BrimloEventManager;
using testing::ElementsAre;
using testing::HasSubstr;

const char* const EventsPath = "/api/v1/events";

/// The milestone names of a queue or of what a service took.
std::vector<std::string> Milestones(const Engine::Json& events)
{
    std::vector<std::string> names;
    // Works for queue entries and sent bodies alike, since both have the same form; every event
    // has to carry a milestone name.
    for (const auto& event : events)
        names.push_back(event["event_properties"]["milestone_name"]);
    return names;
}

class Milestones_ : public StubEnvironment {
protected:
    // Prepares what a successful send needs: a user id, a token, a current profile and a route
    // that answers 204. Tests take one of these away or replace the route.
    Milestones_()
    {
        familySession->Data.defaultUserId = "auto_" + std::to_string(std::rand());
        familySession->Data.token = AuthorizationToken{"a-token", 3600, "", "public", "Bearer"};
        const auto profile = std::make_shared<Profiles::Profile>("p-" + std::to_string(std::rand()), "Mila");
        profiles->Add(profile);
        profiles->SetCurrent(profile);
        http.Route("POST", EventsPath, Reply{.status = 204});
    }

    std::unique_ptr<BrimloEventManager> Start(const std::string& endpoint = RecordingHttp::Url(EventsPath))
    {
        auto events = std::make_unique<BrimloEventManager>(&manager, endpoint);
        // Creating the manager already sends what the file still holds, so this waits until that
        // pass is over. Tests that need to act during the first pass create the manager
        // themselves.
        session.Await(events->WhenIdle());
        return events;
    }
    // Reads the file again on each call, so it shows the saved state and not the manager's memory.
    Engine::Json QueueFile() const { return Engine::ParseJson(ReadFile(BrimloEventManager::QueueFileName)); }
    std::vector<std::string> SentMilestones() const
    {
        // Counts requests and not successes: an event that was refused and sent again appears
        // twice.
        auto sent = Engine::Json::array();
        for (const auto& request : http.Requests())
            sent.push_back(Engine::ParseJson(request.body));
        return Milestones(sent);
    }
    void QueueInFile(const std::vector<std::string>& names)
    {
        // Has to run before a manager is created, because the queue is loaded at that moment.
        auto queue = Engine::Json::array();
        for (const auto& name : names)
            queue.push_back({{"event_type", "[FAM] Milestone Reached"},
                             {"user_id", "u"},
                             {"user_properties", Engine::Json::object()},
                             {"event_properties", {{"milestone_name", name}}}});
        WriteFile(BrimloEventManager::QueueFileName, queue.dump());
    }
};

TEST_F(Milestones_, AMilestoneIsQueuedInTheFileAndSentWithTheSessionsTokenAndTheProfile)
{
    const auto events = Start();
    EXPECT_TRUE(http.Requests().empty()) << "nothing is queued at the first start";
    // Holding the answers keeps the event unsent while the file is examined. Without it, the entry
    // might already be gone.
    http.Hold();
    events->TriggerMilestoneEvent("first_level_won");
    EXPECT_THAT(Milestones(QueueFile()), ElementsAre("first_level_won")) << "the file holds it before it is sent";
    http.Release();
    session.Await(events->WhenIdle());

    ASSERT_EQ(http.Requests().size(), 1u);
    const auto request = http.Requests()[0];
    EXPECT_EQ(Engine::FindField(request.headers, "Authorization"), "Bearer a-token");
    EXPECT_EQ(Engine::FindField(request.headers, "Content-Type"), "application/json");
    const auto event = Engine::ParseJson(request.body);
    // The user id is the session's default one, since no user data is set. Profile, player and app
    // details are added by the manager; the caller gave only the milestone's name.
    EXPECT_EQ(event.dump(), Engine::Json({{"event_type", "[FAM] Milestone Reached"},
                                          {"user_id", familySession->Data.defaultUserId},
                                          {"user_properties", Engine::Json::object()},
                                          {"event_properties",
                                           {{"profile_id", profiles->Current()->Id()},
                                            {"app_name", Engine::Application::Identifier()},
                                            {"milestone_name", "first_level_won"},
                                            {"player_name", "Mila"},
                                            {"app_version", Engine::Application::Version()}}}})
                                .dump());
    EXPECT_TRUE(QueueFile().empty());
}

TEST_F(Milestones_, AFailedSendKeepsItsEventAtTheHeadForTheNextPass)
{
    QueueInFile({"a", "b", "c"});
    // Refuses only the event named b. The quotes belong to the search, as a bare b would also
    // match other words in the body.
    http.Route("POST", EventsPath, [](const ReceivedRequest& request) {
        return Reply{.status = request.body.find("\"b\"") != std::string::npos ? 500 : 204};
    });
    // Subscribes before the start, because the failure is logged during the first pass.
    std::vector<std::string> logged;
    const auto logging = Engine::Log::MessageReceived().Subscribe(
        [&](const Engine::LogMessage& message) { logged.push_back(message.text); });
    const auto events = Start();
    // a is accepted and leaves the queue, b gets 500 and ends the pass, and c is not tried, which
    // preserves the order.
    EXPECT_THAT(SentMilestones(), ElementsAre("a", "b"));
    EXPECT_THAT(Milestones(QueueFile()), ElementsAre("b", "c"));
    EXPECT_THAT(logged, Contains(HasSubstr("WebRequestError: POST, status 500")));
    // The failure is logged with its method and status, but the bearer token must stay out of the
    // log.
    EXPECT_THAT(logged, Not(Contains(HasSubstr("a-token"))));

    // Replaces the earlier route. Triggering d starts a new pass that begins with the b left at
    // the head, so b, c and d follow, and b is listed twice in all.
    http.Route("POST", EventsPath, Reply{.status = 204});
    events->TriggerMilestoneEvent("d");
    session.Await(events->WhenIdle());
    EXPECT_THAT(SentMilestones(), ElementsAre("a", "b", "b", "c", "d"));
    EXPECT_TRUE(QueueFile().empty());
}

TEST_F(Milestones_, PassesThatOverlapSendEachEventOnceAndInOrder)
{
    QueueInFile({"left_from_before"});
    // Each answer takes 200 ms, while the two milestones are triggered after about 50 and 100 ms.
    // Both therefore arrive while the first event is still under way, and none may be sent twice
    // or overtake another.
    http.Route("POST", EventsPath, Reply{.status = 204, .delay = std::chrono::milliseconds{200}});
    BrimloEventManager events{&manager, RecordingHttp::Url(EventsPath)};
    session.RunFor(0.05);
    events.TriggerMilestoneEvent("one");
    session.RunFor(0.05);
    events.TriggerMilestoneEvent("two");
    session.Await(events.WhenIdle());
    EXPECT_THAT(SentMilestones(), ElementsAre("left_from_before", "one", "two"));
    EXPECT_TRUE(QueueFile().empty());
}

TEST_F(Milestones_, WithoutATokenOrAnAddressEverythingStaysQueued)
{
    for (const auto& endpoint : {std::string{}, RecordingHttp::Url(EventsPath)}) {
        // The token is absent in both passes, so nothing may be sent, and waiting for idle must
        // still end.
        familySession->Data.token.reset();
        const auto events = Start(endpoint);
        events->TriggerMilestoneEvent("offline");
        session.Await(events->WhenIdle());
    }
    EXPECT_TRUE(http.Requests().empty());
    // The second manager loaded the first one's entry from the file and appended its own, hence
    // two.
    EXPECT_THAT(Milestones(QueueFile()), ElementsAre("offline", "offline"));
}

TEST_F(Milestones_, ADamagedQueueFileIsKeptAsideAndNewMilestonesAreStillKept)
{
    // An array cut off in the middle, as an interrupted write could leave it.
    WriteFile(BrimloEventManager::QueueFileName, "[{\"event_type\": ");
    http.Hold();
    const auto events = std::make_unique<BrimloEventManager>(&manager, RecordingHttp::Url(EventsPath));
    EXPECT_TRUE(events->UnsentEvents().empty());
    // The damaged text is kept unchanged under another name, so the new queue does not overwrite
    // it.
    EXPECT_EQ(ReadFile(std::string{BrimloEventManager::QueueFileName} + ".damaged"), "[{\"event_type\": ");
    events->TriggerMilestoneEvent("after_damage");
    EXPECT_THAT(Milestones(QueueFile()), ElementsAre("after_damage"));
    http.Release();
    session.Await(events->WhenIdle());
    EXPECT_THAT(SentMilestones(), ElementsAre("after_damage"));
}

TEST_F(Milestones_, AMilestoneNeedsTheFamilyManagerAndACurrentProfile)
{
    // A manager can be created without the family manager; only triggering a milestone fails. A
    // missing profile is reported with a different exception type.
    BrimloEventManager orphan{nullptr, RecordingHttp::Url(EventsPath)};
    EXPECT_THROW(orphan.TriggerMilestoneEvent("x"), Engine::InvalidOperationException);
    plainProfiles.Clear();
    const auto events = Start();
    EXPECT_THROW(events->TriggerMilestoneEvent("x"), Engine::ArgumentException);
}

/// The events against the stand-in's event service, with the token of a family who signed in for real.
class StandInMilestones : public Milestones_ {
protected:
    StandInMilestones()
    {
        // Requests without a route of their own go on to the network, which is how events reach
        // the local service.
        http.PassOthersTo(&session.Network());
        session.networkPace = std::chrono::milliseconds{15};
        // Replaces the token set by the base constructor, which has run by now, with one that the
        // service itself issued.
        familySession->Data.token->access_token = LocalServices::AccessToken("mo", "kitchen-table");
    }
    /// The milestones of this test's profile that the service took, in the order they came.
    std::vector<std::string> Received()
    {
        // The service lists events of other tests and runs as well, so only those with this
        // profile's id are kept, in the order received.
        const auto answer = session.Await(session.Network().Send({.url = services.backendUrl + "/control/events"}));
        auto mine = Engine::Json::array();
        for (const auto& event : Engine::ParseJson(answer.body))
            if (event["event_properties"].value("profile_id", "") == profiles->Current()->Id())
                mine.push_back(event);
        return Milestones(mine);
    }

    Glimmerax::ServiceSettings services = LocalServices::Settings();
};

TEST_F(StandInMilestones, ReachTheServiceInOrderExactlyOnceAcrossARestart)
{
    {
        // The inner block destroys this manager before the next one starts, as ending the app
        // would. Only the file carries the two events over.
        const auto offline = Start(RecordingHttp::UnreachableUrl(EventsPath));
        offline->TriggerMilestoneEvent("level_1");
        offline->TriggerMilestoneEvent("level_2");
        session.Await(offline->WhenIdle());
    }
    EXPECT_THAT(Milestones(QueueFile()), ElementsAre("level_1", "level_2"));

    BackendSettings backend;
    ApplyServiceSettings(backend, services);
    // Sends level_1 and level_2 from the file before it returns, so level_3 is triggered after
    // them and must arrive last.
    const auto events = Start(backend.brimloEventEndPoint);
    events->TriggerMilestoneEvent("level_3");
    session.Await(events->WhenIdle());
    EXPECT_THAT(Received(), ElementsAre("level_1", "level_2", "level_3"));
    EXPECT_TRUE(QueueFile().empty());
}

} // namespace
} // namespace Family::Testing
