/*
 * Checks how experiments travel from the split service into the family store and the user's
 * analytics properties, and how profiles, accounts and videos are reported. FetchExperiments fills
 * the stored cache and GetExperimentValue answers from it, so a test awaits the fetch before it
 * asks, and may also read or damage the stored text directly. Analytics calls are collected in
 * lists and maps for comparison.
 */
#include "family/abtesting/ab_test_manager.h"
#include "family/analytics/analytics_handlers.h"
#include "tests/family/stub_environment.h"
#include "tests/support/local_services.h"

#include <gmock/gmock.h>

namespace Family {
namespace {

using namespace testing;
using Glimmerax::Testing::RecordingHttp;
using Glimmerax::Testing::Reply;
using Testing::RecordingAnalytics;

constexpr const char* SkipCreation = "games.experiments.onboarding_skip_profile_creation";

/// The split service's answers on a device whose family store is fresh.
class SplitTests : public Glimmerax::Testing::FoundationTest {
protected:
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<Yarv::Persistence::DataPersistence> store = OpenFamilyStore();
    // Comes last because members are built in order of declaration and it takes the two above. The
    // space in the identifier shows that it is escaped in the address, as %20.
    ABTests::ABTestManager manager{analytics, store, RecordingHttp::Url("/split"), [] { return "auto_1 2"; }};
};

TEST_F(SplitTests, KeepsTheExperimentsThatAreTextsAndTagsTheUserWithThem)
{
    http.Route("GET", "/split", Reply{.body = R"({"result": {"message": "ok", "code": 0}, "content": {
        "games.experiments.onboarding_skip_profile_creation": "do_skip", "experiment_count": 3, "colour": "red"}})"});
    session.Await(manager.FetchExperiments());

    EXPECT_EQ(manager.GetExperimentValue(SkipCreation), "do_skip");
    // The value was the number 3, not a text, so it was not kept and asking for it is logged.
    EXPECT_EQ(manager.GetExperimentValue("experiment_count"), std::nullopt);
    EXPECT_TRUE(session.Logged("Tried to fetch non existent A/B experiment experiment_count"));
    // The entry colour is missing as well, though its value is a text, so being a text is not
    // enough to be kept.
    EXPECT_EQ(analytics->userProperties, (std::map<std::string, std::string>{{SkipCreation, "do_skip"}}));
    ASSERT_THAT(http.Requests(), SizeIs(1));
    EXPECT_THAT(http.Requests()[0].target, StartsWith("/split?uuid=auto_1%202&primary_usage=social&lang="));
    EXPECT_THAT(http.Requests()[0].target, EndsWith("&app_store="));
}

TEST_F(SplitTests, AnAnswerWithoutContentEmptiesTheCacheAndAFailureKeepsIt)
{
    http.Route("GET", "/split", Reply{.body = R"({"Content": {"experiment_a": "b"}})"});
    session.Await(manager.FetchExperiments());
    ASSERT_EQ(manager.GetExperimentValue("experiment_a"), "b");

    // A refused request ends the fetch without throwing: it leaves an event, and the earlier
    // answer stays in use.
    http.FailNext("GET", "/split", Reply{.status = 503});
    session.Await(manager.FetchExperiments());
    EXPECT_EQ(manager.GetExperimentValue("experiment_a"), "b");
    EXPECT_THAT(analytics->events,
                ElementsAre(AllOf(StartsWith("Get SplitTool A/B groups Failed result=ProtocolError error="),
                                  EndsWith("error_type=HttpStatusException"))));

    // A body that cannot be parsed does throw out of the fetch, so a caller has to expect it, but
    // the cache is still untouched.
    http.FailNext("GET", "/split", Reply{.body = "not json"});
    EXPECT_ANY_THROW(session.Await(manager.FetchExperiments()));
    EXPECT_EQ(manager.GetExperimentValue("experiment_a"), "b");

    // A valid answer without content counts as an answer: the cache becomes an empty object and
    // experiment_a is gone.
    http.Route("GET", "/split", Reply{.body = R"({"result": {"message": "ok", "code": 0}})"});
    session.Await(manager.FetchExperiments());
    EXPECT_EQ(store->GetString(ABTests::ABTestManager::CacheKey, ""), "{}");
    EXPECT_TRUE(session.Logged("did not get content when fetching from SplitTool"));
}

TEST_F(SplitTests, WithoutAnAnswerYetNoExperimentHasAValue)
{
    // A first start asks before any answer has come: the device is in the control group, and nothing went wrong.
    EXPECT_EQ(manager.GetExperimentValue(SkipCreation), std::nullopt);
    EXPECT_THAT(session.Problems(), IsEmpty());
    // A damaged cache reads like an empty one instead of throwing.
    store->SetString(ABTests::ABTestManager::CacheKey, "[damaged");
    EXPECT_EQ(manager.GetExperimentValue(SkipCreation), std::nullopt);

    ABTests::ABTestManager unset{analytics, store, "", [] { return "auto_1"; }};
    session.Await(unset.FetchExperiments());
    EXPECT_THAT(http.Requests(), IsEmpty()) << "no address, no request";
}

TEST_F(SplitTests, TheStandInsSplitServiceKeepsADeviceInTheControlGroupUntilItIsToldOtherwise)
{
    // No route is set in this test, so the requests go on to the session's own network and reach
    // the local service.
    http.PassOthersTo(&session.Network());
    const auto services = Glimmerax::Testing::LocalServices::Settings();
    BackendSettings backend;
    ApplyServiceSettings(backend, services);
    const std::string device = "device-" + std::to_string(std::rand());
    // NOLINTNEXTLINE(performance-no-automatic-move): the identifier is asked for at each fetch, so it is copied out
    ABTests::ABTestManager split{analytics, store, backend.splitToolEndPoint, [device] { return device; }};
    session.Await(split.FetchExperiments());
    EXPECT_EQ(split.GetExperimentValue(SkipCreation), "dont_skip");

    // This tells the service what to answer for this uuid; the manager learns of it only at its
    // next fetch.
    const auto told =
        session.Await(session.Network().Send({.method = "POST",
                                              .url = services.backendUrl + "/control/split",
                                              .headers = {{"Content-Type", "application/json"}},
                                              .body = R"({"uuid": ")" + device + R"(", "content": {")" + SkipCreation +
                                                      R"(": "do_skip", "experiment_size": 2, "colour": "red"}})"}));
    ASSERT_EQ(told.status, 204) << told.body;
    session.Await(split.FetchExperiments());
    EXPECT_EQ(split.GetExperimentValue(SkipCreation), "do_skip");
    // Of the three entries sent only one is stored; the number and the colour are left out.
    EXPECT_EQ(store->GetString(ABTests::ABTestManager::CacheKey, ""),
              std::string{R"({")"} + SkipCreation + R"(":"do_skip"})");
}

// An id source in the test's hands: setting id announces nothing, and raising modified leaves id
// as it is.
class StubUserIds : public IUserIdProvider {
public:
    const Engine::Event<const std::optional<std::string>&>& OnUserIdModified() const override { return modified; }
    std::optional<std::string> GetUserIdOrDefault() const override { return id; }

