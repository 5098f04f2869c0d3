/*
 * Checks how play time is measured and reported. A tracker component on the root counts the time
 * in focus, and when the focus is lost it sends a learning path record for the current child and a
 * session event to the analytics. The first tests read both from recorders in memory; the last one
 * sends through the real back-end client to the local services and reads the stored record back.
 * The service and the user are set on the manager before a tracker starts.
 */
#include "family/service/family_service_backend.h"
#include "family/settings/backend_settings.h"
#include "family/support/game_time_tracker.h"
#include "tests/family/service/signers.h"
#include "tests/family/stub_environment.h"
#include "tests/support/local_services.h"

namespace Family::Testing {
namespace {

/// The family service stub, writing down the learning paths that it is sent.
class RecordingFamilyService : public BrimloFamilyServiceStub {
public:
    using BrimloFamilyServiceStub::BrimloFamilyServiceStub;
    Task<std::string> PostLearningPath(std::string userId, std::string profileId, std::string appId,
                                       LearningPathPayload payload) override
    {
        // The three ids are joined with spaces, so one string comparison checks who the record is
        // for.
        sent.push_back({userId + " " + profileId + " " + appId, payload});
        co_return std::string{};
    }
    std::vector<std::pair<std::string, LearningPathPayload>> sent;
};

class PlayTime : public StubEnvironment {
protected:
    PlayTime()
    {
        manager.Service = service;
        familySession->Data.userData = UserData{.user = User{.uuid = "family-1"}};
    }
    GameTimeTracker& StartTracker()
    {
        // The tracker gets the manager by pointer, and the step after it lets the new component
        // start before a test moves the clock.
        auto& tracker = Root().AddComponent<GameTimeTracker>(&manager);
        session.Step();
        return tracker;
    }
    void LoseFocus()
    {
        session.GetRuntime().SetFocused(false);
        // A few frames are run because the sending is started by the focus change and has to be
        // given time to finish.
        session.StepFrames(3);
    }

    std::shared_ptr<RecordingFamilyService> service = std::make_shared<RecordingFamilyService>(stubSettings.token);
};

TEST_F(PlayTime, EachLostFocusSendsTheWholeSecondsOfItsPeriodOnce)
{
    const auto child = session.Await(profiles->SynchronizedCreate("Ann"));
    profiles->SetCurrent(child);
    auto& tracker = StartTracker();
    // Fractions of a second are dropped: 12.7 gives 12 in the event and 12000 in the record, which
    // counts milliseconds.
    session.RunFor(12.7);
    LoseFocus();
    session.GetRuntime().SetFocused(true);
    // A single frame in focus is less than a second. The period is still reported, as 0, which
    // also shows that the first 12 seconds are not counted again.
    session.StepFrames(1);
    LoseFocus();
    // Sends without a change of focus and makes the third record, again with 0.
    tracker.Test();
    session.StepFrames(2);

    ASSERT_EQ(service->sent.size(), 3u);
    EXPECT_EQ(service->sent[0].first, "family-1 " + child->Id() + " org.glimmerax.algebra");
    std::vector<std::optional<std::int32_t>> durations;
    for (const auto& [who, record] : service->sent)
        durations.push_back(record.lastPlayDuration);
    EXPECT_THAT(durations, ElementsAre(12000, 0, 0));
    EXPECT_EQ(service->sent[0].second.type, "LEARNING_PATH");
    EXPECT_GT(service->sent[0].second.lastPlayTime, 1'700'000'000'000);
    EXPECT_EQ(service->sent[0].second.cumulativePlayDuration, std::nullopt);
    EXPECT_THAT(analytics->events,
                ElementsAre("Session sessionSeconds=12", "Session sessionSeconds=0", "Session sessionSeconds=0"));
}

TEST_F(PlayTime, WithoutACurrentChildNothingIsSentButTheSessionIsCounted)
{
    StartTracker();
    session.RunFor(2);
    LoseFocus();
    // A record needs a child to belong to, so it is left out with a log line, while the session
    // event below needs none.
    EXPECT_THAT(service->sent, IsEmpty());
    EXPECT_TRUE(session.Logged("no current profile"));
    EXPECT_THAT(analytics->events, ElementsAre("Session sessionSeconds=2"));

    // A tracker without a manager logs this once it starts, and asking it to send must do nothing
    // rather than crash.
    auto& orphan = Root().AddComponent<GameTimeTracker>(nullptr);
    session.Step();
    EXPECT_TRUE(session.Logged("No Brimlo Family manager attached to game object"));
    orphan.Test();
    session.Step();
    EXPECT_EQ(service->sent.size(), 0u);
}

TEST_F(PlayTime, ReachesTheChildsLearningPathRecordAtTheFamilyService)
{
    http.PassOthersTo(&session.Network());
    session.networkPace = std::chrono::milliseconds{15};
    BackendSettings backend;
    const auto services = Glimmerax::Testing::LocalServices::Settings();
    ApplyServiceSettings(backend, services);
    BearerSigner signer;
    signer.token = Glimmerax::Testing::LocalServices::AccessToken("mo", "kitchen-table", "family");
    SignerProvider provider;
    manager.Service =
        std::make_shared<BrimloFamilyServiceBackend>(backend, provider, "track", backend.oauthSettings, 20);
    // The signer is announced only after the service was built with the provider, so the service
    // has to learn of it through the provider.
    provider.Tell(&signer);
    // The same id is used below to read the record back; the two must agree.
    familySession->Data.userData = UserData{.user = User{.uuid = "27a9c3e1-parent-mo"}};
    const auto child = session.Await(profiles->SynchronizedCreate("Ben"));
    profiles->SetCurrent(child);

    StartTracker();
    session.RunFor(5.5);
    LoseFocus();
    // The request takes time on the network. Reading back before this line is logged could miss
    // the record.
    ASSERT_TRUE(session.RunUntil([this] { return session.Logged("sent Learning path"); }, 10));
    const auto stored =
        session.Await(manager.Service->GetLearningPath("27a9c3e1-parent-mo", child->Id(), "org.glimmerax.algebra"));
    // 5.5 seconds in focus count as 5 whole ones, stored as 5000.
    EXPECT_EQ(stored.lastPlayDuration, 5000);
    EXPECT_EQ(stored.type, "LEARNING_PATH");
}

} // namespace
} // namespace Family::Testing
