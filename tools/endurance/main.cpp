// Plays the whole program without a window on the real files of a data folder, for the scripts that kill it, fill
// its disk or make its folder read-only while it saves.
#include "app/program.h"
#include "endurance/endurance.h"
#include "engine/errors.h"
#include "engine/scenes/scene_manager.h"
#include "game/scene_names.h"

#include <cstdlib>
#include <iostream>

namespace {

using namespace Glimmerax;
using namespace Glimmerax::Endurance;

// Differs from EXIT_FAILURE, which is 1 on the usual platforms, so a script can tell a wrong
// command line from a failed run.
constexpr int UsageError = 2;
constexpr const char* Usage = R"(Usage: glimmerax-endurance play [--host HOST] [--services FILE] DATA_DIR
       glimmerax-endurance check [--host HOST] [--services FILE] DATA_DIR

  play    from the title page, win every level of the course again and again; after each, print
          "written N" with the stars that the save file on the disk holds once it is written, and the warnings
          and errors. Under a host (account or family, as the game's --host), first sign in as the host's first
          user, and print "user ID" once the host's saved session on the disk names them
  check   start, and print "stars N" once the title page shows; fail if it does not. Under a host, first print
          "user ID", or "user none" when the start was signed out

  The account host runs in its offline mode, and the family host in its stub environment, unless --services
  names the servers to sign in at; there the account host signs in a pupil of the services' fixtures, one
  of its own for each ENDURANCE_LANE (1, 2, ...) of the script that kills it.
)";

int Play(const Run& run)
{
    return InSession(run, [&](Platform::HeadlessSession& session) {
        App::StartProgram();
        if (!Reaches(session, Algebra::SceneNames::Title))
            return Failure(session, "the title page does not show");
        // This call does not return, so no return statement follows, and the lambda's int comes
        // from the Failure branch. An exception is what can end the loop, and InSession turns that
        // into a failure.
        PlayForever(session, "auto");
    });
}

int Check(const Run& run)
{
    return InSession(run, [&](Platform::HeadlessSession& session) {
        App::StartProgram();
        if (!Reaches(session, Algebra::SceneNames::Title))
            return Failure(session, "the title page does not show");
        // Empties the log first, so the warnings of the start stand above the count.
        PrintProblems(session);
        std::cout << "stars " << StarsInPlay() << '\n';
        return EXIT_SUCCESS;
    });
}

/// The options between the command and the data folder are the game's own.
Run ReadRun(std::span<const std::string> options, const std::string& dataFolder)
{
    const App::CommandLine line = App::ParseCommandLine(options);
    // The game's parser also accepts options that have no use here. A data folder among them is
    // refused too, since the folder is the last word of the command line.
    if (!line.scene.empty() || !line.loginMode.empty() || !line.desktop.runtime.dataFolder.empty())
        throw Engine::ArgumentException{"Only --host and --services go before the data folder"};
    // A relative folder is resolved against the working directory once, here. Settings without a
    // backendUrl leave onServices false, and the family host then starts on default settings.
    return {.dataFolder = std::filesystem::absolute(dataFolder),
            .host = line.host,
            .services = line.services,
            .onServices = !line.services.backendUrl.empty()};
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (words.size() < 2 || (words[0] != "play" && words[0] != "check")) {
        std::cerr << Usage;
        return UsageError;
    }
    Run run;
    try {
        // "play --host family data" has four words, so the span starts at 1 and holds 4 - 2 = 2 of
        // them, "--host" and "family", and "data" is the folder. The check for two words above
        // keeps this subtraction from wrapping; "play data" gives an empty span.
        run = ReadRun(std::span{words}.subspan(1, words.size() - 2), words.back());
    } catch (const Engine::ArgumentException& error) {
        std::cerr << "glimmerax-endurance: " << error.what() << '\n' << Usage;
        return UsageError;
    }
    const bool play = words[0] == "play";
    // InSession already reports what its body throws. This catches what is thrown outside a body,
    // such as while the session is being made.
    try {
        switch (run.host) {
        case App::CommandLine::Host::Standalone: return play ? Play(run) : Check(run);
        case App::CommandLine::Host::Account: return play ? PlayUnderAccountHost(run) : CheckUnderAccountHost(run);
        case App::CommandLine::Host::Family: return play ? PlayUnderFamilyHost(run) : CheckUnderFamilyHost(run);
        }
    } catch (const std::exception& error) {
        std::cout << "glimmerax-endurance: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
    // Each case above returns, so this is reached only with a host value outside the three.
    return UsageError;
}
