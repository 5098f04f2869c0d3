/*
 * Checks how analytics events are queued, batched, stored and sent by the web client, and what the
 * native and the logging forms pass on. For the web client the fixture keeps one run of the
 * program at a time; starting another saves the store and rebuilds everything from the file, so
 * unsent events travel from run to run. Recorded requests then show which events went out
 * together. The remaining tests cover the text form of a property and the set-up order of a native
 * library.
 */
#include "foundation/analytics/debug_log_analytics.h"
#include "foundation/analytics/native_analytics.h"
#include "foundation/analytics/web/web_analytics.h"
#include "foundation/storage/file_base_data_storage.h"
#include "tests/foundation/fixture.h"

namespace Glimmerax::Testing {
namespace {

using namespace Analytics;
using namespace AmplitudeWeb;
using namespace Yarv::Persistence;

class WebAnalytics : public FoundationTest {
protected:
    /// The client and what it stands on, as one run of the program has them.
    struct Run {
        // The file is loaded before the storer is initialised, so the storer finds the events of
        // the last run. The first run has no file and starts empty.
        Run(const AmplitudeWebService::Settings& settings, const ISerializor& serializer)
            : store(std::make_shared<ObjectFileStorer>(serializer, DataFile("app.json"))), service(settings)
        {
            if (Files().Exists(DataFile("app.json")))
                store.Load();
            storer.Initialize();
        }

        // The order of these members matters: the storer refers to the store, and the client to
        // the service and the storer, so each must be built after what it uses.
        FileBaseDataStorage store;
        AmplitudeWebService service;
        AmplitudeWebUnsentEventStorer storer{store};
        AmplitudeWebAnalytics client{service, storer};
    };

    WebAnalytics() { Answer({}); }

    void Answer(const Reply& reply) { http.Route("POST", "/2/httpapi", reply); }
    /// The last run ends without being disposed, as in a crash after a save.
    void Start()
    {
        if (run)
            run->store.Save();
        // Destroys the old run, then builds the new one from the current settings. A test
        // therefore changes the settings before it calls Start.
        run.emplace(settings, serializer);
        // The key given here does not count; the one in the settings decides whether anything is
        // sent, as the test without a key shows.
        run->client.Initialize("ignored", "Algebra");
    }
    void LogEvents(int first, int last)
    {
        for (int number = first; number <= last; ++number)
            run->client.LogEvent(std::to_string(number));
    }
    void RunUntilUnsent(std::size_t count)
    {
        // A failed ASSERT returns from this helper only, so the calling test still runs on.
        ASSERT_TRUE(session.RunUntil([&] { return run->storer.GetUnsentEvents().size() == count; }));
    }
    /// For each request, its first and last event: "1-5".
    std::vector<std::string> Batches() const
    {
        std::vector<std::string> batches;
        for (const auto& request : http.Requests()) {
            // Events are named by their number, so the first and last names tell the range of a
            // request.
            const Json events = ParseJson(request.body).at("events");
            batches.push_back(events.front().value("event_type", "") + "-" + events.back().value("event_type", ""));
        }
        return batches;
    }

