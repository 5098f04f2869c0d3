/*
 * Checks what the program makes of its command line, in two ways. The first two tests call
 * ParseCommandLine directly and compare the fields, including those read from a services file. The
 * last one starts the built program through the shell with bad arguments, one case after the
 * other, and looks at its exit status, its error output and the folders it could have written to.
 * That test needs its files, its folder lock and its fifo in place before the first run.
 */
#include "app/command_line.h"
#include "platform/headless/headless_session.h"
#include "platform/system/posix_file_system.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

namespace Glimmerax::App {
namespace {

namespace fs = std::filesystem;

TEST(CommandLine, GivesTheDevicesSettings)
{
    // The argument without an option in front becomes the launch address, and the relative folder
    // is resolved against the current directory.
    const auto line = ParseCommandLine(std::vector<std::string>{"--size", "2340x1080", "--dpi", "450", "--fullscreen",
                                                                "--data-dir", "saves", "glimmerax://open?a=1"});
    EXPECT_EQ(line.desktop.display.size, (Engine::Vector2{2340, 1080}));
    EXPECT_EQ(line.desktop.display.dpi, 450);
    EXPECT_TRUE(line.desktop.fullscreen);
    EXPECT_EQ(line.desktop.runtime.dataFolder, fs::current_path() / "saves");
    EXPECT_EQ(line.desktop.runtime.launchUrl, "glimmerax://open?a=1");
    EXPECT_EQ(line.host, CommandLine::Host::Standalone);
    EXPECT_EQ(ParseCommandLine(std::vector<std::string>{"--host", "family"}).host, CommandLine::Host::Family);
}

TEST(CommandLine, ReadsTheServicesThatAFileNames)
{
    const Platform::TemporaryFolder folder;
    const auto file = folder.Path() / "services.json";
    // The file leaves out the revocation endpoint and the family's secret; what is left out stays
    // empty and is no error.
    Platform::PosixFileSystem{}.Write(file, R"({
        "authorizationServer": {"issuer": "http://127.0.0.1:4000", "tokenEndpoint": "http://127.0.0.1:4000/token"},
        "apiAudience": "https://api.example/",
        "account": {"clientId": "desk", "clientSecret": "s3", "scopes": ["public"]},
        "family": {"clientId": "home", "redirectUri": "http://127.0.0.1/oauth/callback"},
        "backendUrl": "https://backend.example",
        "blobStore": {"url": "http://127.0.0.1:10000/store", "key": "a2V5"}
    })");

