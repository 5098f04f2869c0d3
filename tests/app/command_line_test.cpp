#include "app/command_line.h"
#include "platform/headless/headless_session.h"
#include "platform/system/posix_file_system.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace Glimmerax::App {
namespace {

namespace fs = std::filesystem;

TEST(CommandLine, GivesTheDevicesSettings)
{
    const auto line = ParseCommandLine(std::vector<std::string>{"--size", "2340x1080", "--dpi", "450", "--fullscreen",
                                                                "--data-dir", "saves", "glimmerax://open?a=1"});
    EXPECT_EQ(line.desktop.display.size, (Engine::Vector2{2340, 1080}));
    EXPECT_EQ(line.desktop.display.dpi, 450);
    EXPECT_TRUE(line.desktop.fullscreen);
    EXPECT_EQ(line.desktop.runtime.dataFolder, fs::current_path() / "saves");
    EXPECT_EQ(line.desktop.runtime.launchUrl, "glimmerax://open?a=1");
}

TEST(CommandLine, BadInputStopsTheRealProgramWithOneLineAndChangesNoFile)
{
    const Platform::TemporaryFolder home;
    const Platform::TemporaryFolder taken;
    const Platform::TemporaryFolder output;
    const Platform::DataFolderLock otherInstance{taken.Path()};
    const auto program = fs::canonical("/proc/self/exe").parent_path() / "glimmerax";

    const struct {
        std::string arguments;
        const char* message;
        const char* display = "QT_QPA_PLATFORM=offscreen";
    } cases[] = {
        {"--colour", "Unknown option '--colour'"},
        {"--size 1024", "--size needs"},
        {"--size 1024x768x2", "--size needs"},
        {"--dpi -3", "--dpi needs"},
        {"--data-dir", "--data-dir needs a value"},
        {"--assets /nowhere", "assets are not in /nowhere"},
        {"--data-dir /dev/null/saves", "Cannot create the folder"},
        {"--data-dir " + taken.Path().native(), "already running"},
        {"", "no display", "QT_QPA_PLATFORM= DISPLAY= WAYLAND_DISPLAY="},
    };
    for (const auto& c : cases) {
        const auto errors = output.Path() / "errors";
        const auto command = fmt::format("XDG_DATA_HOME={} {} timeout 60 '{}' {} 2>{}", home.Path().native(), c.display,
                                         program.native(), c.arguments, errors.native());
        EXPECT_NE(std::system(command.c_str()), 0) << c.arguments;
        const auto text = Platform::PosixFileSystem{}.Read(errors);
        EXPECT_THAT(text, testing::HasSubstr(c.message));
        EXPECT_EQ(std::ranges::count(text, '\n'), 1) << text;
        EXPECT_TRUE(fs::is_empty(home.Path()) && fs::is_empty(taken.Path())) << c.arguments;
    }
}

} // namespace
} // namespace Glimmerax::App