    Engine::Event<const std::optional<std::string>&> modified;
    std::optional<std::string> id = "auto_5f3a";
};

TEST(FamilyAnalytics, FollowTheCurrentProfileAndTheAccountsRealId)
{
    Glimmerax::Platform::HeadlessSession session;
    const auto analytics = std::make_shared<RecordingAnalytics>();
    Brimlo::Profiles::ProfileManager profiles{10};
    Analytics::AnalyticsProfileIdSetter profileId{profiles, analytics};
    // The setter reports as soon as it is built, before a profile has been selected.
    EXPECT_EQ(analytics->userProperties["profile_id"], "not_set");
    const auto lio = std::make_shared<Brimlo::Profiles::Profile>("7", "Lio");
    Brimlo::Profiles::IProfileManagerExtensions::AddAndSelect(profiles, lio);
    EXPECT_EQ(analytics->userProperties["profile_id"], "7");

    StubUserIds ids;
    Analytics::AnalyticsUserIdSetter userId{ids, analytics};
    EXPECT_THAT(analytics->userIds, IsEmpty()) << "a default id is no account";
    // Only u-1 is an account's id; one that begins with auto_, an empty one and none at all are
    // passed over.
    for (const std::optional<std::string>& next : {std::optional<std::string>{"u-1"}, {"auto_9"}, {""}, {}})
        ids.modified.Raise(next);
    EXPECT_THAT(analytics->userIds, ElementsAre("u-1"));

    // Declared before the handlers, so the events outlive them.
    Engine::Event<> created;
    Engine::Event<const Brimlo::Profiles::ProfilePtr&> launched;
    Engine::Event<const std::string&> video;
    Analytics::GameProfileAnalyticsHandler screen{created, launched, analytics};
    Analytics::VideoAnalyticsHandler player{video, analytics};
    // Listens to the same events without analytics: raising them must not fail on the null
    // pointer, and each is still reported just once.
    Analytics::GameProfileAnalyticsHandler silent{created, launched, nullptr};
    created.Raise();
    launched.Raise(lio);
    video.Raise("https://videos.example/intro.m3u8");
    EXPECT_THAT(analytics->events, ElementsAre("Create Profile", "Choose Profile",
                                               "View Video video_url=https://videos.example/intro.m3u8"));
}

} // namespace
} // namespace Family
