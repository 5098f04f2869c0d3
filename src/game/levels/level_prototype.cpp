/*
 * Turns one level's JSON into a LevelPrototype, reading field by field and giving up with an
 * exception on data of the wrong shape. The helpers each handle one part: both sides of the
 * equation and the best solution become sums of decoded cards through AddTerm, while the deck
 * stays as text. BuildFromJson calls them in turn, then makes the checks that need several fields
 * at once. The level is returned after those checks, so a caller does not receive a half-read one.
 */
#include "game/levels/level_prototype.h"

#include "engine/errors.h"
#include "equations/notation/card_decoder.h"
#include "game/levels/json_level_data.h"

namespace Glimmerax::Algebra {

using namespace Core;
using namespace JsonLevelData;

namespace {

// A term's place must be a list of exactly two integers: [3, -2] gives (3, -2), while a list of
// one or three entries throws.
Vector2 ReadPosition(const Json& term)
{
    const Json& position = RequiredList(term, "position");
    if (position.size() != 2)
        throw Engine::FormatException("Expected position of two integers");
    return {static_cast<float>(AsInt(position[0], "position")), static_cast<float>(AsInt(position[1], "position"))};
}

// Decoding yields the card and its sign separately, and the sum takes both. The brackets are
// checked after each addition, with the new card already in place, rather than once when the sum
// is complete.
void AddTerm(CardGroupAdd& sum, const std::string& text, Vector2 position, const EquationCardBank& bank)
{
    const auto [card, positive] = CardDecoder::Decode(bank, text);
    card->SetLocalPos(position);
    sum.Add(card, positive);
    sum.CheckBrackets();
}

std::shared_ptr<CardGroupAdd> ReadSide(const Json& levelData, const std::string& key, const EquationCardBank& bank)
{
    auto side = std::make_shared<CardGroupAdd>();
    for (const Json& term : RequiredList(levelData, key))
        AddTerm(*side, OptionalString(term, "elt"), ReadPosition(term), bank);
    return side;
}

// The name serves the error message alone, so that a fault tells which list it was in. One entry
// that is not a string rejects the whole list.
std::vector<std::string> ReadCardTexts(const Json& list, const std::string& name)
{
    std::vector<std::string> texts;
    for (const Json& text : list) {
        if (!text.is_string())
            throw Engine::FormatException("Expected " + name + " of type array of string");
        texts.push_back(text.get<std::string>());
    }
    return texts;
}

std::vector<Rules::RuleInfo> ReadRules(const Json& levelData)
{
    std::vector<Rules::RuleInfo> rules;
    for (const Json& rule : RequiredList(levelData, "rules")) {
        std::string name = RequiredString(rule, "name");
        const std::string config = RequiredString(rule, "config");
        // One text sets two flags. An empty config gives false and false, "auto" gives true and
        // true, and any other text gives true and false.
        rules.push_back({std::move(name), !config.empty(), config == "auto"});
    }
    return rules;
}

LevelPrototype::TimerData ReadTimer(const Json& levelData)
{
    const Json& timer = Required(levelData, "timer");
    // The level says that it has no timer with a null. The defaults then stand: not in use, a time
    // of -1 and not visible, which also lets the level show its remaining moves.
    if (timer.is_null())
        return {};
    return {.inUse = true, .timeMax = RequiredInt(timer, "duration"), .visible = RequiredBool(timer, "visible")};
}

// The names are compared exactly, case included, and an unknown one throws instead of falling back
// to the default style.
CardPrototype::CardType ReadCardType(const Json& levelData)
{
    const std::string name = RequiredString(levelData, "preferedCardType");
    if (name == "pokemon")
        return CardPrototype::CardType::Pokemon;
    if (name == "letter")
        return CardPrototype::CardType::Letter;
    if (name == "transparent")
        return CardPrototype::CardType::Transparent;
    throw Engine::FormatException("Unknown preferedCardType: " + name);
}

std::shared_ptr<CardGroupAdd> ReadBestSolution(const Json& levelData, const EquationCardBank& bank)
{
    auto solution = std::make_shared<CardGroupAdd>();
    // These entries are bare texts without a position, unlike the terms of the two sides, so every
    // card is put at the origin.
    for (const std::string& text : ReadCardTexts(RequiredList(levelData, "bestSolution"), "BestSolution"))
        AddTerm(*solution, text, {0, 0}, bank);
    // An empty list becomes null and not an empty sum, because null is how the prototype says that
    // no particular answer is preferred.
    return solution->Count() > 0 ? solution : nullptr;
}

} // namespace

LevelPrototype LevelPrototype::BuildFromJson(const Json& levelData, const std::string& file, const std::string& levelId,
                                             const EquationCardBank& equationCardBank)
{
    LevelPrototype level;
    // Set before anything else is read, since the error message further down names the level by
    // it.
    level.fullName = file + "/" + levelId;
    level.tutorialIntro = OptionalString(levelData, "introTuto");
    auto left = ReadSide(levelData, "expressionLeft", equationCardBank);
    auto right = ReadSide(levelData, "expressionRight", equationCardBank);
    level.lines = CardLine::Create(std::move(left), std::move(right));
    level.deckCards = ReadCardTexts(RequiredList(levelData, "deck"), "deck");
    level.rules = ReadRules(levelData);
    level.timer = ReadTimer(levelData);
    level.displayRemainingMoves = RequiredBool(levelData, "displayRemainingMoves");
    level.preferredCardType = ReadCardType(levelData);
    level.formatInLine = RequiredBool(levelData, "formatInLine");
    level.bestCountPossible = RequiredInt(levelData, "bestCount");
    level.bestSolution = ReadBestSolution(levelData, equationCardBank);
    level.backgroundImage = RequiredString(levelData, "backgroundImage");

    // The two displays exclude each other. A timer that runs unseen may still go together with the
    // remaining moves.
    if (level.displayRemainingMoves && level.timer.visible)
        throw Engine::FormatException("Invalid Level Data for Level " + level.fullName +
                                      ": can't have both visible Timer and displayRemainingMoves activated");
    // A deck card that cannot be decoded fails the load, not the start of a level that is already half set up.
    for (const std::string& text : level.deckCards)
        CardDecoder::Decode(equationCardBank, text);
    return level;
}

} // namespace Glimmerax::Algebra
