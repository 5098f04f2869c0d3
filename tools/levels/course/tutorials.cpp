/*
 * Holds a table of tutorials with what each asks of its level, and tests a level and its solution
 * against the matching row. `CheckTutorial` finds the row by name, looks at the level itself, then
 * at the rules used by the moves, and last at the equations that the moves lead through. The first
 * demand that fails throws.
 */
#include "levels/course/tutorials.h"

#include "levels/course/level_error.h"

namespace Glimmerax::Levels {
namespace {

// One row of the table. A field left at its default drops that check, except that a row with
// `suits` must also give `needs`, which the complaint prints.
struct Tutorial {
    std::string_view name;
    // A rule that at least one move of the solution has to use.
    std::optional<Rule> teaches = {};
    /// What `suits` asks of the level, in words.
    std::string_view needs = {};
    bool (*suits)(const Level&) = nullptr;
    /// When the hint goes away.
    bool (*isDone)(const Equation& start, const Equation& now) = nullptr;
    /// When the player is told to undo.
    bool (*objects)(const Equation& before, const Equation& after) = nullptr;
};

int Zeros(const Sum& sum)
{
    // Zeros inside products and below the bar count too, unlike in `CountSingle`.
    return Count(sum, Card::Number(0));
}

int Ones(const Sum& sum)
{
    // `Count` ignores the face, so -1 counts as well.
    return Count(sum, Card::Number(1));
}

auto CountSingle(const Sum& sum, Card card)
{
    // Compares whole terms, face included: "x + 2*x + -x" holds the single box once.
    return std::ranges::count(sum, Term{card});
}

bool SuitsAdding(const Level& level)
{
    const Equation& start = level.puzzle.start;
    // With one term on the right, a card added there makes two, which the tutorial accepts; it
    // objects once there are three.
    return level.guidedRules.Has(Rule::DeckToAdd) && start.left.size() == 2 && start.right.size() == 1 &&
           Zeros(start.left) + Zeros(start.right) == 0;
}

/// One product on the left with so many cards above and below the bar, and two single cards on the right.
bool SuitsScaling(const Level& level, Rule rule, std::size_t above, std::size_t below)
{
    // The numbers of cards tell the shapes apart: 2 above and 0 below for a*x, 1 and 1 for x/a.
    // The size of `left` is tested before its first term is read.
    const auto& [left, right] = level.puzzle.start;
    return level.guidedRules.Has(rule) && left.size() == 1 && left[0].Above().size() == above &&
           left[0].Below().size() == below && right.size() == 2 && std::ranges::all_of(right, &Term::IsSingleCard);
}

bool HasProductWithOne(const Sum& sum)
{
    // Accepts "1*x" and "x/1", but not a 1 that stands alone, nor a -1, since `Has` compares the
    // face.
    return std::ranges::any_of(sum, [](const Term& term) {
        return !term.IsSingleCard() && (term.Has(Row::Above, Card::Number(1)) || term.Has(Row::Below, Card::Number(1)));
    });
}

/// A new single card on the right that is no box, no zero, and has nothing there to cancel.
bool AddsUselessCard(const Equation& before, const Equation& after)
{
    // When "b" becomes "b + c", the c is new and no -c was there, so this is true. From "b + -c"
    // the same c is fine. From "c + -c" a second c is useless again, because the only -c already
    // has its partner; hence the comparison with `had` and not with 0.
    return std::ranges::any_of(after.right, [&](const Term& term) {
        // Read before the term is known to be a single card, so every term on the right needs a
        // card above the bar.
        const Card card = term.Above().front();
        const auto had = CountSingle(before.right, card);
        return term.IsSingleCard() && card != Card::Box() && !card.IsNumber(0) &&
               CountSingle(after.right, card) > had && CountSingle(before.right, card.Flipped()) <= had;
    });
}

// Lambdas without captures turn into plain function pointers, which lets the table be constexpr;
// one that captures would not fit. `TutorialNames` keeps the order of the rows.
constexpr Tutorial Tutorials[] = {
    {.name = "MthTutoKill0s",
     .teaches = Rule::Kill0,
     .needs = "two zeros on the left",
     .suits = [](const Level& level) { return CountSingle(level.puzzle.start.left, Card::Number(0)) == 2; }},
    {.name = "MthTutoOnlyBox",
     .needs = "the box on the right",
     .suits = [](const Level& level) { return CountSingle(level.puzzle.start.right, Card::Box()) == 1; }},
    {.name = "MthTutoCleanBothSides",
     .teaches = Rule::Kill0,
     .isDone = [](const Equation&, const Equation& now) { return Zeros(now.right) == 0; }},
    {.name = "MthTutoXmXTo0",
     .teaches = Rule::XmXTo0,
     .isDone = [](const Equation&, const Equation& now) { return Zeros(now.right) > 0; }},
    {.name = "MthTutoDeckToAdd",
     .teaches = Rule::DeckToAdd,
     .needs = "its rule guided, two terms on the left, one on the right and no zero",
     .suits = SuitsAdding,
     .objects = [](const Equation&, const Equation& after) { return after.right.size() > 2; }},
    {.name = "MthTutoAddOnWrongSide", .teaches = Rule::DeckToAdd, .objects = AddsUselessCard},
    {.name = "MthTutoTurn",
     .teaches = Rule::TurnInDeck,
     .needs = "a deck of one card",
     .suits = [](const Level& level) { return level.puzzle.deck.size() == 1; }},
    {.name = "MthTutoKill1",
     .teaches = Rule::Kill1,
     .isDone = [](const Equation&, const Equation& now) { return Ones(now.left) == 0; }},
    {.name = "MthTutoXdivXTo1",
     .teaches = Rule::XdivXTo1,
     .isDone = [](const Equation&, const Equation& now) { return Ones(now.left) > 1; }},
    {.name = "MthTutoDeckToDiv",
     .teaches = Rule::DeckToDiv,
     .needs = "its rule guided and the shape a*x = b + c",
     .suits = [](const Level& level) { return SuitsScaling(level, Rule::DeckToDiv, 2, 0); }},
    {.name = "MthTutoDeckToMult",
     .teaches = Rule::DeckToMult,
     .needs = "its rule guided and the shape x/a = b + c",
     .suits = [](const Level& level) { return SuitsScaling(level, Rule::DeckToMult, 1, 1); }},
    {.name = "MthTutoTurnInMult",
     .teaches = Rule::TurnInMult,
     .needs = "picture cards",
     .suits = [](const Level& level) { return level.style == Style::Picture; },
     .isDone = [](const Equation&, const Equation& now) { return HasProductWithOne(now.left); }},
    {.name = "MthTutoTooManyBoxes",
     .isDone = [](const Equation&, const Equation& now) { return CountSingle(now.left, Card::Box()) == 0; }},
    {.name = "MthTutoNaddNToN",
     .teaches = Rule::NaddNToN,
     .isDone = [](const Equation& start, const Equation& now) { return now.left.size() < start.left.size(); }},
    {.name = "MthTutoNAaddNAToNA",
     .teaches = Rule::NAaddNAToNA,
     .isDone = [](const Equation&, const Equation& now) { return now.left.size() == 1; }},
    {.name = "MthTutoTurnOnlyCard",
     .teaches = Rule::TurnOnlyCard,
     .isDone = [](const Equation&, const Equation& now) { return Ones(now.left) > 0; }},
};

} // namespace

std::vector<std::string_view> TutorialNames()
{
    // The views point at the string literals in the table and so stay valid for the whole run.
    std::vector<std::string_view> names;
    for (const Tutorial& tutorial : Tutorials)
        names.push_back(tutorial.name);
    return names;
}

void CheckTutorial(const Level& level, const Solution& solution)
{
    if (!level.tutorial)
        return;
    const std::string& name = *level.tutorial;
    const Tutorial* tutorial = std::ranges::find(Tutorials, name, &Tutorial::name);
    // Must come before the row is used, as `find` gives the end of the table for an unknown name.
    Require(tutorial != std::end(Tutorials), "\"{}\" is not a tutorial", name);
    Require(!tutorial->suits || tutorial->suits(level), "{} needs {}", name, tutorial->needs);

    // The rule may turn up at any move; its place in the solution does not matter.
    if (const auto rule = tutorial->teaches)
        Require(std::ranges::count(solution.moves, *rule, &Move::rule) > 0,
                "the best line does without {}, which {} teaches", NameOf(*rule), name);

    const Equation& start = level.puzzle.start;
    if (tutorial->isDone) {
        const auto endsHint = [&](const Move& move) { return tutorial->isDone(start, move.result); };
        // The start stands in for the current equation as well. For MthTutoNAaddNAToNA a start of
        // "x = 3" fails here, since its left side is already down to one term.
        Require(!tutorial->isDone(start, start), "the hint of {} would vanish at once", name);
        // Any move may end the hint, and it does not matter if a later equation would no longer
        // meet the condition.
        Require(std::ranges::any_of(solution.moves, endsHint), "the hint of {} would never go away", name);
    }

    // Walks over neighbouring pairs: the start and the first result, then the first and the second
    // result, and so on. It only points into the level and the solution, so nothing is copied.
    const Equation* before = &start;
    for (const Move& move : solution.moves) {
        Require(!tutorial->objects || !tutorial->objects(*before, move.result), "{} objects to \"{}\"", name,
                ToString(move));
        before = &move.result;
    }
}

} // namespace Glimmerax::Levels
