#include "account/session/login_access_controller.h"
#include "account/signin/oauth_manager_interface.h"
#include "engine/log.h"
#include "family/login/login_menu.h"
#include "family/session/session.h"
#include "family/support/diagnostics.h"
#include "foundation/diagnostics/report_builder.h"
#include "foundation/diagnostics/zip_archive.h"
#include "foundation/storage/data_storage_manager.h"
#include "game/play/play_controller.h"
#include "tests/hosts/account/account_import.h"
#include "tests/hosts/account/account_run.h"
#include "tests/hosts/family/family_run.h"
#include "tests/hosts/shared/secret_sweep.h"
#include "tests/support/local_services.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <fstream>
#include <random>

namespace Hosts {
namespace {

using namespace Glimmerax;
using SecretSweep::Kind;
using testing::IsEmpty;

/// Every message that the program logged, in all its runs and their ends.
struct LogRecorder {
    std::vector<std::string> lines;
    Engine::Subscription subscription = Engine::Log::MessageReceived().Subscribe(
        [this](const Engine::LogMessage& message) { lines.push_back(message.text + '\n' + message.stackTrace); });

    std::vector<std::string> Leaks(const SecretSweep::Secrets& secrets) const
    {
        std::vector<std::string> found;
        for (std::size_t line = 0; line < lines.size(); ++line) {
            for (auto& leak : secrets.FindIn(lines[line], "the log's message " + std::to_string(line + 1)))
                found.push_back(std::move(leak));
        }
        return found;
    }
};

/// The user's configuration and cache folders, new for the test, which may hold no secret at its end.
struct UserFolders {
    UserFolders()
    {
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
            const auto inside = folder.Path() / name;
            std::filesystem::create_directory(inside);
            setenv(name, inside.c_str(), 1);
        }
    }
    ~UserFolders()
    {
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_CACHE_HOME");
    }
    UserFolders(const UserFolders&) = delete;
    UserFolders& operator=(const UserFolders&) = delete;

    Platform::TemporaryFolder folder;
};

std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in{file, std::ios::binary};
    return {std::istreambuf_iterator<char>{in}, {}};
}

/// Spoils the family session's record in the preferences, leaving the rest of them readable.
void DamageTheFamilySession(const std::filesystem::path& preferences)
{
    auto stored = Engine::ParseJson(ReadFile(preferences));
    for (auto& [key, value] : stored.items()) {
        if (key.find("Session") != std::string::npos && value.is_string())
            value = value.get<std::string>().substr(0, value.get<std::string>().size() - 1);
    }
    std::ofstream{preferences} << Engine::ToJsonText(stored);
}

/// Whether a request of that method to an address with that fragment, from the given one on, had a good answer.
bool Answered(const Testing::Wiretap& network, std::string_view method, std::string_view fragment, std::size_t from = 0)
{
    return std::any_of(network.Exchanges().begin() + static_cast<std::ptrdiff_t>(from), network.Exchanges().end(),
                       [&](const Testing::Wiretap::Exchange& exchange) {
                           return exchange.request.method == method &&
                                  exchange.request.url.find(fragment) != std::string::npos &&
                                  exchange.response.IsSuccess();
                       });
}

/// Cuts the end off a file, as a crash in the middle of writing it might.
void Truncate(const std::filesystem::path& file)
{
    const auto text = ReadFile(file);
    std::ofstream{file, std::ios::binary} << text.substr(0, text.size() - 2);
}

/// A teacher whose class 1D holds the pupils per and liv, whom no other test signs in or imports.
constexpr const char* TeacherPassword = "amber-lantern";
constexpr const char* PerId = "1d01-student-per";
constexpr const char* LivId = "1d02-student-liv";

/// The kinds of token that a saved session holds.
const std::set<Kind> SessionTokens{Kind::AccessToken, Kind::RefreshToken, Kind::IdToken};

