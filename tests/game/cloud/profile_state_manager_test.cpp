/*
 * Checks how a saved game becomes a commit and how a commit becomes the saved game, without a
 * synchronisation: the device gets a null cloud and the tests talk to its state manager. GetState
 * gives the save as data with metadata, SetState puts a commit into the file, and subscribers are
 * told of saves during play. The fixture is itself the observer that collects those commits.
 */
#include "tests/game/cloud/device.h"
#include "tests/support/faulty_file_system.h"

#include <gmock/gmock.h>

namespace Glimmerax::Algebra::Cloud {
namespace {

using namespace testing;
using Brimlo::CloudStorage::MetadataMap;
using Sync::CommitPtr;

struct SavedGameCommit : Test, IObserver<CommitPtr> {
    void OnNext(const CommitPtr& commit) override { published.push_back(commit); }
    void OnError(std::exception_ptr) override {}
    void OnCompleted() override {}

    // The order of these members matters: session takes the address of files, device takes the
    // path of folder, and state refers into device.
    Testing::FaultyFileSystem files;
    Platform::HeadlessSession session{{.files = &files}};
    Platform::TemporaryFolder folder;
    Device device{folder.Path(), nullptr};
    IProfileStateManager& state = device.Synchronizer().StateManager();
    std::vector<CommitPtr> published;
};

TEST_F(SavedGameCommit, OfANewPlayerIsAnEmptyGameThatBeatsOnlyABlobWithoutGeneration)
{
    const auto commit = state.GetState();
    EXPECT_EQ(commit->Metadata(),
              (MetadataMap{{"app_version", "1.0.0"},
                           {"data_generation", "0"},
                           {"data_format_int", "1"},
                           {"progression", R"({"generation":0,"levelsComplete":0,"totalLevels":200})"}}));
    // The other commit claims 9 levels against 0, but it carries no data_generation, so the local
    // game still wins.
    EXPECT_EQ(commit->CompareTo(Sync::Commit{{{"progression", R"({"levelsComplete":9})"}}}),
              Sync::Comparison::LocalIsNewer);
    EXPECT_EQ(commit->CompareTo(Sync::Commit{{{"data_generation", "0"}, {"progression", "12"}}}),
              Sync::Comparison::Same);
}

TEST_F(SavedGameCommit, FollowsEachWriteButIsPublishedOnlyDuringPlay)
{
    const auto subscription = state.Subscribe(*this);
    device.StartPlaying();
    device.Win(1);
    // Raised by hand for "app", which is not the profile's id "7", so it must not add a second
    // commit.
    device.stores.onDataModelPersisted.Raise("app", *device.stores.Get("7"));
    ASSERT_THAT(published, SizeIs(1));
    EXPECT_EQ(published[0]->Data(), device.Save());

    device.sessions.GetCurrent()->PlaySession()->Pause();
    device.Win(2);
    EXPECT_THAT(published, SizeIs(1));
    EXPECT_EQ(state.GetState()->Data(), device.Save());
}

TEST_F(SavedGameCommit, ThatIsNoSavedGameLeavesTheLocalOneAlone)
{
    device.PlayThrough(3);
    const std::string save = device.Save();
    for (const std::string& bytes :
         {std::string{}, std::string{"{}"}, std::string{"null"}, save.substr(0, save.size() - 1)}) {
        EXPECT_THROW(state.SetState(std::make_shared<Sync::Commit>(bytes, MetadataMap{})), Engine::Exception) << bytes;
        EXPECT_EQ(device.Save(), save);
        EXPECT_EQ(state.GetState()->Data(), save);
    }
}

TEST_F(SavedGameCommit, ReplacesTheFileWhollyOrNotAtAll)
{
    device.PlayThrough(3);
    const auto older = state.GetState();
    device.PlayThrough(4);
    const auto newer = state.GetState();
    // Each round lets the fault strike one file operation later. A round that meets its fault
    // raises FailureCount by one and keeps it equal to operation; the first round that finishes
    // before the fault ends the loop.
    for (int operation = 0; files.FailureCount() == operation; ++operation) {
        // Done before the fault is armed, so that each round starts from the save with 3 levels.
        state.SetState(older);
        files.FailOnceAfter(operation);
        Engine::Log::Guarded([&] { state.SetState(newer); });
        files.Heal();
        EXPECT_THAT(device.Save(), AnyOf(*older->Data(), *newer->Data()));
        EXPECT_EQ(state.GetState()->Data(), device.Save());
    }
    EXPECT_GT(files.FailureCount(), 2);
    // The last round met no fault, so the newer save has to be in place.
    EXPECT_EQ(device.LevelsWon(), 4);
}

} // namespace
} // namespace Glimmerax::Algebra::Cloud