    JsonUtilitySerializor serializer;
    AmplitudeWebService::Settings settings{
        .apiKey = "key", .endpoint = RecordingHttp::Url("/2/httpapi"), .timeout = 100};
    std::optional<Run> run;
};

TEST_F(WebAnalytics, SendsWithTheFifthEventAndThenWithEveryTenth)
{
    Start();
    LogEvents(1, 5);
    RunUntilUnsent(0);
    // The first batch has emptied the queue. Events 6 to 15 fill the next ten, and 16 stays
    // behind, hence one unsent.
    LogEvents(6, 16);
    RunUntilUnsent(1);
    EXPECT_THAT(Batches(), ElementsAre("1-5", "6-15"));
}

TEST_F(WebAnalytics, TheWireHasTheUserAsTheyWereAndNoIdentifiers)
{
    // With two events per batch the first waits for the second, and both share one request.
    settings.minEventPerBatch = 2;
    run.emplace(settings, serializer);
    run->client.SetUserID("child-7");
    run->client.SetUserProperty("level", 1);
    run->client.LogEvent("Won", {{"share", 0.1f}, {"hinted", false}, {"name", "é"}});
    // Changed between the two events: the first must keep level 1, although it is sent only after
    // the change.
    run->client.SetUserProperty("level", "two");
    run->client.LogEvent("Left");
    RunUntilUnsent(0);

    const auto request = http.Requests().at(0);
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
    // The float 0.1f is written as 0.1 and not with the digits of its conversion to double. The
    // user id set above appears nowhere in the body.
    EXPECT_EQ(
        request.body,
        R"({"api_key":"key","events":[{"event_type":"Won","event_properties":{"share":0.1,"hinted":false,"name":"é"},)"
        R"("time":1767225600000,"user_properties":{"level":1}},{"event_type":"Left","event_properties":{},)"
        R"("time":1767225600000,"user_properties":{"level":"two"}}]})");
}

TEST_F(WebAnalytics, WhatCouldNotBeSentGoesOutAtTheNextStart)
{
    using enum Reply::Delivery;
    // A short timeout, so that the reply that never arrives also ends as a failure.
    settings.timeout = 5;
    Answer({.status = 503});
    Start();
    // Four events are one short of a first batch, so logging sends nothing and every attempt below
    // comes from a start.
    LogEvents(1, 4);
    for (const Reply& reply : {Reply{.status = 503},
                               {.body = "{}", .delivery = CutShort},
                               {.delivery = Dropped},
                               {.body = "nonsense\n\n", .delivery = NotHttp},
                               {.delivery = Never}}) {
        Answer(reply);
        // Cleared before the start, so the awaited line can only come from this reply and not from
        // the one before.
        session.log.clear();
        Start();
        ASSERT_TRUE(
            session.RunUntil([&] { return session.Logged("AmplitudeWebAnalytics batch of 4 not sent, Error="); }));
        EXPECT_EQ(run->storer.GetUnsentEvents().size(), 4);
    }
    Answer({});
    settings.timeout = 100;
    Start();
    RunUntilUnsent(0);
    EXPECT_EQ(Batches().back(), "1-4");
}

TEST_F(WebAnalytics, ALateAnswerNeitherRepeatsNorDropsUnsentEvents)
{
    // The 16 events below exceed this limit by three while 1 to 5 are still on their way. If the
    // oldest, 1 to 3, are dropped from the queue, the answer may remove only 4 and 5; taking five
    // off the front would lose 6 to 8.
    settings.maxUnsentEventStorage = 13;
    http.Hold();
    Start();
    LogEvents(1, 16);
    ASSERT_TRUE(session.RunUntil([&] { return !http.Requests().empty(); }));
    // Enough events for another batch are waiting, but no second request may go out while the
    // first is unanswered.
    session.RunFor(1);
    EXPECT_THAT(Batches(), ElementsAre("1-5"));

    http.Release();
    RunUntilUnsent(0);
    EXPECT_THAT(Batches(), ElementsAre("1-5", "6-16"));
}

TEST_F(WebAnalytics, WithoutAKeyNothingIsSentAndOnlyTheNewestAreKept)
{
    settings.apiKey.clear();
    Start();
    LogEvents(1, 101);
    session.RunFor(1);
    EXPECT_THAT(Batches(), IsEmpty());

    settings.apiKey = "key";
    Start();
    // Of 101 events the oldest was dropped, leaving 2 to 101. One batch takes 30 of these 100,
    // namely 2 to 31, so 70 remain.
    RunUntilUnsent(70);
    EXPECT_THAT(Batches(), ElementsAre("2-31"));
}

TEST_F(WebAnalytics, StoredEventsComeBackInOrderAndUnreadableOnesAreSkipped)
{
    // The dates are out of order on purpose: 9 comes before 2. One entry has an Int32 property
    // whose text is no number and another is not an object; both are passed over without losing
    // their neighbours.
    WriteFile("app.json",
              R"({"dataKeys":["amplitudeQueue"],"dataValues":[{"$type":"AmplitudeWebUnsentEventStorer.State",
        "unsentEvents":[{"eventType":"later","date":9},{"eventType":"bad","date":1,"eventProperties":["a;System.Int32;x"]},
        "junk",{"eventType":"earlier","date":2,"eventProperties":["a;System.Single;0.5"]}]}]})");
    run.emplace(settings, serializer);
    run->client.LogEvent("new");
    std::vector<std::string> names;
    for (const auto& event : run->storer.GetUnsentEvents())
        names.push_back(event.eventType);
    EXPECT_THAT(names, ElementsAre("earlier", "later", "new"));
}