    const auto services = ParseCommandLine(std::vector<std::string>{"--services", file.native()}).services;
    EXPECT_EQ(services.authorizationServer.issuer, "http://127.0.0.1:4000");
    EXPECT_EQ(services.authorizationServer.tokenEndpoint, "http://127.0.0.1:4000/token");
    EXPECT_EQ(services.authorizationServer.revocationEndpoint, "");
    EXPECT_EQ(services.apiAudience, "https://api.example/");
    EXPECT_EQ(services.account.clientSecret.Reveal(), "s3");
    EXPECT_EQ(services.account.scopes, std::vector<std::string>{"public"});
    EXPECT_EQ(services.family.clientId, "home");
    EXPECT_TRUE(services.family.clientSecret.Empty());
    EXPECT_EQ(services.family.redirectUri, "http://127.0.0.1/oauth/callback");
    EXPECT_EQ(services.backendUrl, "https://backend.example");
    EXPECT_EQ(services.blobStore.key.Reveal(), "a2V5");
    EXPECT_EQ(ParseCommandLine(std::vector<std::string>{}).services.backendUrl, "") << "nothing is reached by default";
}

TEST(CommandLine, BadInputStopsTheRealProgramWithOneLineAndChangesNoFile)
{
    const Platform::TemporaryFolder home;
    const Platform::TemporaryFolder taken;
    const Platform::TemporaryFolder output;
    const Platform::TemporaryFolder settings;
    // Runs while the table below is built, so the file exists before its case starts.
    const auto services = [&](const char* name, const std::string& text) {
        const auto file = settings.Path() / name;
        Platform::PosixFileSystem{}.Write(file, text);
        return "--services " + file.native();
    };
    // Held to the end of the test, so the program finds its data folder in use. The lock itself
    // leaves the folder empty, as the check at the end needs.
    const Platform::DataFolderLock otherInstance{taken.Path()};
    // Nothing ever writes to it.
    const auto fifo = settings.Path() / "fifo.json";
    // Opening a fifo to read waits for a writer. A program that tried it would hang until timeout
    // stops it with status 124, and the check for 2 below would fail.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The link leads to the running test's own binary, so the program must be built into the same
    // folder.
    const auto program = fs::canonical("/proc/self/exe").parent_path() / "glimmerax";

    const struct {
        std::string arguments;
        std::string message;
        // Cases that leave this out run without a screen; the one that sets it empties three
        // variables so that no display can be found.
        const char* display = "QT_QPA_PLATFORM=offscreen";
    } cases[] = {
        {"--colour", "Unknown option '--colour'"},
        {"--size 1024", "--size needs"},
        {"--size 1024x768x2", "--size needs"},
        {"--dpi -3", "--dpi needs"},
        {"--host account --login-mode online", "--login-mode needs full, teacher or offline"},
        {"--login-mode offline", "--login-mode goes with --host account only"},
        {"--host account --scene Intro", "cannot go together"},
        {"--host school", "--host needs standalone, account or family"},
        {"--host family --scene Intro", "cannot go together"},
        {"--data-dir", "--data-dir needs a value"},
        {"--assets /nowhere", "assets are not in /nowhere"},
        {"--data-dir /dev/null/saves", "Cannot create the folder"},
        {"--data-dir " + taken.Path().native(), "already running"},
        {"", "no display", "QT_QPA_PLATFORM= DISPLAY= WAYLAND_DISPLAY="},
        {"--services /nowhere.json", "--services cannot read /nowhere.json"},
        {"--services /tmp", "--services cannot read /tmp"},
        {"--services " + fifo.native(), "--services cannot read " + fifo.native()},
        {services("cut.json", R"({"account": {)"), "cut.json: "},
        {services("list.json", "[]"), "The settings must be an object"},
        {services("typo.json", R"({"family": {"clientID": "home"}})"), "There is no setting family.clientID"},
        {services("number.json", R"({"account": {"clientId": 7}})"), "account.clientId must be a text"},
        {services("scopes.json", R"({"account": {"scopes": "public"}})"), "account.scopes must be a list"},
        {services("file.json", R"({"backendUrl": "file:///etc"})"), "backendUrl must be an http or https"},
        {services("hostless.json", R"({"authorizationServer": {"issuer": "https://"}})"), "issuer must be an http"},
    };
    for (const auto& c : cases) {
        // Kept in a folder of its own, because home and taken must still be empty after the run.
        const auto errors = output.Path() / "errors";
        // XDG_DATA_HOME leads the default data folder into home, where a file written too early
        // would show. The arguments stand unquoted so that the shell splits them into words.
        const auto command = fmt::format("XDG_DATA_HOME={} {} timeout 60 '{}' {} 2>{}", home.Path().native(), c.display,
                                         program.native(), c.arguments, errors.native());
        // system() gives a wait status, not the exit code: an exit with 2 comes back as 512, which
        // WEXITSTATUS turns into 2 again.
        const int status = std::system(command.c_str());
        EXPECT_NE(status, 0) << c.arguments;
        if (c.arguments.starts_with("--services"))
            EXPECT_EQ(WEXITSTATUS(status), 2) << "bad usage, as for any other option: " << c.arguments;
        const auto text = Platform::PosixFileSystem{}.Read(errors);
        EXPECT_THAT(text, testing::HasSubstr(c.message));
        EXPECT_EQ(std::ranges::count(text, '\n'), 1) << text;
        EXPECT_TRUE(fs::is_empty(home.Path()) && fs::is_empty(taken.Path())) << c.arguments;
    }
}

} // namespace
} // namespace Glimmerax::App
