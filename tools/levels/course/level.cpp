/*
 * Turns one level's JSON into a `Level` and stops with `LevelError` at the first demand that is
 * not met. The style comes first because the card reader is built with it. One reader then serves
 * both sides, the deck and the best solution, as it remembers the style of the first box it met.
 * Checks that span several fields come last, when those fields are filled.
 */
#include "levels/course/level.h"

#include "levels/course/json_fields.h"
#include "levels/model/goal.h"

namespace Glimmerax::Levels {
namespace {

using nlohmann::json;

constexpr std::size_t MostDeckCards = 8;

// Where the top left corner of a term may lie, on the 1024x768 reference screen.
constexpr int LeftHalfX = 39;
constexpr int RightHalfX = 541;
constexpr int HalfWidth = 445;
constexpr int BoardTop = 40;
constexpr int BoardBottom = 589;
constexpr int CardSize = 72;

Style ReadStyle(const json& config)
{
    const std::string name = Text(Field(config, "preferedCardType"));
    if (name == "letter")
        return Style::Letter;
    if (name == "transparent")
        return Style::Transparent;
    Require(name == "pokemon", "\"{}\" is not a card type", name);
    return Style::Picture;
}

bool IsOnBoard(const json& position, Side side)
{
    // The size and the types must be settled before the two elements are read below.
    if (!position.is_array() || position.size() != 2 || !std::ranges::all_of(position, &json::is_number_integer))
        return false;
    // x is measured from the left edge of the half and may run from 0 to 445 - 72 = 373. So a term
    // starts at 39 to 412 on the left and at 541 to 914 on the right, and on both at a y of 40 to
    // 517.
    const int x = position[0].get<int>() - (side == Side::Left ? LeftHalfX : RightHalfX);
    const int y = position[1].get<int>();
    return x >= 0 && x + CardSize <= HalfWidth && y >= BoardTop && y + CardSize <= BoardBottom;
}

Sum ReadSide(const json& config, Side side, CardTextReader& reader)
{
    const char* key = side == Side::Left ? "expressionLeft" : "expressionRight";
    Sum sum;
    for (const json& entry : ListField(config, key)) {
        const std::string text = Text(Field(entry, "elt"));
        sum.push_back(reader.ReadTerm(text));
        Require(IsOnBoard(Field(entry, "position"), side),
                "the position of \"{}\" must be two whole numbers on its own half of the board", text);
    }
    Require(!sum.empty(), "\"{}\" is empty", key);
    return sum;
}

std::vector<Card> ReadDeck(const json& config, CardTextReader& reader)
{
    std::vector<Card> deck;
    for (const json& text : ListField(config, "deck")) {
        deck.push_back(reader.ReadCard(Text(text)));
        Require(!deck.back().IsNumber(0), "the deck must not hold a 0");
    }
    Require(deck.size() <= MostDeckCards, "the deck has room for {} cards", MostDeckCards);
    return deck;
}

void ReadRules(const json& config, Level& level)
{
    // Holds every rule named, even one with an empty "config", so that a second mention is caught
    // whatever the first one granted.
    RuleSet listed;
    for (const json& entry : ListField(config, "rules")) {
        const std::string name = Text(Field(entry, "name"));
        const auto found = std::ranges::find(RuleNames, name);
        Require(found != RuleNames.end(), "\"{}\" is not a rule", name);
        // The position in `RuleNames` is taken as the enum value, so the names must stand in the
        // order of `Rule`.
        const auto rule = static_cast<Rule>(found - RuleNames.begin());
        Require(!listed.Has(rule), "{} is listed twice", name);
        listed.Add(rule);

        const std::string mode = Text(Field(entry, "config"));
        Require(mode.empty() || mode == "auto" || mode == "guided", "{} must be \"auto\", \"guided\" or \"\"", name);
        // "auto" adds the rule to the puzzle, "guided" to the puzzle and to `guidedRules`, and an
        // empty text to neither. Every guided rule is therefore also a rule of the puzzle.
        if (!mode.empty())
            level.puzzle.rules.Add(rule);
        if (mode == "guided")
            level.guidedRules.Add(rule);
    }
}

/// Ink needs the paper board, and an equation in line a board drawn with a line; the chapter's own board has neither.
void CheckBoard(const Level& level, bool isInLine)
{
    const std::string board = level.background.value_or("");
    // Both demands in this function work in both directions: paper under picture cards fails just
    // as transparent cards off paper do. A transparent level in line passes with FondPapierLigne.
    Require(board.starts_with("FondPapier") == (level.style == Style::Transparent),
            "transparent cards go on the paper background, FondPapier or FondPapierLigne, and other cards elsewhere");
    Require(board.ends_with("Ligne") == isInLine,
            "an equation in line goes on a background drawn with a line, such as Fond1Ligne, and only such");
}

} // namespace

Level ReadLevel(const json& config)
{
    Level level;
    level.style = ReadStyle(config);
    level.background = TextOrNull(Field(config, "backgroundImage"));
    // This key may be left out, while "backgroundImage" has to be there even when it is null.
    if (config.contains("introTuto"))
        level.tutorial = TextOrNull(config["introTuto"]);
    ReadRules(config, level);

    CardTextReader reader{level.style};
    Puzzle& puzzle = level.puzzle;
    for (const Side side : Sides)
        puzzle.start[side] = ReadSide(config, side, reader);
    puzzle.deck = ReadDeck(config, reader);
    level.bestCount = IntegerField(config, "bestCount");
    for (const json& text : ListField(config, "bestSolution"))
        level.bestSolution.push_back(reader.ReadTerm(Text(text)));

    const json& isInLine = Field(config, "formatInLine");
    Require(isInLine.is_boolean(), "\"formatInLine\" must be true or false");
    if (isInLine.get<bool>())
        puzzle.mostTerms = MostTermsInLine;
    CheckBoard(level, isInLine.get<bool>());

    // Has to follow the choice of `mostTerms` above, since an equation in line has a limit of its
    // own.
    Require(FitsTheBoard(puzzle.start, puzzle.mostTerms), "the board has room for {} terms a side and {} cards a row",
            puzzle.mostTerms, MostCardsInRow);
    Require(!AnswerSide(puzzle.start), "the level starts won");
    // `Field` refuses a missing key, so both must be written out although only one value is
    // allowed for each.
    Require(Field(config, "timer").is_null() && Field(config, "displayRemainingMoves") == false,
            "gauges are never drawn: \"timer\" must be null and \"displayRemainingMoves\" false");
    return level;
}

} // namespace Glimmerax::Levels
