/*
 * Checks version numbers, the release service and the manager that compares the installed version
 * with the latest and minimal releases. The fixture starts the manager with a chosen installed
 * version and can restart it through the store's file, so tests see what survives between runs.
 * Releases are published as routed HTTP replies that the service reads and the manager turns into
 * versions, notifications or log lines.
 */
#include "foundation/appversion/app_version_manager.h"
#include "foundation/appversion/json_array_utility.h"
#include "foundation/net/web_request.h"
#include "foundation/platform/build_env.h"
#include "foundation/storage/file_base_data_storage.h"
#include "tests/foundation/fixture.h"

namespace Glimmerax::Testing {
namespace {

using namespace AccountServices::AppVersion;
using namespace Releases;
using namespace Yarv::Persistence;

TEST(VersionTest, ComparesNumberByNumberAndRefusesAnythingElse)
{
    // A missing number sorts below a written zero, so "1.2" is less than "1.2.0". Parts compare as
    // numbers: 1.10 is above 1.2.1 because 10 is more than 2.
    const char* const ascending[] = {"0.9", "1.2", "1.2.0", "1.2.0.0", "1.2.1", "1.10"};
    for (std::size_t i = 1; i < std::size(ascending); ++i) {
        EXPECT_LT(Version::Parse(ascending[i - 1]), Version::Parse(ascending[i]));
        EXPECT_EQ(Version::Parse(ascending[i]).ToString(), ascending[i]);
    }
    // Valid text has two to four whole numbers without a sign; the last entry has a number too
    // large for 32 bits.
    for (const char* text : {"", "1", "1.2.3.4.5", "1.x", "1.-2", "1..2", "1.2b", "1.99999999999"})
        EXPECT_THROW(Version::Parse(text), FormatException) << text;
}

class AppVersion : public FoundationTest {
protected:
    AppVersion() { Start("1.3.0"); }
    // Start overwrites the shared build environment, so it is refreshed here to keep these
    // versions from reaching other tests.
    ~AppVersion() override { BuildEnv::Refresh(); }

    /// Ends the last run, if any, and starts one of the given version from what that left on the disk.
    void Start(const char* version)
    {
        if (manager) {
            manager->Dispose();
            // The same store object serves all runs, so it is saved and loaded again to make the
            // new manager see only what the file holds.
            store.Save();
            store.Load();
        }
        // Set before the manager is created and initialised, because that is when the installed
        // version counts. The bundle id is also part of the path that Publish answers.
        BuildEnv::Instance() = BuildEnv{{{"BUILD_VERSION", version}, {"BUILD_BUNDLE_ID", "B"}}};
        manager.emplace(store, service);
        manager->Initialize();
    }
    void Publish(const std::string& name, const Reply& reply)
    {
        // For example, "latest" is answered at /releases/B/linux/latest.json.
        http.Route("GET", "/releases/B/linux/" + name + ".json", reply);
    }
    void PublishVersion(const std::string& name, const char* version)
    {
        Publish(name, {.body = ToJsonText({{"version", version}})});
    }