/// The account host's store, entry by entry: the saved session alone may hold the session's tokens, and each analytics
/// event that waits to be sent holds no secret at all. Counts the events that it read.
std::vector<std::string> StoreLeaks(const SecretSweep::Secrets& secrets, const std::filesystem::path& file, int& events)
{
    const auto stored = Engine::ParseJson(ReadFile(file));
    const auto& keys = stored.at("dataKeys");
    const auto& values = stored.at("dataValues");
    std::vector<std::string> found;
    const auto add = [&](std::vector<std::string> more) { found.insert(found.end(), more.begin(), more.end()); };
    for (std::size_t entry = 0; entry < keys.size() && entry < values.size(); ++entry) {
        const auto key = keys[entry].get<std::string>();
        const auto& value = values[entry];
        if (key == Account::LoginAccess::LoginAccessController::SaveKey) {
            add(secrets.FindIn(Engine::ToJsonText(value), "the saved session", SessionTokens));
        } else if (value.is_object() && value.contains("unsentEvents")) {
            for (const auto& event : value.at("unsentEvents"))
                add(secrets.FindIn(Engine::ToJsonText(event),
                                   fmt::format("the waiting analytics event {} \"{}\"", ++events,
                                               event.value("eventType", std::string{}))));
        } else {
            add(secrets.FindIn(Engine::ToJsonText(value), "the store's entry " + key));
        }
    }
    return found;
}