TEST(AnalyticsProperty, ComesBackWholeFromItsText)
{
    using namespace AmplitudeEventConversion;
    // The text is key, type and value, joined by semicolons. In the last case key and value
    // contain semicolons too, so the first type name has to be the divider: splitting at the last
    // one would give the key "a;b;System.String;x;y" and the number 1.
    const std::pair<AnalyticsProperties::value_type, const char*> cases[] = {
        {{"a", -3}, "a;System.Int32;-3"},
        {{"a", true}, "a;System.Boolean;True"},
        {{"a", 0.5f}, "a;System.Single;0.5"},
        {{"a", 0.1}, "a;System.Double;0.1"},
        {{"a", std::int64_t{1} << 40}, "a;System.Int64;1099511627776"},
        {{"a;b", "x;y;System.Int32;1"}, "a;b;System.String;x;y;System.Int32;1"},
    };
    for (const auto& [property, text] : cases) {
        EXPECT_EQ(CreateAmplitudePropertyString(property), text);
        EXPECT_EQ(CreateAmplitudePropertyKeyValuePair(text), property);
    }
    // Tested only in this direction, since the text names a String and no longer tells that the
    // value was empty.
    EXPECT_EQ(CreateAmplitudePropertyString({"a", {}}), "a;System.String;null");
}

class RecordingLibrary : public INativeAnalytics {
public:
    void SetLogging(bool) override {}
    void EnableCoppaControl() override { calls.emplace_back("privacy"); }
    void Init(const std::string& apiKey) override
    {
        calls.push_back("init " + apiKey);
        // Logs an event while the set-up is still running. It must be held back until the app
        // properties are set, which is why "during" follows them in the expected calls.
        AnalyticsHelper::LogEvent("during");
    }
    void LogEvent(const std::string& name, const std::optional<AnalyticsProperties>&) override
    {
        calls.push_back(name);
    }
    void SetUserProperty(const std::string& name, const UserPropertyValue&) override { calls.push_back(name); }
    void SetUserId(const std::string& id) override { calls.push_back(id); }

    std::vector<std::string> calls;
};

using OtherAnalytics = FoundationTest;

TEST_F(OtherAnalytics, TheNativeLibraryIsSetUpOnceAndOnlyWithAKey)
{
    const auto callsWith = [](const char* key) {
        RecordingLibrary library;
        // Declared after the library and therefore destroyed before it, so the registration ends
        // while the library still exists.
        const auto provided = AnalyticsHelper::ProvideLibrary(library);
        AmplitudeAnalytics analytics;
        analytics.LogEvent("before");
        analytics.SetUserID("early");
        analytics.Initialize(key, "Algebra");
        // The second call is ignored, key and all: the expected calls hold a single "init".
        analytics.Initialize("second", "Other");
        analytics.LogEvent("after");
        return library.calls;
    };
    EXPECT_THAT(callsWith("k"), ElementsAre("privacy", "init k", "app_name", "app_version", "app_identifier",
                                            "app_installer_name", "app_install_mode", "app_bundle_id",
                                            "app_full_version", "app_is_debug_build", "during", "after"));
    // Without a key not even the privacy call is made, and later events are dropped.
    EXPECT_THAT(callsWith(""), IsEmpty());
}

TEST_F(OtherAnalytics, TheLogFormTellsAllButTheKey)
{
    DebugLogAnalytics analytics;
    analytics.Initialize("s3cret", "Algebra");
    analytics.LogEvent("E", {{"a", 1}, {"b", true}});
    // The key's place stays blank, so the key itself is kept out of the log.
    EXPECT_EQ(session.log.at(0).text, "Set API Key : ; Set Project Name : Algebra");
    EXPECT_EQ(session.log.at(1).text, "Analytics Event: E with properties [a] = 1, [b] = True,");
}

} // namespace
} // namespace Glimmerax::Testing