    AppReleaseService service{RecordingHttp::Url("/releases")};
    JsonUtilitySerializor serializer;
    FileBaseDataStorage store{std::make_shared<ObjectFileStorer>(serializer, DataFile("account.json"))};
    // Declared after the store and the service it refers to, so it is destroyed before them.
    std::optional<AppVersionManager> manager;
};

TEST_F(AppVersion, ReadsReleasesWithOrWithoutADate)
{
    // Covers three irregular entries: an unknown field, missing fields and a date of null. None of
    // them may make the whole list fail.
    http.Route("GET", "/releases/B.json", Reply{.body = R"([{"bundle_id":"B","version":"1.0","operating_system":"ios",
        "released_at":"2023-05-04T10:00:00.0000000Z","more":1},{"version":"2.0"},{"released_at":null}])"});
    // The path of the list names no operating system, and the ios release comes back although
    // android is asked for.
    const auto releases = session.Await(service.GetReleases("B", "android"));
    ASSERT_EQ(releases.size(), 3);
    EXPECT_EQ(releases[0].ToString(), "B: release 1.0 for ios (05/04/2023)");
    EXPECT_EQ(releases[1], (AppReleaseInfo{.version = "2.0"}));
    for (const bool pretty : {false, true})
        EXPECT_EQ(JsonArrayUtility::FromJsonArray<AppReleaseInfo>(JsonArrayUtility::ToJsonArray(releases, pretty)),
                  releases);
}

TEST_F(AppVersion, EachFailureOfTheServiceHasItsKindAndLeavesTheVersionsAlone)
{
    const struct {
        Reply reply;
        // Only the beginning of the error's description, whereas the log text below must match in
        // full. An empty log text means that nothing may be logged, as for 404, where there is
        // simply no release.
        const char* failure;
        const char* logged;
    } cases[] = {
        {{.status = 404}, "NoReleaseException: No release found: ", ""},
        {{.status = 500},
         "HttpStatusException",
         "AppVersionManager exception. HttpStatusException: HTTP 500 InternalServerError"},
        {{.status = 302, .headers = {{"Location", "/elsewhere"}}},
         "HttpStatusException",
         "AppVersionManager exception. HttpStatusException: HTTP 302 Found"},
        {{.delivery = Reply::Delivery::Dropped},
         "HttpConnectionException",
         "AppVersionManager exception: no internet connection"},
        {{.delivery = Reply::Delivery::Refused},
         "HttpConnectionException: Connection refused",
         "AppVersionManager exception: no internet connection"},
    };
    for (const auto& [reply, failure, logged] : cases) {
        Publish("latest", reply);
        EXPECT_THAT(Describe(session.Await(Settle(service.GetLatestRelease())).error), testing::StartsWith(failure));
        session.log.clear();
        // Failures of the service end in the log and do not leave this call. Replies that arrive
        // but cannot be read do throw, as the two checks after the loop show.
        session.Await(manager->RefreshAsync());
        EXPECT_EQ(session.log.empty() ? "" : session.log[0].text, logged);
    }
    Publish("latest", {.body = "<html>"});
    EXPECT_THROW(session.Await(manager->RefreshAsync()), ArgumentException);
    PublishVersion("latest", "soon");
    EXPECT_THROW(session.Await(manager->RefreshAsync()), FormatException);
    // Looks at the manager after all the failures: none of them may have left an update behind.
    EXPECT_FALSE(manager->AvailableUpdate());
}

TEST_F(AppVersion, ANewReleaseIsToldOnceEvenWhenItComesLateAndWithoutAMinimalOne)
{
    std::vector<std::string> told;
    const auto listening =
        manager->onNewRelease.Subscribe([&](const Version& version) { told.push_back(version.ToString()); });
    PublishVersion("latest", "2.0.0");
    http.Hold();
    const auto refresh = manager->RefreshAsync();
    // Holds the answer back for 200 * 0.3 = 60 seconds of session time, so the refresh has to
    // survive a long wait.
    for (int frame = 0; frame < 200; ++frame)
        session.Step(0.3);
    http.Release();
    session.Await(refresh);
    // The second refresh brings the same version again and must not notify a second time.
    session.Await(manager->RefreshAsync());
    EXPECT_THAT(told, ElementsAre("2.0.0"));

    Start("1.3.0");
    // The new run has not asked the service yet, so the update is known from the stored record. No
    // minimal version was published, so nothing makes the installed one outdated.
    EXPECT_TRUE(manager->AvailableUpdate());
    EXPECT_FALSE(manager->IsOutdated());
}

TEST_F(AppVersion, TheMinimalVersionIsFetchedOnceForEachInstalledVersion)
{
    // The fixture has already started 1.3.0 once, so the first row is not new, but it still needs
    // the first request. The second row uses the stored answer. 1.4.0 is new and asks again, and
    // it meets the minimum of 1.4. Going back to 1.3.0 is neither new nor a reason for another
    // request.
    PublishVersion("minimal", "1.4");
    const struct {
        const char* installed;
        std::size_t requestsSoFar;
        bool isNew;
        bool outdated;
    } starts[] = {
        {"1.3.0", 1, false, true}, {"1.3.0", 1, false, true}, {"1.4.0", 2, true, false}, {"1.3.0", 2, false, false}};
    for (const auto& start : starts) {
        Start(start.installed);
        session.Await(manager->RefreshMinimalVersionAsync());
        EXPECT_EQ(http.Requests().size(), start.requestsSoFar);
        EXPECT_EQ(manager->newVersionStartup, start.isNew);
        EXPECT_EQ(manager->IsOutdated(), start.outdated);
    }
}

TEST_F(AppVersion, AnUnreadableRecordCostsNothingElseInItsStore)
{
    // Neither field of the record can be read as a version: one is a question mark, the other a
    // number. The second key holds null and must still be there afterwards.
    WriteFile("account.json", R"({"dataKeys":["AppVersion","k"],"dataValues":[
        {"$type":"AppVersionManager.State","currentVersion":"?","minimalVersion":7},null]})");
    store.Load();
    manager->Load();
    EXPECT_TRUE(store.HasKey("k"));
    // With no readable minimum the installed version stands in for it.
    EXPECT_EQ(manager->MinimalVersion().Get().ToString(), "1.3.0");
}

TEST_F(AppVersion, IsInstalledWithAStubOrWithNoServiceAtAll)
{
    const auto latestWith = [&](const AppReleaseServiceSettings& settings) {
        Container container;
        container.BindReference<IFullDataStorage>(store);
        AppVersionInstaller::Install(container);
        AppReleaseServiceInstaller::Install(container, settings);
        container.Initialize();
        // Done without a single step of the session, so neither the stub nor the absent service
        // waits for the network.
        EXPECT_TRUE(container.Resolve<AppVersionManager>().RefreshAsync().IsDone());
        return container.Resolve<AppVersionManager>().LatestVersion().Get().ToString();
    };
    EXPECT_EQ(latestWith({}), "1.3.0");
    EXPECT_EQ(latestWith({.stub = true}), "1.3.0");
    // Without listed versions the installed one counts as the latest; with them, 1.5.0 is chosen
    // over 1.0.0.
    EXPECT_EQ(latestWith({.stub = true, .stubVersions = {"1.0.0", "1.5.0"}}), "1.5.0");
    EXPECT_THAT(session.log, IsEmpty());
}

} // namespace
} // namespace Glimmerax::Testing