/// The family host's preferences, entry by entry: its saved session alone may hold the session's tokens.
std::vector<std::string> PreferenceLeaks(const SecretSweep::Secrets& secrets, const std::filesystem::path& file,
                                         const std::set<Kind>& tokens)
{
    std::vector<std::string> found;
    const auto preferences = Engine::ParseJson(ReadFile(file));
    for (const auto& [key, value] : preferences.items()) {
        const bool session = key == std::string{"BrimloFamily"} + Family::Session::StorageKey;
        auto more = secrets.FindIn(value.is_string() ? value.get<std::string>() : Engine::ToJsonText(value),
                                   "the preference " + key, session ? tokens : std::set<Kind>{});
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

TEST(HostSecrets, TheSweepFindsASecretAsItIsEncodedOrZippedAndAFileOrFolderThatOthersCanRead)
{
    namespace fs = std::filesystem;
    const Platform::TemporaryFolder folder;
    const auto write = [&](const fs::path& name, const std::string& text, fs::perms mode = fs::perms::owner_read) {
        fs::create_directories((folder.Path() / name).parent_path());
        std::ofstream{folder.Path() / name, std::ios::binary} << text;
        fs::permissions(folder.Path() / name, mode);
    };
    const std::string secret = "a/secret+token=42";
    const auto everyone = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    write("plain.log", "line " + secret + " line");
    write("percent.log", "?next=a%2Fsecret%2Btoken%3D42&x");
    write("base64.log", "Authorization: Basic YWJhL3NlY3JldCt0b2tlbj00Mg==");
    // Deflated, so that only the entry unzipped shows the secret.
    write("report.zip", Diagnostics::CreateZipArchive({{"inner.log", std::string(400, 'x') + secret}}));
    write("clean.log", "nothing here", everyone);
    write("session/kept.json", "{\"token\": \"" + secret + "\"}", everyone);
    fs::permissions(folder.Path() / "session", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);

    SecretSweep::Secrets secrets;
    secrets.Add(secret, Kind::AccessToken, "the fixture");
    secrets.Add("short", Kind::Other, "a value too short to tell");
    EXPECT_EQ(secrets.Count(), 1);
    using testing::HasSubstr;
    EXPECT_THAT(secrets.SweepFolder(folder.Path(), {{"session/kept.json", {Kind::AccessToken}}}),
                testing::UnorderedElementsAre(HasSubstr("plain.log holds the access token of the fixture"),
                                              HasSubstr("percent.log holds the access token"),
                                              HasSubstr("base64.log holds the access token"),
                                              HasSubstr("an entry of report.zip holds the access token"),
                                              HasSubstr("session/kept.json holds a secret and has the mode 0444"),
                                              HasSubstr("the folder session of session/kept.json has the mode 0705")));
}

TEST(HostSecrets, TheAccountHostsStoreIsSweptEntryByEntryAndEachWaitingAnalyticsEventOnItsOwn)
{
    const Platform::TemporaryFolder folder;
    const std::string token = "eyJ.token-of-the-session";
    const auto file = folder.Path() / "account.json";
    std::ofstream{file}
        << R"({"dataKeys":["LoginAccess.Save","amplitudeQueue","TeacherMode"],"dataValues":[)"
        << R"({"$type":"StringWrapper","wrapped":"{\"access_token\":\")" << token << R"(\"}"},)"
        << R"({"$type":"AmplitudeWebUnsentEventStorer.State","unsentEvents":[{"eventType":"Load Scene"},)"
        << R"({"eventType":"Try Login","eventProperties":["token;System.String;)" << token << R"("]}]},)"
        << R"({"$type":"TeacherMode","note":")" << token << R"("}]})";
    SecretSweep::Secrets secrets;
    secrets.Add(token, Kind::AccessToken, "the fixture");
    int events = 0;
    using testing::HasSubstr;
    EXPECT_THAT(StoreLeaks(secrets, file, events),
                testing::UnorderedElementsAre(
                    HasSubstr("the waiting analytics event 2 \"Try Login\" holds the access token of the fixture"),
                    HasSubstr("the store's entry TeacherMode holds the access token")));
    EXPECT_EQ(events, 2);
}

TEST(HostSecrets, AnAccountHostSessionKeepsItsTokensInTheSavedSessionAloneReadableByTheUserAlone)
{
    const Levels::Course course = Levels::ReadCourse(GLIMMERAX_LEVELS_ASSETS);
    const auto services = Glimmerax::Testing::LocalServices::Settings();
    const UserFolders user;
    const Platform::TemporaryFolder data;
    const LogRecorder log;
    SecretSweep::Secrets secrets;
    secrets.AddFrom(services);
    secrets.Add("tall-tree-4", Kind::Other, "the pupil's password");
    secrets.Add(TeacherPassword, Kind::Other, "the teacher's password");
    const std::map<std::filesystem::path, std::set<Kind>> session{{"account/account.json", SessionTokens}};
    const auto store = data.Path() / "account/account.json";
    int waitingEvents = 0;
    // What passed in a run, and where it went: the report that the teacher would send, the listener's pages, the
    // files and the store's entries.
    const auto sweep = [&](AccountRun& run) {
        for (const auto& url : run.browsed)
            secrets.AddFromAddress(url, "the browser");
        secrets.AddFrom(run.network);
        const auto& reports = run.Host<Diagnostics::Reports::DiagnosticsFolderReportBuilder>();
        const auto report = reports.GetData();
        EXPECT_THAT(secrets.FindIn(SecretSweep::Unzipped(report.archive), "the diagnostics report"), IsEmpty());
        for (const auto& [name, value] : reports.GetMetadata())
            EXPECT_THAT(secrets.FindIn(value, "the report's " + name), IsEmpty());
        for (const auto& page : run.listenerPages)
            EXPECT_THAT(secrets.FindIn(page, "the listener's page"), IsEmpty());
        run.Host<AccountServices::Storage::IDataStorageManager>().PersistChanges();
        run.session.StepFrames(5);
        EXPECT_THAT(secrets.SweepFolder(data.Path(), session), IsEmpty());
        EXPECT_THAT(StoreLeaks(secrets, store, waitingEvents), IsEmpty());
        EXPECT_TRUE(secrets.HoldsAny(ReadFile(store))) << "the session is saved";
    };
    const auto signOut = [&](AccountRun& run) {
        auto& login = run.Host<Account::LoginAccess::ILoginAccessController>();
        const auto signedOut = login.Logout({}, false);
        ASSERT_TRUE(run.InRealTime([&] { return signedOut.IsDone(); }));
        EXPECT_FALSE(login.LoggedIn());
        secrets.AddFrom(run.network);
        EXPECT_THAT(secrets.SweepRequests(run.network, services), IsEmpty());
    };
    {
        AccountRun run{data, AccountRun::Mode::AgainstTheServices};
        const auto pupil = run.SignInAndPlay("elin", "tall-tree-4");
        ASSERT_TRUE(pupil);

        // A won level is saved to the pupil's blobs, with the pupil's own token for the cloud.
        const auto uploads = run.network.Exchanges().size();
        // The cloud may have the pupil's progress from an earlier run: the level is one not won yet.
        Autoplay::PlayThrough player{run.session};
        player.EnterBundle(Levels::MainBundle);
        player.EnterChapter(0, Autoplay::PlayThrough::LevelChoice::FurthestOpen);
        const auto& open = *std::ranges::find_if(course.entries, [](const Levels::CourseEntry& entry) {
            return entry.name.ends_with(Autoplay::PlayThrough::Play().Level().GetLevelPrototype().fullName);
        });
        player.WinLevel(open, Levels::Prove(*open.level));
        ASSERT_TRUE(Testing::StepInRealTime(
            run.session, [&] { return Answered(run.network, "POST", "/v1/storage/", uploads); }, 90,
            Platform::HeadlessSession::FrameLength));

        // The access token runs out while the app sleeps, and is refreshed when it comes back.
        auto& oAuth = run.Host<Account::Backend::OAuth::IOAuthManager>();
        const auto ranOut = run.SleepUntilTheTokenRunsOut();
        ASSERT_TRUE(run.InRealTime([&] {
            const auto& now = oAuth.CurrentToken();
            return now && now->AccessToken().Reveal() != ranOut;
        }));
        run.session.StepFrames(5);

        sweep(run);
        EXPECT_GE(secrets.Count(Kind::AccessToken), 2);
        EXPECT_GE(secrets.Count(Kind::RefreshToken), 1);
        signOut(run);
    }
    // Signed out, the program keeps no secret at all.
    EXPECT_THAT(secrets.SweepFolder(data.Path()), IsEmpty());

    {
        // A teacher signs in on the same device, imports the pupils of her class, each with a token of their own for
        // the cloud, and signs out.
        AccountRun run{data, AccountRun::Mode::AgainstTheServices};
        const auto accessTokens = secrets.Count(Kind::AccessToken);
        ASSERT_TRUE(run.SignIn(Account::UserType::Teacher, "edda", TeacherPassword));
        run.session.Await(run.Host<Account::IUserPlaySessionManager>().Start());
        ASSERT_TRUE(run.Reaches(Account::SceneNames::MainMenu));
        ASSERT_TRUE(OpenTheProfileManagement(run));
        for (const char* pupil : {"per", "liv"}) {
            ASSERT_TRUE(ImportThePupil(run, pupil)) << pupil;
            ASSERT_THAT(FaultSweep::DialogTexts(), IsEmpty()) << pupil;
        }
        EXPECT_THAT(PupilsOnTheDevice(), testing::UnorderedElementsAre(PerId, LivId));
        for (const std::string id : {PerId, LivId})
            EXPECT_TRUE(Answered(run.network, "GET", "/profiles/" + id + "/token")) << id;
        sweep(run);
        EXPECT_GT(secrets.Count(Kind::AccessToken), accessTokens) << "the teacher's own tokens";
        signOut(run);
        EXPECT_THAT(PupilsOnTheDevice(), IsEmpty());
    }
    EXPECT_THAT(secrets.SweepFolder(data.Path()), IsEmpty());
    EXPECT_GT(waitingEvents, 0) << "the analytics events wait in the store, since nothing sends them here";

    {
        // The pupil signs in again and leaves without signing out.
        AccountRun run{data, AccountRun::Mode::AgainstTheServices};
        ASSERT_TRUE(run.SignInAndPlay("elin", "tall-tree-4"));
        for (const auto& url : run.browsed)
            secrets.AddFromAddress(url, "the browser");
        secrets.AddFrom(run.network);
        EXPECT_THAT(secrets.SweepRequests(run.network, services), IsEmpty());
    }
    // The next start cannot read the host's store; its copy, with the session in it, is the user's alone too.
    Truncate(store);
    {
        AccountRun restarted{data, AccountRun::Mode::AgainstTheServices};
        EXPECT_FALSE(restarted.Host<Account::LoginAccess::ILoginAccessController>().LoggedIn());
        restarted.Host<AccountServices::Storage::IDataStorageManager>().PersistChanges();
        restarted.session.StepFrames(5);
    }
    EXPECT_TRUE(secrets.HoldsAny(ReadFile(data.Path() / "account/account.json.damaged")));
    EXPECT_THAT(secrets.SweepFolder(data.Path(), {{"account/account.json.damaged", SessionTokens}}), IsEmpty());
    EXPECT_THAT(secrets.SweepFolder(user.folder.Path()), IsEmpty());
    EXPECT_THAT(log.Leaks(secrets), IsEmpty());
}

TEST(HostSecrets, AFamilyHostSessionKeepsItsTokensInTheSessionAndTheSharedLoginAloneReadableByTheUserAlone)
{
    const auto services = Glimmerax::Testing::LocalServices::Settings();
    // The device's login list lies beside the apps' data folders, as it does under the user's data folder.
    const UserFolders user;
    const Platform::TemporaryFolder data;
    const Platform::TemporaryFolder otherApp;
    const Platform::TemporaryFolder device;
    const std::string parent = "parent-" + std::to_string(std::random_device{}());
    const LogRecorder log;
    SecretSweep::Secrets secrets;
    secrets.AddFrom(services);
    secrets.Add(FamilyRun::ParentPassword, Kind::Other, "the parent's password");
    const std::set<Kind> tokens{Kind::AccessToken, Kind::RefreshToken, Kind::IdToken, Kind::DeviceSecret};
    std::map<std::filesystem::path, std::set<Kind>> kept{{"preferences.json", tokens}};
    const std::map<std::filesystem::path, std::set<Kind>> shared{
        {"brimlo/shared-login.json", {Kind::IdToken, Kind::DeviceSecret}}};
    const auto gather = [&](const FamilyRun& run) {
        for (const auto& url : run.browsed)
            secrets.AddFromAddress(url, "the browser");
        for (const auto& url : run.session.device.openedUrls)
            secrets.AddFromAddress(url, "the browser");
        secrets.AddFrom(run.network);
        for (const auto& page : run.listenerPages)
            EXPECT_THAT(secrets.FindIn(page, "the listener's page"), IsEmpty());
        EXPECT_THAT(secrets.SweepRequests(run.network, services), IsEmpty());
    };
    {
        // A first start plays on an anonymous account, saves to the cloud, and the parent signs up.
        FamilyRun run{data, device.Path()};
        run.MakeTheFirstChild();
        ASSERT_TRUE(run.Reaches(Algebra::SceneNames::Title));
        run.WinTheFirstLevel();
        ASSERT_TRUE(run.InRealTime([&] { return Answered(run.network, "PUT", services.blobStore.url); }));
        const auto account = FamilyRun::Manager().session->Data.userData->user->uuid;
        run.OpenSettings();
        ASSERT_TRUE(run.Reaches(Family::SceneNames::SettingsPage));
        ASSERT_TRUE(run.ThroughTheBrowser(ScreenOf("SettingsPage").Find<Engine::Button>("signupButton"), parent));
        ASSERT_TRUE(run.InRealTime([&] { return run.SignedInAs(account); }));

        auto& login = *FamilyRun::Manager().LoginAccessController;
        const auto refreshed = login.RefreshSession({});
        ASSERT_TRUE(run.InRealTime([&] { return refreshed.IsDone(); }));
        refreshed.Result();
        const auto reported = FamilyRun::Manager().Diagnostics->SendReport("Sent from the settings", false);
        ASSERT_TRUE(run.InRealTime([&] { return Answered(run.network, "POST", "/api/v1/diagnostics"); }));
        run.session.StepFrames(5);
        gather(run);
        EXPECT_GE(secrets.Count(Kind::DeviceSecret), 1);
        EXPECT_GE(secrets.Count(Kind::IdToken), 1);
        EXPECT_THAT(secrets.SweepFolder(data.Path(), kept), IsEmpty());
        EXPECT_THAT(secrets.SweepFolder(device.Path(), shared), IsEmpty());
        EXPECT_TRUE(secrets.HoldsAny(ReadFile(data.Path() / "preferences.json"))) << "the session is saved";
        EXPECT_THAT(PreferenceLeaks(secrets, data.Path() / "preferences.json", tokens), IsEmpty());
        EXPECT_TRUE(secrets.HoldsAny(ReadFile(device.Path() / "brimlo/shared-login.json")))
            << "the device's other apps may sign the parent in";
    }
    {
        // Another app of the device signs the parent in with the shared login, and the parent logs out there.
        FamilyRun other{otherApp, device.Path()};
        ASSERT_TRUE(other.Reaches(Family::LoginMenu::SceneName));
        const auto& menu = ScreenOf("LoginMenu");
        ASSERT_TRUE(other.session.RunUntil([&] { return menu.Find("continueButton").Visible(); }, 10));
        other.session.Click(menu.Find<Engine::Button>("continueButton"));
        ASSERT_TRUE(other.InRealTime([&] { return Engine::Scenes().Active().Name() == Algebra::SceneNames::Title; }));
        ASSERT_TRUE(Answered(other.network, "POST", services.authorizationServer.tokenEndpoint));
        gather(other);
        EXPECT_THAT(secrets.SweepFolder(otherApp.Path(), kept), IsEmpty());

        const auto signedOut = FamilyRun::Manager().LoginAccessController->Logout({}, false, false);
        ASSERT_TRUE(other.InRealTime([&] { return signedOut.IsDone(); }));
        signedOut.Result();
        gather(other);
    }
    EXPECT_THAT(secrets.SweepFolder(otherApp.Path()), IsEmpty());
    {
        // The next start of the first app cannot read its session, and keeps it aside; a report sent then carries
        // no secret of it.
        DamageTheFamilySession(data.Path() / "preferences.json");
        FamilyRun again{data, device.Path()};
        ASSERT_TRUE(again.InRealTime([&] { return again.session.Logged("could not be read; it is kept in"); }));
        const auto reported = FamilyRun::Manager().Diagnostics->SendReport("Sent after a damaged session", false);
        ASSERT_TRUE(again.InRealTime([&] { return Answered(again.network, "POST", "/api/v1/diagnostics"); }));
        gather(again);
    }
    kept.emplace("BrimloFamilySession.damaged", tokens);
    EXPECT_THAT(secrets.SweepFolder(data.Path(), kept), IsEmpty());
    EXPECT_THAT(secrets.SweepFolder(device.Path(), shared), IsEmpty());
    EXPECT_THAT(secrets.SweepFolder(user.folder.Path()), IsEmpty());
    // The family host keeps no queue of analytics events: each is a message of its log, swept one by one.
    EXPECT_TRUE(std::ranges::any_of(log.lines, [](const std::string& line) {
        return line.starts_with("Analytics Event: ");
    })) << "the analytics events are logged";
    EXPECT_THAT(log.Leaks(secrets), IsEmpty());
}

} // namespace
} // namespace Hosts
