/*
 * Checks how progress and settings kept in the old single preferences file move into one save per
 * player plus an app save. Entries in the old text are separated by " ; " and their fields by " :
 * ". The migrator takes out what it has moved and leaves the rest, and once it has finished, later
 * runs do nothing.
 */
#include "engine/io/preferences.h"
#include "game/app/app_status_manager.h"
#include "game/app/storage_utility.h"
#include "game/migration/legacy_preferences.h"
#include "game/migration/player_pref_to_file_migrator.h"
#include "game/progression/progression_manager.h"
#include "tests/game/running_game.h"
#include "tests/support/faulty_file_system.h"

namespace Glimmerax::Algebra {
namespace {

using namespace Engine;
using StorageUtility::GetAppSavePath;
using StorageUtility::GetProfileSavePath;
using testing::HasSubstr;

// Colons inside the value carry a backslash because a plain one separates the fields of an entry.
const std::string OldProgress =
    R"({"Chapters_AppStore"\:{"Chapters"\:[{"Index"\:0,"LockState"\:2,"LastLevelWon"\:true,)"
    R"("Levels"\:[{"NumLevel"\:"00","LockState"\:0,"NbStar"\:2}]}]},"UnlockedPractice"\:true})";

// Builds the three entries that belong to one player: the slot's user name, its texture number and
// the progress stored under that name. The progress is tied to the user, not to the slot number.
std::string Slot(int number, const std::string& user, const std::string& progress = OldProgress)
{
    return fmt::format("Slot{0} : {1} : System.String ; SlotTexNum{0} : 4 : System.Int32 ; "
                       "PlayerStatus_{1}_4.txt : {2} : System.String",
                       number, user, progress);
}

void WriteOldFile(const std::string& text)
{
    ReplaceFile(Files(), LegacyPreferences::FilePath(), text);
}

TEST(Migration, AnOldPlayerFindsStarsAndSettingsAsTheyWere)
{
    // The old data must be written before StartProgram, since the migration happens during the
    // start. "Other" sits between two slots to show that an unrelated entry survives when its
    // neighbours are removed.
    RunningGame game{{}, [](auto&) {
                         WriteOldFile("LevelDesign : A\\;B : System.String ; " + Slot(0, "default_b_family_user") +
                                      " ; Other : 1.5 : System.Single ; " + Slot(5, "mia"));
                         UserPreferences().SetInt("MusicVol", 30);
                         UserPreferences().SetInt("ShowTutorials", 0);
                         App::StartProgram();
                     }};
    EXPECT_TRUE(game.Shows("Practice"));
    EXPECT_EQ(game.Resolve<ProgressionManager>().CurrentBundle().Stars(), 2);
    // The old volume is a percentage, so 30 becomes 0.3.
    EXPECT_FLOAT_EQ(game.session.audio.music.volume, 0.3f);
    EXPECT_FALSE(game.Resolve<AppStatusManager>().GetShowTutorial());
    // The escaped semicolon in the old text is part of the value and comes back without its
    // backslash.
    EXPECT_THAT(Files().Read(GetAppSavePath()), HasSubstr(R"("levelDesign":"A;B")"));
    // The practice flag of the old record turns into a bundle of its own with no chapters, next to
    // the one made from Chapters_AppStore.
    EXPECT_THAT(
        Files().Read(GetProfileSavePath("mia")),
        HasSubstr(R"("generation":0,"currentBundle":"","bundles":[{"lockState":2,"name":"AppStore","chapters":)"
                  R"([{"index":0,"lastLevelWon":true,"levels":[{"name":"00","stars":2,"lockState":0}],)"
                  R"("lockState":2}]},{"lockState":2,"name":"Practice","chapters":[]}],"practiceUnlocked":true)"));
    EXPECT_EQ(Files().Read(LegacyPreferences::FilePath()), "Other : 1.5 : System.Single");
    EXPECT_THAT(game.session.Problems(), testing::IsEmpty());
}

TEST(Migration, KeepsBadSlotsAndExistingSavesMovesTheRestAndNeverRunsAgain)
{
    Platform::HeadlessSession session;
    // Three reasons for a slot to stay: progress that does not parse, a save that already exists
    // for the user, and progress that is null. Only slot 3 is moved, so the old file must end up
    // as exactly this text.
    const std::string kept = Slot(0, "broken", "{oops") + " ; " + Slot(1, "newer") + " ; " + Slot(2, "empty", "null");
    WriteOldFile(kept + " ; " + Slot(3, "../mia"));
    ReplaceFile(Files(), GetProfileSavePath("newer"), "newer progress");

    PlayerPrefToFileMigrator{}.TryMigrate();
    EXPECT_TRUE(session.Logged("PlayerStatus_broken_4.txt cannot be read"));
    EXPECT_EQ(Files().Read(GetProfileSavePath("newer")), "newer progress");
    EXPECT_EQ(Files().ListFiles(GetAppSavePath().parent_path()).size(), 3);
    EXPECT_EQ(Files().Read(LegacyPreferences::FilePath()), kept);

    // Even a sound slot is left alone now, because the earlier run counts as done although it kept
    // some slots back.
    WriteOldFile(Slot(0, "late"));
    PlayerPrefToFileMigrator{}.TryMigrate();
    EXPECT_TRUE(session.Logged("already migrated"));
    EXPECT_FALSE(Files().Exists(GetProfileSavePath("late")));
}

TEST(Migration, WhicheverFileOperationFailsTheNextStartFinishesIt)
{
    // Each round starts from fresh files and lets one more operation through before the failure.
    // The loop ends with the first round in which nothing failed, meaning every operation of the
    // migration has had its turn.
    for (int passing = 0;; ++passing) {
        Testing::FaultyFileSystem files;
        // Declared after the file system it points to, so it is destroyed first.
        Platform::HeadlessSession session{{.files = &files}};
        WriteOldFile("LevelDesign : Old : System.String ; " + Slot(0, "mia") + " ; " + Slot(9, "leo"));
        // Armed only after the old file is written, so that the set-up does not use up the count.
        files.FailOnceAfter(passing);
        Log::Guarded([] { PlayerPrefToFileMigrator{}.TryMigrate(); });
        files.Heal();
        if (files.FailureCount() == 0) {
            // Guards against a loop that ends too early: stopping at 11 means that rounds 0 to 10
            // each hit a failure.
            EXPECT_GT(passing, 10);
            break;
        }

        // Runs again on whatever the interrupted attempt left, and both players and the app
        // setting must come out complete.
        PlayerPrefToFileMigrator{}.TryMigrate();
        for (const char* player : {"mia", "leo"})
            EXPECT_THAT(Files().Read(GetProfileSavePath(player)), HasSubstr(R"("stars":2)")) << passing;
        EXPECT_THAT(Files().Read(GetAppSavePath()), HasSubstr(R"("levelDesign":"Old")")) << passing;
    }
}

} // namespace
} // namespace Glimmerax::Algebra
