/*
 * Turns the command line into help, a version line or a running game, and the outcome into an exit
 * code. Play checks the assets and the display before it touches the data folder, locks that
 * folder, and then starts the program inside the desktop loop. Failures travel as exceptions: Play
 * explains unusable saves in a window, and main prints the rest.
 */
#include "app/command_line.h"
#include "app/program.h"
#include "engine/log.h"
#include "foundation/storage/data_storage_manager.h"
#include "game/menus/saves_notice.h"
#include "platform/desktop.h"
#include "platform/system/assets_folder.h"
#include "platform/system/link_forwarding.h"
#include "platform/system/posix_file_system.h"

#include <fmt/format.h>

using namespace Glimmerax;

namespace {

constexpr int BadUsage = 2;

void PrintProblem(const Engine::LogMessage& message)
{
    if (message.type != Engine::LogType::Log)
        std::fprintf(stderr, "%s: %s\n", NameOf(message.type), message.text.c_str());
}

/// Shows, in a window of its own, why the game cannot use its saves, and fails once the window has been closed.
int ShowSavesNotice(const App::CommandLine& line, Algebra::SavesNotice::Problem problem,
                    const std::filesystem::path& folder, const std::exception& error)
{
    std::fprintf(stderr, "glimmerax: %s\n", error.what());
    Platform::RunOnDesktop(line.desktop, [&] { Algebra::SavesNotice::Show(problem, folder); });
    return EXIT_FAILURE;
}

// Takes a copy of the line, because it fills in what was left empty; runtime refers into that
// copy, so RunOnDesktop sees the changes.
int Play(App::CommandLine line)
{
    using Algebra::SavesNotice::Problem;
    Engine::RuntimeSettings& runtime = line.desktop.runtime;
    if (runtime.assetsFolder.empty())
        runtime.assetsFolder = Platform::FindAssetsFolder();
    Platform::RequireAssetsFolder(runtime.assetsFolder);
    // Before the data folder is made, so that a start that cannot open a window leaves nothing behind.
    Platform::RequireDisplay();
    if (runtime.dataFolder.empty())
        runtime.dataFolder = App::DefaultDataFolder();
    // Filled inside the try but declared outside it, so the lock is held until Play returns.
    std::optional<Platform::DataFolderLock> lock;
    try {
        lock.emplace(runtime.dataFolder);
    } catch (const Platform::UnwritableFolderException& error) {
        return ShowSavesNotice(line, Problem::CannotWrite, runtime.dataFolder, error);
    } catch (const Engine::IOException&) {
        // The game that has the folder takes the link that this start was given.
        if (!runtime.launchUrl.empty() && Platform::ForwardLink(runtime.dataFolder, runtime.launchUrl))
            return EXIT_SUCCESS;
        // With no link, or with nobody to take it, main prints the error and the start fails.
        throw;
    }

    std::random_device entropy;
    // Widened before the shift, since a 32-bit value cannot be shifted by 32. A high half of 1 and
    // a low half of 2 give 4294967298.
    runtime.randomSeed = std::uint64_t{entropy()} << 32 | entropy();
    runtime.version = GLIMMERAX_VERSION;
    line.desktop.icon = "Images/Icon";

    const auto printing = Engine::Log::MessageReceived().Subscribe(PrintProblem);
    try {
        // Declared outside the callback, so that it lasts until RunOnDesktop returns; the callback
        // fills it before it starts the program.
        std::optional<Platform::LinkReceiver> links;
        Platform::RunOnDesktop(line.desktop, [&] {
            links.emplace(runtime.dataFolder);
            App::StartProgram(line.scene, line.services, line.host, line.loginMode);
        });
    } catch (const AccountServices::Storage::UnreadableSaveException& error) {
        // The stores lie in the data folder's folder "data".
        return ShowSavesNotice(line, Problem::CannotRead, runtime.dataFolder / "data", error);
    }
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const auto line = App::ParseCommandLine(std::vector<std::string>{argv + 1, argv + argc});
        switch (line.action) {
        case App::CommandLine::Action::ShowHelp: fmt::print("{}", App::HelpText()); break;
        case App::CommandLine::Action::ShowVersion: fmt::print("Glimmerax Algebra {}\n", GLIMMERAX_VERSION); break;
        case App::CommandLine::Action::Play: return Play(line);
        }
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "glimmerax: %s\n", error.what());
        // The cast gives null for other exceptions, so only a wrong argument, such as an unknown
        // scene, ends with BadUsage.
        return dynamic_cast<const Engine::ArgumentException*>(&error) ? BadUsage : EXIT_FAILURE;
    }
}
