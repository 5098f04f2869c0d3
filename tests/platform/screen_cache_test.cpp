/*
 * Checks that PrepareScreenCache gives the folder under a root that is named by a key, clears away
 * what other keys left there, and keeps that folder's own files when the same key comes again. A
 * folder that cannot be made must not make it throw. Each test works in a TemporaryFolder of its
 * own.
 */
#include "platform/headless/headless_session.h"
#include "platform/system/screen_cache.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <fstream>

namespace Glimmerax::Platform {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Entries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator{folder})
        names.push_back(entry.path().filename());
    // directory_iterator gives entries in no set order, and ElementsAre compares in order.
    std::ranges::sort(names);
    return names;
}

TEST(ScreenCache, NewSourcesFindNoScreenCompiledFromOthersAndTheSameSourcesKeepTheirs)
{
    TemporaryFolder root;
    fs::create_directories(root.Path() / "1111" / "deep");
    std::ofstream{root.Path() / "1111" / "deep" / "Login.qmlc"} << "compiled from the old sources";
    std::ofstream{root.Path() / "stray"} << "not a folder";

    const fs::path folder = PrepareScreenCache(root.Path(), "2222");
    EXPECT_EQ(folder, root.Path() / "2222");
    EXPECT_THAT(Entries(root.Path()), testing::ElementsAre("2222"));
    EXPECT_THAT(Entries(folder), testing::IsEmpty());

    std::ofstream{folder / "Login.qmlc"} << "compiled from these sources";
    fs::create_directory(root.Path() / "3333");
    EXPECT_EQ(PrepareScreenCache(root.Path(), "2222"), folder);
    EXPECT_THAT(Entries(folder), testing::ElementsAre("Login.qmlc"));
}

TEST(ScreenCache, AFolderThatCannotBeMadeIsNoFailure)
{
    TemporaryFolder home;
    // A plain file as a parent makes creating anything beneath it fail, for the administrator too.
    std::ofstream{home.Path() / "file"} << "in the way";
    EXPECT_NO_THROW(PrepareScreenCache(home.Path() / "file" / "screens", "2222"));
    EXPECT_FALSE(fs::exists(home.Path() / "file" / "screens"));
    // The administrator may write anywhere.
    if (::geteuid() != 0) {
        fs::create_directory(home.Path() / "screens");
        // Without the owner's write permission no entry can be made in the folder.
        fs::permissions(home.Path() / "screens", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_NO_THROW(PrepareScreenCache(home.Path() / "screens", "2222"));
        EXPECT_FALSE(fs::exists(home.Path() / "screens" / "2222"));
        fs::permissions(home.Path() / "screens", fs::perms::owner_all);
    }
}

} // namespace
} // namespace Glimmerax::Platform
