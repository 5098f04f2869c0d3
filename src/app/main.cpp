#include "app/command_line.h"
#include "app/program.h"
#include "engine/log.h"
#include "platform/desktop.h"
#include "platform/system/assets_folder.h"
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

void Play(App::CommandLine line)
{
    Engine::RuntimeSettings& runtime = line.desktop.runtime;
    if (runtime.assetsFolder.empty())
        runtime.assetsFolder = Platform::FindAssetsFolder();
    Platform::RequireAssetsFolder(runtime.assetsFolder);
    // Before the data folder is made, so that a start that cannot open a window leaves nothing behind.
    Platform::RequireDisplay();
    if (runtime.dataFolder.empty())
        runtime.dataFolder = App::DefaultDataFolder();
    const Platform::DataFolderLock lock{runtime.dataFolder};

    std::random_device entropy;
    runtime.randomSeed = std::uint64_t{entropy()} << 32 | entropy();
    runtime.version = GLIMMERAX_VERSION;
    line.desktop.icon = "Images/Icon";

    const auto printing = Engine::Log::MessageReceived().Subscribe(PrintProblem);
    Platform::RunOnDesktop(line.desktop, [&] { App::StartProgram(line.scene, line.services); });
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const auto line = App::ParseCommandLine(std::vector<std::string>{argv + 1, argv + argc});
        switch (line.action) {
        case App::CommandLine::Action::ShowHelp: fmt::print("{}", App::HelpText()); break;
        case App::CommandLine::Action::ShowVersion: fmt::print("Glimmerax Algebra {}\n", GLIMMERAX_VERSION); break;
        case App::CommandLine::Action::Play: Play(line); break;
        }
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "glimmerax: %s\n", error.what());
        return dynamic_cast<const Engine::ArgumentException*>(&error) ? BadUsage : EXIT_FAILURE;
    }
}
