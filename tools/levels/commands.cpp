/*
 * Holds the levels of a course to the solver's best line, or prints that line for one level. An
 * entry from ReadCourse carries either a level or the fault that kept it from being read, and
 * LevelOf turns the second kind into a LevelError like any other failure. BestLine runs the
 * solver; Prove compares its result with the level's own fields, and CheckCommand then hands it to
 * the replay. Faults of the course itself belong to no single entry, so they are printed and
 * counted apart.
 */
#include "levels/commands.h"

#include "levels/course/level_error.h"
#include "levels/course/tutorials.h"
#include "levels/model/goal.h"

#include <fmt/ostream.h>
#include <fmt/ranges.h>

namespace Glimmerax::Levels {
namespace {

const Level& LevelOf(const CourseEntry& entry)
{
    Require(entry.level.has_value(), "{}", entry.fault);
    return *entry.level;
}

// Finding no line within the solver's bounds is an error too, so callers have a solution whenever
// this returns. It does not prove that the level cannot be won.
Solution BestLine(const Level& level)
{
    std::optional<Solution> solution = Solve(level.puzzle);
    Require(solution.has_value(), "found no way to win {} fully simplified within {} moves and {} positions",
            ToString(level.puzzle.start), MostMoves, MostPositions);
    return std::move(*solution);
}

// Gives a JSON list to paste into the level's file: the cards 2 and a become ["2", "a"].
std::string BestSolutionText(const Sum& answer, Style style)
{
    std::vector<std::string> terms;
    for (const Term& term : answer)
        terms.push_back(CardText(term, style));
    return fmt::format("[\"{}\"]", fmt::join(terms, "\", \""));
}

void PrintFailure(std::ostream& out, std::string_view name, const LevelError& error)
{
    fmt::print(out, "FAILED {}: {}\n", name, error.what());
}

void PrintFaults(std::ostream& out, const Course& course)
{
    for (const std::string& fault : course.faults)
        fmt::print(out, "FAILED {}\n", fault);
}

void PrintBounds(std::ostream& out)
{
    fmt::print(out,
               "Searching every line of up to {} moves, {} terms a side ({} in line) and {} cards above or below a "
               "bar, in {} positions at most\n",
               MostMoves, MostTerms, MostTermsInLine, MostCardsInRow, MostPositions);
}

/// A fault between levels that names the level.
bool IsFaulted(const Course& course, const CourseEntry& entry)
{
    // The colon ends the name, so a fault of level "11" is not taken for one of level "1".
    return std::ranges::any_of(course.faults,
                               [&](const std::string& fault) { return fault.starts_with(entry.name + ":"); });
}

} // namespace

Solution Prove(const Level& level)
{
    Solution solution = BestLine(level);
    Require(solution.count == level.bestCount, "\"bestCount\" is {} but the fewest moves are {}", level.bestCount,
            solution.count);
    Require(Matches(solution.answer, level.bestSolution), "\"bestSolution\" does not match the answer, {}",
            BestSolutionText(solution.answer, level.style));
    CheckTutorial(level, solution);
    return solution;
}

bool CheckCommand(const std::filesystem::path& assets, const Replay& replay, std::ostream& out)
{
    const Course course = ReadCourse(assets);
    PrintBounds(out);
    std::size_t proved = 0;
    for (const CourseEntry& entry : course.entries) {
        // The try is inside the loop, so a failed level is reported and the next one is still
        // checked.
        try {
            const Level& level = LevelOf(entry);
            const Solution solution = Prove(level);
            replay(assets, entry, solution);
            fmt::print(out, "proved {}  best {:2}  {:<40}  x = {}\n", entry.name, solution.count,
                       ToString(level.puzzle.start), ToString(solution.answer));
            // Adds 1 or 0: a level that passes on its own but is named in a course fault keeps its
            // "proved" line and is left out of the total.
            proved += !IsFaulted(course, entry);
        } catch (const LevelError& error) {
            PrintFailure(out, entry.name, error);
        }
    }
    PrintFaults(out, course);
    fmt::print(out, "{} levels, {} proved\n", course.entries.size(), proved);
    // Both halves are needed: a chapter that cannot be read adds a fault but no entries, so the
    // counts alone could still agree.
    return course.faults.empty() && proved == course.entries.size();
}

bool SolveCommand(const std::filesystem::path& assets, std::string_view levelName, std::ostream& out)
{
    const Course course = ReadCourse(assets);
    try {
        const auto entry = std::ranges::find(course.entries, levelName, &CourseEntry::name);
        if (entry == course.entries.end()) {
            // The level may be absent because its chapter could not be read, which these faults
            // would show.
            PrintFaults(out, course);
            throw LevelError{"there is no such level"};
        }
        const Level& level = LevelOf(*entry);
        const Solution solution = BestLine(level);

        fmt::print(out, " 0  {}\n", ToString(level.puzzle.start));
        int count = 0;
        // The left column is the running cost, not the move's number: costs of 1, 2 and 1 print 1,
        // 3 and 4.
        for (const Move& move : solution.moves)
            fmt::print(out, "{:2}  {:<40}  {}\n", count += move.cost, ToString(move.result), ToString(move));
        fmt::print(out, "\"bestCount\": {}, \"bestSolution\": {}\n", solution.count,
                   BestSolutionText(solution.answer, level.style));
        return true;
    } catch (const LevelError& error) {
        PrintFailure(out, levelName, error);
        return false;
    }
}

} // namespace Glimmerax::Levels
