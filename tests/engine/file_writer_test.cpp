/*
 * Tests how FileWriter saves: it writes a draft and renames it over the target, merges saves of
 * one file that still wait, and hands results back as tasks. The FileWriting fixture uses a writer
 * that works only when waited for, so each step happens at a known moment, and records every
 * rename through the hook of a faulty file system. The later tests use the background mode, both
 * directly and through a headless session, to check waiting, quitting and lost saves. Preferences
 * are covered last, as a user of the writer.
 */
#include "engine/application.h"
#include "engine/io/file_writer.h"
#include "platform/headless/headless_session.h"
#include "tests/support/faulty_file_system.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <future>

namespace Glimmerax::Engine {
namespace {

using Platform::HeadlessSession;
using testing::ElementsAre;
using testing::HasSubstr;

/// A writer that writes only when waited for, over files that tell which ones took their new bytes.
struct FileWriting : testing::Test {
    FileWriting()
    {
        // The hook is asked about each operation and could make it fail. Here it always returns
        // false and serves to note the renames, the moment at which a file takes its new bytes.
        files.fails = [this](std::string_view operation, const std::filesystem::path& path) {
            if (operation == "Rename") {
                replaced.push_back(path.filename());
                if (whileReplacing)
                    std::exchange(whileReplacing, nullptr)();
            }
            return false;
        };
    }

