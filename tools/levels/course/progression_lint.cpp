/*
 * Compares the levels with one another and collects the faults as texts, so that one fault does
 * not hide the next. `LintProgression` passes the same entries through each check, and their order
 * counts as the playing order. Repeats are sought across all entries, while rules are followed
 * within one bundle at a time. The checks use `entry.level` without testing it.
 */
#include "levels/course/progression_lint.h"

#include "levels/course/tutorials.h"

#include <fmt/format.h>

#include <map>

namespace Glimmerax::Levels {
namespace {

using Entries = std::vector<CourseEntry>;
using Faults = std::vector<std::string>;

constexpr std::string_view OpeningTutorial = "MthTutoKill0s";

/// The chapters and ids at which the screenshot tour photographs a tutorial.
constexpr std::pair<std::size_t, std::string_view> TourStops[] = {{0, "00"}, {0, "11"}, {0, "20"}, {0, "30"}, {0, "50"},
                                                                  {1, "00"}, {1, "20"}, {1, "40"}, {2, "00"}};

/// The sum with the given letters called a, b, c and so on.
Sum Renamed(const Sum& sum, const std::vector<int>& letters)
{
    Sum renamed;
    for (const Term& term : sum) {
        Term& copy = renamed.emplace_back();
        for (const Row row : Rows) {
            for (Card card : term[row]) {
                // The new index is the place in `letters` counted from 1: with {5, 3}, letter 5
                // becomes a and letter 3 becomes b. `letters` must hold every letter of the sum,
                // or the missing ones would all share one index.
                if (card.kind == Card::Kind::Letter)
                    card.index =
                        static_cast<std::uint8_t>(std::ranges::find(letters, card.index) - letters.begin() + 1);
                // A new name can change a card's place in the row, and `Add` sorts it in again.
                copy.Add(row, card);
            }
        }
    }
    return renamed;
}

void FindRepeats(const Entries& entries, Faults& faults)
{
    std::map<std::string, std::string> nameByShape;
    for (const CourseEntry& entry : entries) {
        // `emplace` keeps the entry that is already there, so each later repeat names the first
        // level of that shape.
        const auto [first, isNew] = nameByShape.emplace(ShapeOf(entry.level->puzzle.start), entry.name);
        if (!isNew)
            faults.push_back(fmt::format("{}: the same equation as {}", entry.name, first->second));
    }
}

void CheckRules(const Entries& entries, std::string_view bundle, Faults& faults)
{
    RuleSet known;
    for (const CourseEntry& entry : entries) {
        if (entry.bundle != bundle)
            continue;
        if (!entry.level->puzzle.rules.Includes(known))
            faults.push_back(fmt::format("{}: lacks a rule of the level before it", entry.name));
        // Replaced, not merged: if a level drops a rule and the following ones go on without it,
        // only the first of them is reported.
        known = entry.level->puzzle.rules;
    }
    if (!known.HasAll())
        faults.push_back(fmt::format("{}: the last level must have every rule", bundle));
}

void CheckTutorials(const Entries& entries, Faults& faults)
{
    std::vector<std::string_view> unused = TutorialNames();
    // The round brackets matter, as braces would make a vector of two pointers. This list and
    // `unused` start full, and what no level strikes off becomes a fault.
    std::vector stopsWithout(std::begin(TourStops), std::end(TourStops));
    for (const CourseEntry& entry : entries) {
        if (!entry.level->tutorial)
            continue;
        if (entry.bundle == PracticeBundle) {
            faults.push_back(fmt::format("{}: practice levels have no tutorial", entry.name));
        } else {
            std::erase(unused, *entry.level->tutorial);
            // Any tutorial will do at a stop; its name is not compared.
            std::erase(stopsWithout, std::pair<std::size_t, std::string_view>{entry.chapter, entry.id});
        }
    }
    for (const std::string_view name : unused)
        faults.push_back(fmt::format("{}: no level has {}", MainBundle, name));
    // Chapters count from 0 in the entries and from 1 in the message.
    for (const auto& [chapter, id] : stopsWithout)
        faults.push_back(fmt::format("{}: the screenshot tour needs a tutorial in level \"{}\" of chapter {}",
                                     MainBundle, id, chapter + 1));
    // A first level without a tutorial also differs from the name and is reported.
    if (!entries.empty() && entries.front().level->tutorial != OpeningTutorial)
        faults.push_back(fmt::format("{}: the game must open with {}", entries.front().name, OpeningTutorial));
}

} // namespace

std::vector<std::string> LintProgression(const Entries& entries)
{
    Faults faults;
    FindRepeats(entries, faults);
    CheckRules(entries, MainBundle, faults);
    CheckRules(entries, PracticeBundle, faults);
    CheckTutorials(entries, faults);
    return faults;
}

std::string ShapeOf(const Equation& equation)
{
    std::vector<int> letters;
    // The ascending order matters, because `next_permutation` reaches every order only from the
    // sorted one. Leaving out unused letters keeps the work small: three letters take 6 rounds,
    // all twelve would take 479,001,600.
    for (int letter = 1; letter <= LetterCount; ++letter)
        if (Count(equation.left, Card::Letter(letter)) + Count(equation.right, Card::Letter(letter)) > 0)
            letters.push_back(letter);

    std::optional<std::string> least;
    // The body runs once even without letters, so `least` is always filled.
    do {
        const Sum left = Renamed(equation.left, letters);
        const Sum right = Renamed(equation.right, letters);
        // Taking the smaller text makes the sides interchangeable: "b = x" and "x = a" both end as
        // "a+=x+=".
        const std::string shape = std::min(Fingerprint({left, right}), Fingerprint({right, left}));
        least = std::min(least.value_or(shape), shape);
    } while (std::ranges::next_permutation(letters).found);
    return *least;
}

} // namespace Glimmerax::Levels
