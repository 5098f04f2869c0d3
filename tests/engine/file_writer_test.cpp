#include "engine/application.h"
#include "engine/io/file_writer.h"
#include "platform/headless/headless_session.h"
#include "tests/support/faulty_file_system.h"

#include <gmock/gmock.h>

namespace Glimmerax::Engine {
namespace {

using Platform::HeadlessSession;
using testing::ElementsAre;
using testing::HasSubstr;

/// A writer that writes only when waited for, over files that tell which ones took their new bytes.
struct FileWriting : testing::Test {
    FileWriting()
    {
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
    FileWriter writer{files, FileWriter::Running::WhenWaitedFor};
    std::vector<std::string> replaced;
    std::function<void()> whileReplacing;
};

TEST_F(FileWriting, WritesTheFilesInTurnAndOnlyTheLatestBytesOfASaveThatWaits)
{
    const auto first = writer.Replace(a, "1");
    const auto other = writer.Replace(b, "b");
    const auto second = writer.Replace(a, "2");
    writer.Wait(a);
    EXPECT_THAT(replaced, ElementsAre("a.json"));
    EXPECT_EQ(files.Read(a), "2");

    writer.WaitForAll();
    EXPECT_THAT(replaced, ElementsAre("a.json", "b.json"));
    EXPECT_FALSE(first.IsDone()) << "the tasks end in the main thread's task step";
    writer.DeliverResults();
    EXPECT_TRUE(first.IsDone() && second.IsDone() && other.IsDone());
    EXPECT_NO_THROW(first.Result());
}

TEST_F(FileWriting, ASaveThatComesWhileItsFileIsWrittenFollowsIt)
{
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
    files.FailEvery("Sync");
    const auto first = writer.Replace(a, "new");
    const auto second = writer.Replace(a, "newer");
    writer.Flush();
    for (const auto& task : {first, second})
        EXPECT_THROW(task.Result(), IOException);
    EXPECT_EQ(files.Read(a), "old");
}

TEST(WritingInTheBackground, AReadOrAListingWaitsForTheSaveOfItsFile)
{
    const HeadlessSession session{{.writing = FileWriter::Running::InBackground}};
    const auto file = Application::PersistentDataPath() / "data" / "save.json";
    for (int save = 0; save < 20; ++save) {
        const std::string bytes(200'000 + save, static_cast<char>('a' + save));
        Writer().Replace(file, bytes);
        EXPECT_EQ(Files().Read(file), bytes);
        EXPECT_THAT(Files().ListFiles(file.parent_path()), ElementsAre(file));
    }
}

TEST(WritingInTheBackground, EndsBeforeTheProgramDoes)
{
    const Platform::TemporaryFolder folder;
    for (const char* name : {"Åse", "Mia"}) {
        const HeadlessSession session{
            {.runtime = {.dataFolder = folder.Path()}, .writing = FileWriter::Running::InBackground}};
        EXPECT_NE(UserPreferences().GetString("name"), name);
        UserPreferences().SetString("name", name);
    }
    EXPECT_THAT(Platform::PosixFileSystem{}.Read(folder.Path() / "preferences.json"), HasSubstr("Mia"));
}

TEST(Preferences, ThatFailToBeWrittenAreLoggedAndWrittenAtTheNextSave)
{
    Testing::FaultyFileSystem files;
    HeadlessSession session{{.files = &files}};
    const auto file = Application::PersistentDataPath() / "preferences.json";
    files.FailEvery("Rename");
    UserPreferences().SetInt("volume", 3);
    session.StepFrames(2);
    EXPECT_TRUE(session.Logged("Rename failed on " + file.string()));
    EXPECT_FALSE(Files().Exists(file));

    files.Heal();
    session.GetRuntime().SetPaused(true);
    EXPECT_THAT(Files().Read(file), HasSubstr(R"("volume":3)"));
}

} // namespace
} // namespace Glimmerax::Engine