    Platform::TemporaryFolder folder;
    const std::filesystem::path a = folder.Path() / "data" / "a.json";
    const std::filesystem::path b = folder.Path() / "data" / "b.json";
    Testing::FaultyFileSystem files;
    // Declared after the files it writes through, so it is created after them and destroyed before
    // them.
    FileWriter writer{files, FileWriter::Running::WhenWaitedFor};
    std::vector<std::string> replaced;
    std::function<void()> whileReplacing;
};

TEST_F(FileWriting, WritesTheFilesInTurnAndOnlyTheLatestBytesOfASaveThatWaits)
{
    // The second save of a comes while the first still waits, so one write with "2" serves both
    // tasks.
    const auto first = writer.Replace(a, "1");
    const auto other = writer.Replace(b, "b");
    const auto second = writer.Replace(a, "2");
    // Writes a alone; b stays waiting, as the single rename shows.
    writer.Wait(a);
    EXPECT_THAT(replaced, ElementsAre("a.json"));
    EXPECT_EQ(files.Read(a), "2");

    writer.WaitForAll();
    EXPECT_THAT(replaced, ElementsAre("a.json", "b.json"));
    EXPECT_FALSE(first.IsDone()) << "the tasks end in the main thread's task step";
    // Until this call the tasks remain open even though their bytes are on disk.
    writer.DeliverResults();
    EXPECT_TRUE(first.IsDone() && second.IsDone() && other.IsDone());
    EXPECT_NO_THROW(first.Result());
}

TEST_F(FileWriting, ASaveThatComesWhileItsFileIsWrittenFollowsIt)
{
    // The new save arrives in the middle of the rename of "1", too late to join it, so it needs a
    // write of its own and there are two renames.
    whileReplacing = [&] { writer.Replace(a, "3"); };
    writer.Replace(a, "1");
    writer.WaitForAll();
    EXPECT_THAT(replaced, ElementsAre("a.json", "a.json"));
    EXPECT_EQ(files.Read(a), "3");
}

TEST_F(FileWriting, AFailureReachesEveryTaskOfTheSaveAndLeavesTheOldFile)
{
    writer.Replace(a, "old");
    writer.WaitForAll();
    // The sync comes before the rename, so its failure leaves the target untouched. Both tasks
    // share the one write and must both report it.
    files.FailEvery("Sync");
    const auto first = writer.Replace(a, "new");
    const auto second = writer.Replace(a, "newer");
    writer.Flush();
    for (const auto& task : {first, second})
        EXPECT_THROW(task.Result(), IOException);
    EXPECT_EQ(files.Read(a), "old");
}

/// Opens the other end of a FIFO after a while, so that a test of code that blocks on it fails instead of hanging.
class FifoUnblocker {
public:
    // O_NONBLOCK keeps the helper itself from hanging: if nobody waits at the FIFO, opening it for
    // writing fails at once and the result is ignored.
    FifoUnblocker(std::filesystem::path fifo, int flags)
        : m_opening(std::async(std::launch::async, [fifo = std::move(fifo), flags] {
              std::this_thread::sleep_for(std::chrono::milliseconds{500});
              if (const int end = ::open(fifo.c_str(), flags | O_NONBLOCK); end >= 0)
                  ::close(end);
          }))
    {}

private:
    // The future of std::async waits in its destructor for the thread to end, so the thread never
    // outlives this object, and each use takes at least half a second.
    std::future<void> m_opening;
};

// Puts something at the draft's path before the save. Opening it as it stands would write into the
// victim through a link, or block on the FIFO.
TEST_F(FileWriting, ASaveReplacesOnlyItsOwnFileWhateverWasPlantedAtTheDraft)
{
    const auto victim = folder.Path() / "victim";
    const struct {
        const char* planted;
        std::function<void(const std::filesystem::path& draft)> plant;
    } cases[] = {
        {"a symbolic link", [&](const auto& draft) { std::filesystem::create_symlink(victim, draft); }},
        {"a hard link", [&](const auto& draft) { std::filesystem::create_hard_link(victim, draft); }},
        {"a FIFO", [](const auto& draft) { ASSERT_EQ(::mkfifo(draft.c_str(), S_IRUSR | S_IWUSR), 0); }},
    };
    for (const auto& c : cases) {
        files.Write(victim, "the victim's own bytes");
        // Clears the result of the previous case, so that a must be created anew each time.
        std::filesystem::remove(a);
        files.CreateFolder(a.parent_path());
        c.plant(DraftOf(a));
        // Opens the reading end, because a writer that opens a FIFO waits for a reader.
        const FifoUnblocker unblocker{DraftOf(a), O_RDONLY};

        writer.Replace(a, "the save");
        writer.Flush();
        EXPECT_EQ(files.Read(victim), "the victim's own bytes") << c.planted;
        // symlink_status does not follow links, so a link that was renamed into place would be
        // seen here. Likewise a hard link to the victim would give a count of 2 below.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(a))) << c.planted;
        EXPECT_EQ(std::filesystem::hard_link_count(a), 1) << c.planted;
        EXPECT_EQ(files.Read(a), "the save") << c.planted;
    }
}

TEST_F(FileWriting, NothingButARegularFileIsRead)
{
    files.CreateFolder(a.parent_path());
    ASSERT_EQ(::mkfifo(a.c_str(), S_IRUSR | S_IWUSR), 0);
    // Opens the writing end this time, since a plain open for reading waits for a writer.
    const FifoUnblocker unblocker{a, O_WRONLY};
    EXPECT_THROW(files.Read(a), IOException) << "a FIFO";
    EXPECT_THROW(files.Read(folder.Path()), IOException) << "a folder";
}

// The first write blocks on a promise that stands for a disk that does not answer, and the second
// save queues behind it. Flush must return regardless and log both names in one message.
TEST(WritingInTheBackground, GivesUpAtQuitOnASaveThatHangsAndSaysWhatItCouldNotWrite)
{
    const Platform::TemporaryFolder folder;
    const auto hanging = folder.Path() / "hanging.json";
    const auto behind = folder.Path() / "behind.json";
    std::promise<void> disk;
    const std::shared_future<void> answers = disk.get_future().share();
    Testing::FaultyFileSystem files;
    // Holds the shared future by value, so the hook keeps its own hold on the state it waits for.
    files.fails = [answers](std::string_view operation, const auto&) {
        if (operation == "Write")
            answers.wait();
        return false;
    };
    std::vector<std::string> logged;
    const auto logging =
        Log::MessageReceived().Subscribe([&](const LogMessage& message) { logged.push_back(message.text); });
    {
        // The last argument bounds how long Flush waits, here 100 milliseconds.
        FileWriter writer{files, FileWriter::Running::InBackground, std::chrono::milliseconds{100}};
        writer.Replace(hanging, "1");
        writer.Replace(behind, "2");
        // Runs in a thread of its own, so that a Flush that hangs fails the five-second check
        // instead of stopping the test.
        const auto quitting = std::async(std::launch::async, [&] { writer.Flush(); });
        EXPECT_EQ(quitting.wait_for(std::chrono::seconds{5}), std::future_status::ready);
        // Must come before the end of the block, where the future of the Flush waits for its
        // thread.
        disk.set_value();
    }
    ASSERT_THAT(logged, testing::Contains(testing::AllOf(HasSubstr("hanging.json"), HasSubstr("behind.json"))));
    // The save that hung goes on by itself; the one behind it was given up.
    for (int wait = 0; wait < 100 && !files.Exists(hanging); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds{50});
    // Checked after the loop above has given the first save time to finish, so the second has had
    // its chance to be written too.
    EXPECT_FALSE(files.Exists(behind));
}

TEST(WritingInTheBackground, AReadOrAListingWaitsForTheSaveOfItsFile)
{
    const HeadlessSession session{{.writing = FileWriter::Running::InBackground}};
    const auto file = Application::PersistentDataPath() / "data" / "save.json";
    for (int save = 0; save < 20; ++save) {
        // Each round has its own length and letter, from 200,000 times "a" up to 200,019 times
        // "t", so an old or half-written file cannot pass for the new one.
        const std::string bytes(200'000 + save, static_cast<char>('a' + save));
        Writer().Replace(file, bytes);
        EXPECT_EQ(Files().Read(file), bytes);
        // The listing must show the save alone, with no draft beside it.
        EXPECT_THAT(Files().ListFiles(file.parent_path()), ElementsAre(file));
    }
}

TEST(WritingInTheBackground, EndsBeforeTheProgramDoes)
{
    const Platform::TemporaryFolder folder;
    for (const char* name : {"Åse", "Mia"}) {
        const HeadlessSession session{
            {.runtime = {.dataFolder = folder.Path()}, .writing = FileWriter::Running::InBackground}};
        // The first round finds no name and the second finds "Åse", so neither sees the name it is
        // about to set.
        EXPECT_NE(UserPreferences().GetString("name"), name);
        UserPreferences().SetString("name", name);
    }
    // Reads with a plain file system that knows no writer to wait for, so the bytes must have been
    // on disk when the session ended.
    EXPECT_THAT(Platform::PosixFileSystem{}.Read(folder.Path() / "preferences.json"), HasSubstr("Mia"));
}

TEST(Preferences, ThatFailToBeWrittenAreLoggedAndWrittenAtTheNextSave)
{
    Testing::FaultyFileSystem files;
    HeadlessSession session{{.files = &files}};
    const auto file = Application::PersistentDataPath() / "preferences.json";
    // The save fails at its last step, so the error is logged and no preferences file appears.
    files.FailEvery("Rename");
    UserPreferences().SetInt("volume", 3);
    session.StepFrames(2);
    EXPECT_TRUE(session.Logged("Rename failed on " + file.string()));
    EXPECT_FALSE(Files().Exists(file));

    files.Heal();
    // Pausing saves the preferences again. The volume was not set a second time, so the failed
    // save must have left it marked as unwritten.
    session.GetRuntime().SetPaused(true);
    EXPECT_THAT(Files().Read(file), HasSubstr(R"("volume":3)"));
}

} // namespace
} // namespace Glimmerax::Engine
