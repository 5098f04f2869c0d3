/*
 * Reads the command line, hands the work to the check or solve command, and turns its result into
 * an exit code. The check command is given the replay function as an argument, so the two are
 * joined here.
 */
#include "levels/commands.h"
#include "replay/replay.h"

#include <cstdlib>
#include <iostream>

namespace {

constexpr int UsageError = 2;
constexpr const char* Usage = R"(Usage: glimmerax-levels check [ASSETS_DIR]
       glimmerax-levels solve LEVEL [ASSETS_DIR]

  check   lint the level files, solve every level, and play each solution in the game for three stars
  solve   print the best count, solution and moves of one level, such as LevelAppStore/Chapter2/52
)";

} // namespace

int main(int argc, char** argv)
{
    using namespace Glimmerax::Levels;

    const std::vector<std::string_view> words(argv + 1, argv + argc);
    const auto isCommand = [&](std::string_view name, std::size_t length) {
        // One word more than the command needs is allowed, for the directory. The size is tested
        // first, so front() is never called on an empty list.
        return (words.size() == length || words.size() == length + 1) && words.front() == name;
    };
    const auto assets = [&](std::size_t index) {
        // Without that last word the built-in directory is used.
        return index < words.size() ? words[index] : GLIMMERAX_LEVELS_ASSETS;
    };

    if (isCommand("check", 1))
        return CheckCommand(assets(1), Glimmerax::Autoplay::ReplayLevel, std::cout) ? EXIT_SUCCESS : EXIT_FAILURE;
    if (isCommand("solve", 2))
        return SolveCommand(assets(2), words[1], std::cout) ? EXIT_SUCCESS : EXIT_FAILURE;
    std::cerr << Usage;
    return UsageError;
}
