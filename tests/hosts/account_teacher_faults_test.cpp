#include "foundation/storage/data_storage_manager.h"
#include "profiles/profile_sync/sync_profile_manager.h"
#include "profiles/sync/synchronizer_manager.h"
#include "tests/hosts/account_sign_in.h"
#include "tests/support/fixture_lock.h"

#include <gmock/gmock.h>

namespace Hosts {
namespace {

using namespace Glimmerax;
using Brimlo::Profiles::Synchronization::ISyncProfileManager;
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

constexpr const char* Synchronised = "Images/Account/SyncSynchronised";
constexpr const char* Failed = "Images/Account/SyncFailed";

/// The dialog that the import gives for a fault.
std::string DialogFor(const RequestFault& fault)
{
    using enum RequestFault::Kind;
    return fault.kind == NoAnswer || fault.kind == Dropped ? NoConnection : SomethingWrong;
}

Engine::List Rows(const char* screen, const char* list)
{
    return ScreenOf(screen).Find<Engine::List>(list);
}

/// The row of the list that shows the name, if any.
std::optional<Engine::Control> Row(const char* screen, const char* list, const std::string& name)
{
    const auto rows = Rows(screen, list);
    for (int row = 0; row < rows.Count(); ++row) {
        if (rows.At(row).Entry().GetText("label") == name)
            return rows.At(row).Entry();
    }
    return std::nullopt;
}

/// Every row of the management screen shows a synchronisation that has ended.
bool RowsAtRest()
{
    const auto rows = Rows("ProfileManagement", "rows");
    for (int row = 0; row < rows.Count(); ++row) {
        const auto icon = rows.At(row).Entry().GetText("syncIcon");
        if (icon != Synchronised && icon != Failed)
            return false;
    }
    return true;
}

bool AtRest()
{
    return DialogTexts().empty() && !ASpinnerShows() && !Shows("ProfileImport") && RowsAtRest();
}

/// The pupils that the device holds, by id.
std::vector<std::string> PupilsOnTheDevice()
{
    std::vector<std::string> ids;
    for (const auto& profile : AccountRun::Host<ISyncProfileManager>().All())
        ids.push_back(profile->Id());
    return ids;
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
testing::AssertionResult AtTheProfileManagement(AccountRun& run)
{
    if (auto forgotten = Forget(run, std::string{"storage/"} + PupilId); !forgotten)
        return forgotten;
    BrowserSignIn signIn{run, Teacher};
    if (!signIn.Run() || !signIn.PastTheSignIn() || Engine::Scenes().Active().Name() != Account::SceneNames::MainMenu)
        return testing::AssertionFailure() << "not at the main menu: " << signIn.Where();
    run.session.RunFor(1);
    run.session.Click(ScreenOf("MainMenu").Find("manage"));
    if (!StepUntil(run, [] {
            return Engine::Scenes().Active().Name() == Account::SceneNames::ProfileManagement &&
                   Shows("ProfileManagement") && AtRest();
        }))
        return testing::AssertionFailure() << "not at the profile management: " << signIn.Where();
    run.session.RunFor(1);
    return testing::AssertionSuccess();
}

/// The teacher opens the import, picks the pupil and imports them, and it settles: a dialog tells why not, or the
/// import is over and every row at rest.
bool ImportThePupil(AccountRun& run)
{
    // What was in front of the screen goes with an animation, which takes the taps meanwhile.
    run.session.RunFor(1);
    run.session.Click(ScreenOf("ProfileManagement").Find("importLaunch"));
    if (!StepUntil(run, [] { return !DialogTexts().empty() || Shows("ProfileImport"); }))
        return false;
    if (!StepUntil(run, [] {
            return !DialogTexts().empty() || !Shows("ProfileImport") ||
                   (Row("ProfileImport", "students", PupilName) &&
                    !ScreenOf("ProfileImport").Find("waiting").Visible());
        }))
        return false;
    if (!DialogTexts().empty() || !Shows("ProfileImport"))
        return StepUntil(run, [] { return !DialogTexts().empty() || AtRest(); });
    run.session.RunFor(0.5);
    // Each row imports its pupil. Pressed as a screen reader presses it: the list may hold more than the screen shows.
    Row("ProfileImport", "students", PupilName)->Find("import").Item().Invoke("clicked");
    run.session.StepFrames(5);
    return StepUntil(run, [] { return !DialogTexts().empty() || AtRest(); });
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
    std::vector<std::pair<std::string, int>> requests;
    {
        const Platform::TemporaryFolder data;
        AccountRun clean{data, AccountRun::Mode::AgainstTheServices};
        ASSERT_TRUE(AtTheProfileManagement(clean));
        const auto since = clean.network.Exchanges().size();
        ASSERT_TRUE(ImportThePupil(clean)) << Where(clean);
        ASSERT_THAT(DialogTexts(), testing::IsEmpty());
        ASSERT_THAT(PupilsOnTheDevice(), testing::ElementsAre(PupilId));
        ASSERT_EQ(Row("ProfileManagement", "rows", PupilName)->GetText("syncIcon"), Synchronised);
        requests = RequestsSince(clean.network, since);
    }
    std::erase_if(requests, [&](const auto& request) { return !chosen(request.first, request.second); });
    ASSERT_GE(requests.size(), 1u);
    testing::Test::RecordProperty("requests", static_cast<int>(requests.size()));

    int met = 0;
    for (const auto& [route, occurrence] : requests) {
        for (const RequestFault& fault : FaultsAt(route)) {
            const std::string what = Describe(route, occurrence, fault);
            const Platform::TemporaryFolder data;
            {
                AccountRun run{data, AccountRun::Mode::AgainstTheServices};
                ASSERT_TRUE(AtTheProfileManagement(run)) << what;
                run.network.Spoil(route, occurrence, fault);
                ASSERT_TRUE(ImportThePupil(run)) << what << ": the import never ends, " << Where(run);
                met += run.network.SpoiledRequestCame() ? 1 : 0;
                if (!DialogTexts().empty()) {
                    EXPECT_THAT(DialogTexts(), testing::ElementsAre(DialogFor(fault))) << what;
                    Answer(run);
                    EXPECT_TRUE(StepUntil(run, AtRest)) << what << ", " << Where(run);
                }
                // The pupil is on the device with their row, or not at all.
                if (PupilsOnTheDevice().empty()) {
                    EXPECT_FALSE(Row("ProfileManagement", "rows", PupilName)) << what;
                    // A teacher who tries again gets the pupil.
                    ASSERT_TRUE(ImportThePupil(run)) << what;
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
        }
    }
    EXPECT_GE(met, static_cast<int>(requests.size()));
    testing::Test::RecordProperty("faults met", met);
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
        ASSERT_TRUE(ImportThePupil(run));
        ASSERT_EQ(RowIcon(), Synchronised) << Where(run);

        const auto since = run.network.Exchanges().size();
        ASSERT_TRUE(SynchroniseTheRow(run));
        ASSERT_EQ(RowIcon(), Synchronised) << Where(run);
        const auto requests = RequestsSince(run.network, since);
        ASSERT_GE(requests.size(), 1u);
        testing::Test::RecordProperty("requests", static_cast<int>(requests.size()));

        int met = 0;
        for (const auto& [route, occurrence] : requests) {
            for (const RequestFault& fault : FaultsAt(route)) {
                const std::string what = Describe(route, occurrence, fault);
                run.network.Spoil(route, occurrence, fault);
                ASSERT_TRUE(SynchroniseTheRow(run)) << what << ": the synchronisation never ends, " << Where(run);
                met += run.network.SpoiledRequestCame() ? 1 : 0;
                run.network.StopSpoiling();
                EXPECT_THAT(DialogTexts(), testing::IsEmpty()) << what << ": the row tells";
                EXPECT_FALSE(ASpinnerShows()) << what;
                EXPECT_THAT(PupilsOnTheDevice(), testing::ElementsAre(PupilId)) << what;
                // Once the cloud's pause after a server error is over, the next synchronisation goes through.
                run.session.RunFor(BackendIssuePause);
                ASSERT_TRUE(SynchroniseTheRow(run)) << what;
                EXPECT_EQ(RowIcon(), Synchronised) << what << ", " << Where(run);
            }
        }
        EXPECT_GE(met, static_cast<int>(requests.size()));
        testing::Test::RecordProperty("faults met", met);
        run.Host<AccountServices::Storage::IDataStorageManager>().PersistChanges();
        run.session.StepFrames(5);
    }
    AccountRun restarted{data, AccountRun::Mode::AgainstTheServices};
    EXPECT_TRUE(restarted.Host<Account::LoginAccess::ILoginAccessController>().LoggedIn());
    EXPECT_THAT(PupilsOnTheDevice(), testing::ElementsAre(PupilId));
}

} // namespace
} // namespace Hosts
