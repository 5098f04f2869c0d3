#include "foundation/storage/data_storage_manager.h"
#include "profiles/profile_sync/sync_profile_manager.h"
#include "profiles/sync/synchronizer_manager.h"
#include "tests/hosts/account/account_import.h"
#include "tests/support/fixture_lock.h"

#include <gmock/gmock.h>

#include <set>

namespace Hosts {
namespace {

using namespace Glimmerax;
using Testing::RequestFault;
using namespace FaultSweep;

/// A teacher whose class 1C holds the pupils vik and zia, whom no other test imports.
constexpr Person Teacher{"teacher", "tove", "ink-and-quill", "1c00-teacher-tove"};
constexpr const char* PupilName = "vik";
constexpr const char* PupilId = "1c01-student-vik";

const std::string ImportTitle = "Import pupils";
const std::string NoConnection =
    ImportTitle + " | There is no internet connection. Check the connection and try again.";
const std::string SomethingWrong = ImportTitle + " | Something went wrong. Please try again in a moment.";

constexpr const char* Synchronised = SynchronisedIcon;

/// The dialog that the import gives for a fault.
std::string DialogFor(const RequestFault& fault)
{
    using enum RequestFault::Kind;
    return fault.kind == NoAnswer || fault.kind == Dropped ? NoConnection : SomethingWrong;
}

std::string Where(AccountRun& run)
{
    std::string where = BrowserSignIn{run, Teacher}.Where();
    if (Engine::Scenes().FindObject("ProfileManagement")) {
        const auto rows = Rows("ProfileManagement", "rows");
        for (int row = 0; row < rows.Count(); ++row)
            where +=
                ", the row " + rows.At(row).Entry().GetText("label") + " " + rows.At(row).Entry().GetText("syncIcon");
    }
    return where;
}

/// The teacher signs in on a device of their own and opens the profile management from the main menu; the cloud holds
/// nothing of the pupil yet.
testing::AssertionResult AtTheProfileManagement(AccountRun& run, const Person& teacher = Teacher,
                                                const char* pupilId = PupilId)
{
    if (auto forgotten = Forget(run, std::string{"storage/"} + pupilId); !forgotten)
        return forgotten;
    BrowserSignIn signIn{run, teacher};
    if (!signIn.Run() || !signIn.PastTheSignIn() || Engine::Scenes().Active().Name() != Account::SceneNames::MainMenu)
        return testing::AssertionFailure() << "not at the main menu: " << signIn.Where();
    if (!OpenTheProfileManagement(run))
        return testing::AssertionFailure() << "not at the profile management: " << signIn.Where();
    return testing::AssertionSuccess();
}

/// The teacher answers the dialog once it has come in.
void Answer(AccountRun& run)
{
    run.session.RunFor(1);
    run.session.Click(OpenDialogs().back()->Object().GetComponent<Engine::ControlScreen>()->Find("ok"));
}

/// Whether a request loads the teacher's classes for the import: the first of its route; the pupil's own
/// synchronisation asks for them again.
bool LoadsTheClasses(const std::string& route, int occurrence)
{
    return route.ends_with("/groups") && occurrence == 1;
}

/// Imports the pupil once cleanly, then once for each fault at each of the chosen requests of the import.
void SweepTheImport(const std::function<bool(const std::string&, int)>& chosen)
{
    // Each sweep imports the same pupil of the same teacher, and forgets what the earlier rows put in the cloud.
    const Testing::FixtureLock teacher{Teacher.username};
    Requests requests;
    {
        const Platform::TemporaryFolder data;
        AccountRun clean{data, AccountRun::Mode::AgainstTheServices};
        ASSERT_TRUE(AtTheProfileManagement(clean));
        const auto since = clean.network.Exchanges().size();
        ASSERT_TRUE(ImportThePupil(clean, PupilName)) << Where(clean);
        ASSERT_THAT(DialogTexts(), testing::IsEmpty());
        ASSERT_THAT(PupilsOnTheDevice(), testing::ElementsAre(PupilId));
        ASSERT_EQ(Row("ProfileManagement", "rows", PupilName)->GetText("syncIcon"), Synchronised);
        requests = RequestsSince(clean.network, since);
    }
    ASSERT_TRUE(Swept(requests, 1, chosen));

    EachFault(requests, [&](const SweepRow& row, bool& met) {
        const auto& [route, occurrence, fault, times, what] = row;
        const Platform::TemporaryFolder data;
        {
            AccountRun run{data, AccountRun::Mode::AgainstTheServices};
            ASSERT_TRUE(AtTheProfileManagement(run)) << what;
            run.network.Spoil(route, occurrence, fault);
            ASSERT_TRUE(ImportThePupil(run, PupilName)) << what << ": the import never ends, " << Where(run);
            met = run.network.SpoiledRequestCame();
            if (!DialogTexts().empty()) {
                EXPECT_THAT(DialogTexts(), testing::ElementsAre(DialogFor(fault))) << what;
                Answer(run);
                EXPECT_TRUE(StepUntil(run, AtRest)) << what << ", " << Where(run);
            }
            // The pupil is on the device with their row, or not at all.
            if (PupilsOnTheDevice().empty()) {
                EXPECT_FALSE(Row("ProfileManagement", "rows", PupilName)) << what;
                // A teacher who tries again gets the pupil.
                ASSERT_TRUE(ImportThePupil(run, PupilName)) << what;
                EXPECT_THAT(DialogTexts(), testing::IsEmpty()) << what << ": the next try goes through";
            }
            EXPECT_THAT(PupilsOnTheDevice(), testing::ElementsAre(PupilId)) << what;
            ASSERT_TRUE(Row("ProfileManagement", "rows", PupilName)) << what;
            EXPECT_FALSE(ASpinnerShows()) << what;
            run.Host<AccountServices::Storage::IDataStorageManager>().PersistChanges();
            run.session.StepFrames(5);
        }
        // The next start finds the teacher signed in, with the pupil.
        AccountRun restarted{data, AccountRun::Mode::AgainstTheServices};
        EXPECT_TRUE(restarted.Host<Account::LoginAccess::ILoginAccessController>().LoggedIn()) << what;
        EXPECT_THAT(PupilsOnTheDevice(), testing::ElementsAre(PupilId)) << what;
    });
}

TEST(AccountTeacherFaults, AFaultAtLoadingTheClassesForAnImportIsToldAndTheNextTryImports)
{
    SweepTheImport(LoadsTheClasses);
}

TEST(AccountTeacherFaults, AFaultAtEachBackendRequestOfImportingAPupilIsToldAndLeavesThePupilWholeOrAbsent)
{
    SweepTheImport([](const std::string& route, int occurrence) {
        return !LoadsTheClasses(route, occurrence) && !InTheCloud(route);
    });
}

TEST(AccountTeacherFaults, AFaultAtEachCloudReadOfImportingAPupilIsToldAndLeavesThePupilWholeOrAbsent)
{
    SweepTheImport([](const std::string& route, int) { return InTheCloud(route) && route.starts_with("GET "); });
}

TEST(AccountTeacherFaults, AFaultAtEachCloudWriteOfImportingAPupilIsToldAndLeavesThePupilWholeOrAbsent)
{
    SweepTheImport([](const std::string& route, int) { return InTheCloud(route) && !route.starts_with("GET "); });
}

/// Seconds for which the cloud's synchronisers wait after a server error, and a little more.
constexpr double BackendIssuePause = 16;

bool Synchronising()
{
    const auto& synchronizers =
        Engine::Scenes().Active().Resolve<Brimlo::Synchronization::ISynchronizerManager<Brimlo::Profiles::IProfile>>();
    return std::ranges::any_of(synchronizers.Synchronizers(), [](const auto& one) { return one->IsSynchronizing(); });
}

/// The teacher synchronises the pupil's row, and it settles: the row's synchronisation has ended.
bool SynchroniseTheRow(AccountRun& run)
{
    run.session.RunFor(0.5);
    const auto row = Row("ProfileManagement", "rows", PupilName);
    if (!row)
        return false;
    // As a screen reader presses it, since the row's buttons show on a hover.
    row->Find("synchronize").Item().Invoke("clicked");
    run.session.StepFrames(2);
    return StepUntil(run, [] { return !DialogTexts().empty() || (!Synchronising() && AtRest()); });
}

std::string RowIcon()
{
    const auto row = Row("ProfileManagement", "rows", PupilName);
    return row ? row->GetText("syncIcon") : "no row";
}

TEST(AccountTeacherFaults, AFaultAtEachRequestOfARowsSynchronisationShowsOnTheRowAndTheNextOneMendsIt)
{
    const Testing::FixtureLock teacher{Teacher.username};
    const Platform::TemporaryFolder data;
    {
        AccountRun run{data, AccountRun::Mode::AgainstTheServices};
        ASSERT_TRUE(AtTheProfileManagement(run));
        ASSERT_TRUE(ImportThePupil(run, PupilName));
        ASSERT_EQ(RowIcon(), Synchronised) << Where(run);

        const auto since = run.network.Exchanges().size();
        ASSERT_TRUE(SynchroniseTheRow(run));
        ASSERT_EQ(RowIcon(), Synchronised) << Where(run);
        const auto requests = RequestsSince(run.network, since);
        ASSERT_TRUE(Swept(requests, 1));

        EachFault(requests, [&](const SweepRow& row, bool& met) {
            const auto& [route, occurrence, fault, times, what] = row;
            run.network.Spoil(route, occurrence, fault);
            ASSERT_TRUE(SynchroniseTheRow(run)) << what << ": the synchronisation never ends, " << Where(run);
            met = run.network.SpoiledRequestCame();
            run.network.StopSpoiling();
            EXPECT_THAT(DialogTexts(), testing::IsEmpty()) << what << ": the row tells";
            EXPECT_FALSE(ASpinnerShows()) << what;
            EXPECT_THAT(PupilsOnTheDevice(), testing::ElementsAre(PupilId)) << what;
            // Once the cloud's pause after a server error is over, the next synchronisation goes through.
            run.session.RunFor(BackendIssuePause);
            ASSERT_TRUE(SynchroniseTheRow(run)) << what;
            EXPECT_EQ(RowIcon(), Synchronised) << what << ", " << Where(run);
        });
        if (testing::Test::HasFatalFailure())
            return;
        run.Host<AccountServices::Storage::IDataStorageManager>().PersistChanges();
        run.session.StepFrames(5);
    }
    AccountRun restarted{data, AccountRun::Mode::AgainstTheServices};
    EXPECT_TRUE(restarted.Host<Account::LoginAccess::ILoginAccessController>().LoggedIn());
    EXPECT_THAT(PupilsOnTheDevice(), testing::ElementsAre(PupilId));
}

/// A teacher with a class of her own, whom no other test signs in: each of her sign-outs ends her tokens.
constexpr Person Runa{"teacher", "runa", "blue-inkwell", "1f00-teacher-runa"};

const std::string SignOutNoConnection =
    "Sign out | There is no internet connection. Check the connection and try again.";
const std::string SignOutSomethingWrong = "Sign out | Something went wrong. Please try again in a moment.";
const std::string SigningOut = "Sign out | Signing out…";

bool LogoutQuestionShows()
{
    return Shows("LogoutDialog");
}

/// The teacher asks to sign out from the main menu: the user block's menu, the keypad with the code in force, and yes
/// to the question.
testing::AssertionResult AskToSignOut(AccountRun& run)
{
    run.session.RunFor(1);
    run.session.Click(ScreenOf("UserBlock").Find("block"));
    run.session.RunFor(0.5);
    std::optional<Engine::Control> logout;
    for (const char* size : {"big", "medium", "small"})
        if (Shows(std::string{"StatusMenu-"} + size))
            logout = ScreenOf(std::string{"StatusMenu-"} + size).Find("logout");
    if (!logout)
        return testing::AssertionFailure() << "no status menu";
    run.session.Click(*logout);
    run.session.RunFor(0.5);
    if (const auto keypad = Engine::Scenes().FindObject("TeacherCode");
        keypad && keypad->GetComponent<Engine::ControlScreen>()->Find("overlay").Visible()) {
        const auto& mode = AccountRun::Host<Account::TeacherMode>();
        const auto code = std::to_string(mode.Codes().at(static_cast<std::size_t>(mode.GetState().currentCodeIndex)));
        const auto keys = keypad->GetComponent<Engine::ControlScreen>()->Find<Engine::List>("keys");
        // The keys run from 1 to 9, then 0.
        for (const char digit : code)
            run.session.Click(keys.At((digit - '0' + 9) % 10).Entry().Find("key"));
    }
    if (!StepUntil(run, LogoutQuestionShows))
        return testing::AssertionFailure() << "no question";
    run.session.RunFor(0.5);
    run.session.Click(ScreenOf("LogoutDialog").Find("yes"));
    return testing::AssertionSuccess();
}

/// The sign-out has come to rest: a question of its own, or the question gone, signed out or still signed in.
bool SignOutSettled()
{
    if (ASpinnerShows())
        return false;
    const auto asked = DialogTexts(true);
    if (!asked.empty())
        return asked.back() != SigningOut;
    return DialogTexts().empty() && !LogoutQuestionShows();
}

/// Who signs out, with the pupil of their class whom they import onto their device before each sign-out.
struct WithAPupil {
    Person person;
    const char* pupilName;
    const char* pupilId;
};

/// The teacher and the pupil of her class.
constexpr WithAPupil RunaAndKit{Runa, "kit", "1f01-student-kit"};
/// A parent, whom no other test signs in either, and her child.
constexpr WithAPupil VeraAndMika{{"parent", "vera", "warm-scarf", "5c00-parent-vera"}, "mika", "5c01-student-mika"};

/// Seconds for which the cloud's synchronisers hold back their requests after a server error, and a little more.
constexpr double CloudPauseAfterAServerError = 16;

/// She signs in on her device, imports her pupil and goes back to the main menu.
bool WithThePupilAtTheMainMenu(AccountRun& run, const WithAPupil& who)
{
    if (!AtTheProfileManagement(run, who.person, who.pupilId) || !ImportThePupil(run, who.pupilName) ||
        !DialogTexts().empty() || PupilsOnTheDevice() != std::vector<std::string>{who.pupilId})
        return false;
    // The import's screen goes with an animation, which takes the taps meanwhile.
    run.session.RunFor(1);
    run.session.Click(ScreenOf("ProfileManagement").Find("back"));
    return static_cast<bool>(run.Reaches(Account::SceneNames::MainMenu));
}

/// The teacher or the parent signs out with her pupil on the device, and the requests of the sign-out that `chosen`
/// picks meet each fault in turn.
void SweepTheSignOut(const WithAPupil& who, const std::function<bool(const std::string&)>& chosen)
{
    // Both sweeps of a person sign her in and out and forget her pupil's blobs: they take turns.
    const Testing::FixtureLock teacher{who.person.username};
    const Platform::TemporaryFolder data;
    const auto withThePupil = [&who](AccountRun& run) { return WithThePupilAtTheMainMenu(run, who); };
    Requests requests;
    {
        AccountRun clean{data, AccountRun::Mode::AgainstTheServices};
        ASSERT_TRUE(withThePupil(clean)) << Where(clean);
        const auto since = clean.network.Exchanges().size();
        ASSERT_TRUE(AskToSignOut(clean));
        auto& login = clean.Host<Account::LoginAccess::ILoginAccessController>();
        ASSERT_TRUE(StepUntil(clean, [&] { return SignOutSettled() && !login.LoggedIn(); })) << Where(clean);
        ASSERT_TRUE(clean.Reaches(Account::SceneNames::LoginAccess));
        EXPECT_THAT(PupilsOnTheDevice(), testing::IsEmpty());
        requests = RequestsSince(clean.network, since);
    }
    ASSERT_TRUE(Swept(requests, 1, chosen));

    std::set<std::string> unmet;
    // The server fails once; at the first request, also through the one retry that the sign-out offers.
    const auto down = [&](const std::string& route) {
        return route == requests.front().first ? std::vector<int>{1, 2} : std::vector<int>{1};
    };
    EachFault(requests, down, [&](const SweepRow& row, bool& met) {
        const auto& [route, occurrence, fault, times, what] = row;
        bool signedIn = false;
        {
            AccountRun run{data, AccountRun::Mode::AgainstTheServices};
            auto& login = run.Host<Account::LoginAccess::ILoginAccessController>();
            ASSERT_TRUE(withThePupil(run)) << what << ", " << Where(run);
            run.network.Spoil(route, occurrence, fault, times);
            ASSERT_TRUE(AskToSignOut(run)) << what;
            int asked = 0;
            while (StepUntil(run, SignOutSettled) && !DialogTexts(true).empty() && ++asked < 4) {
                const auto texts = DialogTexts(true);
                ASSERT_EQ(texts.size(), 1u) << what << ", " << Where(run);
                const auto& text = texts.back();
                const bool unreached =
                    fault.kind == RequestFault::Kind::NoAnswer || fault.kind == RequestFault::Kind::Dropped;
                if (text == SignOutNoConnection || text == SignOutSomethingWrong) {
                    EXPECT_EQ(text, unreached ? SignOutNoConnection : SignOutSomethingWrong) << what;
                    // The cloud's synchronisers hold back every request for a while after a server error; a
                    // teacher who tries again at once meets that pause, not the server.
                    if (fault.kind == RequestFault::Kind::Status && (fault.status == 429 || fault.status >= 500))
                        run.session.RunFor(CloudPauseAfterAServerError);
                } else if (text.starts_with("Sign out anyway? | ")) {
                    EXPECT_EQ(times, 2) << what << ": offered to force after one failure";
                } else {
                    ADD_FAILURE() << what << ": the dialog \"" << text << "\"";
                }
                // The teacher tries again, and at the offer signs out anyway.
                Answer(run);
            }
            // What the sign-out asks besides the cloud's metadata depends on what the device and the cloud
            // hold by then. A fault that no request met must not fall on the next row.
            met = run.network.SpoiledRequestCame();
            if (!met)
                unmet.insert(route);
            run.network.StopSpoiling();
            EXPECT_TRUE(StepUntil(run, [] { return !ASpinnerShows() && !LogoutQuestionShows(); }))
                << what << ", " << Where(run);
            EXPECT_THAT(DialogTexts(), testing::IsEmpty()) << what;
            signedIn = login.LoggedIn();
            // Signed in with the pupil still on the device, or signed out with the pupil gone from it.
            if (signedIn) {
                EXPECT_TRUE(login.CurrentUser()) << what;
                EXPECT_TRUE(run.Host<Account::Backend::OAuth::IOAuthManager>().CurrentToken()) << what;
                EXPECT_TRUE(SessionSaved(data)) << what;
                EXPECT_EQ(Engine::Scenes().Active().Name(), Account::SceneNames::MainMenu) << what;
                EXPECT_THAT(PupilsOnTheDevice(), testing::ElementsAre(who.pupilId)) << what;
            } else {
                EXPECT_FALSE(run.Host<Account::Backend::OAuth::IOAuthManager>().CurrentToken()) << what;
                EXPECT_FALSE(SessionSaved(data)) << what;
                EXPECT_TRUE(run.Reaches(Account::SceneNames::LoginAccess)) << what;
                EXPECT_THAT(PupilsOnTheDevice(), testing::IsEmpty()) << what;
            }
            run.Host<AccountServices::Storage::IDataStorageManager>().PersistChanges();
            run.session.StepFrames(5);
        }
        // The next start finds the same; a session that stayed signs out for the next row.
        AccountRun restarted{data, AccountRun::Mode::AgainstTheServices};
        auto& login = restarted.Host<Account::LoginAccess::ILoginAccessController>();
        EXPECT_EQ(login.LoggedIn(), signedIn) << what << ": the restart";
        EXPECT_EQ(PupilsOnTheDevice().size(), signedIn ? 1u : 0u) << what << ": the restart";
        if (login.LoggedIn()) {
            ASSERT_TRUE(login.CurrentUser()) << what;
            EXPECT_EQ(login.CurrentUser()->Id(), who.person.id) << what;
            const auto out = login.Logout({}, false);
            ASSERT_TRUE(StepUntil(restarted, [&] { return out.IsDone(); })) << what;
            restarted.session.RunFor(3);
        }
    });
    EXPECT_THAT(unmet, testing::Each(testing::Not(testing::HasSubstr("/storage/meta/"))));
    testing::Test::RecordProperty("requests met", static_cast<int>(requests.size() - unmet.size()));
}

bool AtTheCloudsMetadata(const std::string& route)
{
    return route.find("/storage/meta/") != std::string::npos;
}

TEST(AccountTeacherFaults,
     AFaultAtEachMetadataReadOfATeachersSignOutIsToldRetriedThenForcedAndLeavesTheSessionWholeOrNone)
{
    SweepTheSignOut(RunaAndKit, AtTheCloudsMetadata);
}

TEST(AccountTeacherFaults, AFaultAtEachOtherRequestOfATeachersSignOutIsToldAndLeavesThePupilOnTheDeviceOrInTheCloud)
{
    SweepTheSignOut(RunaAndKit, [](const std::string& route) { return !AtTheCloudsMetadata(route); });
}

// A parent signs out as a teacher does, behind the same code, with her child's profile on the device.
TEST(AccountTeacherFaults,
     AFaultAtEachMetadataReadOfAParentsSignOutIsToldRetriedThenForcedAndLeavesTheSessionWholeOrNone)
{
    SweepTheSignOut(VeraAndMika, AtTheCloudsMetadata);
}

TEST(AccountTeacherFaults, AFaultAtEachOtherRequestOfAParentsSignOutIsToldAndLeavesHerChildOnTheDeviceOrInTheCloud)
{
    SweepTheSignOut(VeraAndMika, [](const std::string& route) { return !AtTheCloudsMetadata(route); });
}

// The sign-out fails at the user backend; its retry waits on the cloud, and the parent stops it there.
TEST(AccountTeacherFaults, AParentWhoStopsTheRetryOfAFailedSignOutIsAskedWhetherToSignOutAnywayAndNothingIsLogged)
{
    const Testing::FixtureLock parent{VeraAndMika.person.username};
    const Platform::TemporaryFolder data;
    AccountRun run{data, AccountRun::Mode::AgainstTheServices};
    auto& login = run.Host<Account::LoginAccess::ILoginAccessController>();
    ASSERT_TRUE(WithThePupilAtTheMainMenu(run, VeraAndMika)) << Where(run);
    const auto at = [](const std::string& part) {
        return [part](const Engine::HttpRequest& request) { return request.url.find(part) != std::string::npos; };
    };
    const auto meets = [&run](std::function<bool(const Engine::HttpRequest&)> chosen, RequestFault fault) {
        run.network.spoilAtRandom = [chosen = std::move(chosen), fault](const Engine::HttpRequest& request) {
            return chosen(request) ? std::optional{fault} : std::nullopt;
        };
    };
    run.session.log.clear();

    meets(at("/api/v2/profiles/"), RequestFault{RequestFault::Kind::Dropped});
    ASSERT_TRUE(AskToSignOut(run));
    ASSERT_TRUE(StepUntil(run, SignOutSettled)) << Where(run);
    ASSERT_THAT(DialogTexts(true), testing::ElementsAre(SignOutNoConnection)) << Where(run);

    meets(at("/storage/meta/"), RequestFault{RequestFault::Kind::NoAnswer});
    Answer(run);
    ASSERT_TRUE(StepUntil(run, [] { return DialogTexts(true) == std::vector<std::string>{SigningOut}; })) << Where(run);
    run.session.RunFor(1);
    // Stopped while the cloud keeps it waiting.
    Answer(run);
    ASSERT_TRUE(StepUntil(run, SignOutSettled)) << Where(run);
    const auto asked = DialogTexts(true);
    ASSERT_EQ(asked.size(), 1u) << Where(run);
    EXPECT_THAT(asked.back(), testing::StartsWith("Sign out anyway? | "));
    run.network.spoilAtRandom = nullptr;
    run.session.RunFor(3);
    for (const Engine::LogMessage& message : run.session.log)
        EXPECT_THAT(message.text, testing::Not(testing::HasSubstr("Unobserved"))) << Where(run);

    // She keeps her session, and her child stays on the device.
    run.session.Click(OpenDialogs().back()->Object().GetComponent<Engine::ControlScreen>()->Find("cancel"));
    EXPECT_TRUE(StepUntil(run, [] { return DialogTexts().empty() && !ASpinnerShows(); })) << Where(run);
    EXPECT_TRUE(login.LoggedIn());
    EXPECT_THAT(PupilsOnTheDevice(), testing::ElementsAre(VeraAndMika.pupilId));
    // The next sign-out goes through.
    ASSERT_TRUE(AskToSignOut(run));
    ASSERT_TRUE(StepUntil(run, [&] { return SignOutSettled() && !login.LoggedIn(); })) << Where(run);
    EXPECT_THAT(PupilsOnTheDevice(), testing::IsEmpty());
}

} // namespace
} // namespace Hosts
