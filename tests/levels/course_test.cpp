#include "levels/commands.h"
#include "levels/course/level_error.h"
#include "levels/course/progression_lint.h"
#include "tests/levels/shorthand.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>

namespace Glimmerax::Levels {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

/// a*x = b, with one value replaced.
json LevelWith(const char* pointer, const char* value)
{
    json config = json::parse(R"json({
        "expressionLeft": [{"elt": "mult(C1L;Key)", "position": [200, 280]}],
        "expressionRight": [{"elt": "C2L", "position": [730, 280]}],
        "deck": ["C1L"], "bestCount": 3, "bestSolution": ["div(C2L;C1L)"],
        "rules": [{"name": "Kill1", "config": "auto"}, {"name": "XdivXTo1", "config": "auto"},
                  {"name": "DeckToDiv", "config": "guided"}],
        "preferedCardType": "letter", "formatInLine": false, "backgroundImage": null,
        "timer": null, "displayRemainingMoves": false})json");
    config[json::json_pointer{pointer}] = json::parse(value);
    return config;
}

TEST(Proof, NamesWhatIsWrongWithALevel)
{
    EXPECT_EQ(Prove(ReadLevel(LevelWith("/introTuto", "null"))).count, 3);

    const struct {
        const char* pointer;
        const char* value;
        const char* complaint;
    } cases[] = {
        {"/expressionRight/0/elt", R"("C11L")", "is not a card"},
        {"/expressionRight/0/elt", R"x("-mult(C1L;C2L)")x", "is not a card"},
        {"/expressionRight/0/elt", R"x("mult(C1L;add(C2L;C3L))")x", "is not a card"},
        {"/expressionRight/0/elt", R"x("div(C1L;C2L;C3L)")x", "is not a card"},
        {"/expressionRight/0/elt", R"x("div(C1L;N0L)")x", "divides by 0"},
        {"/expressionRight/0/elt", R"("N10L")", "is not a card"},
        {"/expressionRight/0/position", "[200, 280]", "its own half"},
        {"/expressionRight/0/position", "[730.0, 280]", "whole numbers"},
        {"/expressionLeft/0/elt", R"("Key")", "starts won"},
        {"/deck/1", R"("C2")", "differs in style"},
        {"/deck/1", R"("KeyL")", "differs in style"},
        {"/deck/1", R"("N0L")", "must not hold a 0"},
        {"/rules/0/name", R"("KillOne")", "is not a rule"},
        {"/rules/0/config", R"("")", "found no way to win"},
        {"/deck", R"(["C1L", "C2L", "C3L", "C4L", "C5L", "C6L", "C7L", "C8L", "C9L"])", "room for 8 cards"},
        {"/timer", R"({"duration": 60, "visible": true})", "never drawn"},
        {"/displayRemainingMoves", "true", "never drawn"},
        {"/formatInLine", "true", "drawn with a line"},
        {"/backgroundImage", R"("FondPapier")", "paper background"},
        {"/bestCount", "4", "the fewest moves are 3"},
        {"/bestSolution/0", R"x("div(C1L;C2L)")x", "does not match"},
        {"/introTuto", R"("MthTutoKill2")", "is not a tutorial"},
        {"/introTuto", R"("MthTutoDeckToDiv")", "a*x = b + c"},
        {"/introTuto", R"("MthTutoKill1")", "would vanish at once"},
        {"/introTuto", R"("MthTutoXdivXTo1")", "would never go away"},
        {"/introTuto", R"("MthTutoXmXTo0")", "does without XmXTo0"},
    };
    for (const auto& c : cases)
        EXPECT_THAT([&] { Prove(ReadLevel(LevelWith(c.pointer, c.value))); },
                    testing::ThrowsMessage<LevelError>(HasSubstr(c.complaint)))
            << c.pointer << " = " << c.value;
}

TEST(Proof, RefusesALineThatTheTutorialWouldObjectTo)
{
    const auto watched = [](const char* equation) {
        return Level{.puzzle = Shorthand::ReadPuzzle(equation, "a"),
                     .tutorial = "MthTutoAddOnWrongSide",
                     .bestCount = 3,
                     .bestSolution = Shorthand::ReadSum("b + -a")};
    };
    EXPECT_NO_THROW(Prove(watched("b = x + a")));
    EXPECT_THAT([&] { Prove(watched("x + a = b")); }, testing::ThrowsMessage<LevelError>(HasSubstr("objects to")));
}

TEST(Progression, SeesThroughOtherLettersAndOrder)
{
    const auto shape = [](const char* equation) { return ShapeOf(Shorthand::ReadEquation(equation)); };
    EXPECT_EQ(shape("a*x + b = c"), shape("a = f + x*c"));
    EXPECT_NE(shape("a*x + b = c"), shape("a*x + b = a"));
}

/// A copy of the shipped levels to spoil.
class EditedCourse : public testing::Test {
protected:
    void SetUp() override
    {
        std::string folder = fs::temp_directory_path() / "glimmerax-levels-XXXXXX";
        ASSERT_TRUE(mkdtemp(folder.data()));
        assets = folder;
        for (const std::string_view name : {MainBundle, PracticeBundle, std::string_view{"Images/fond"}}) {
            fs::create_directories(assets / name);
            fs::copy(fs::path{GLIMMERAX_LEVELS_ASSETS} / name, assets / name);
        }
    }

    void TearDown() override { fs::remove_all(assets); }

    /// The faults of the course while one value in one of its files is replaced.
    std::vector<std::string> FaultsWith(const char* file, const char* pointer, const json& value) const
    {
        const json original = json::parse(std::ifstream{assets / file});
        json edited = original;
        edited[json::json_pointer{pointer}] = value;
        std::ofstream{assets / file} << edited;
        const Course course = ReadCourse(assets);
        std::ofstream{assets / file} << original;
        return course.faults;
    }

    fs::path assets;
};

TEST_F(EditedCourse, IsLintedAsAWhole)
{
    const struct {
        const char* file;
        const char* pointer;
        json value;
        const char* fault;
    } cases[] = {
        {"LevelAppStore/Chapter2.json", "/levels/1/levelId", "00", "Chapter2: the id \"00\" is used twice"},
        {"LevelPractice/Chapter2.json", "/levels/1/levelId", "25", "Chapter2: the id \"25\" is out of order"},
        {"LevelAppStore/ChapterBk.json", "/0/backgroundImage", "Nowhere", "no background \"Nowhere\""},
        {"LevelAppStore/Chapter2.json", "/levels/1/config/rules/0/config", "", "Chapter2/01: lacks a rule"},
        {"LevelAppStore/Chapter1.json", "/levels/2/config/introTuto", nullptr, "no level has MthTutoOnlyBox"},
        {"LevelAppStore/Chapter1.json", "/levels/4/levelId", "13", "tour needs a tutorial in level \"11\""},
        {"LevelPractice/Chapter1.json", "/levels/0/config/introTuto", "MthTutoOnlyBox", "have no tutorial"},
    };
    for (const auto& c : cases)
        EXPECT_THAT(FaultsWith(c.file, c.pointer, c.value), ElementsAre(HasSubstr(c.fault)));
}

TEST_F(EditedCourse, FailsTheCheckWhenFilesAreMissingThoughEveryLevelFoundIsProved)
{
    fs::remove_all(assets / PracticeBundle);
    for (const char* file : {"Chapter2.json", "Chapter3.json", "Chapter4.json", "Chapter5.json"})
        std::ofstream{assets / MainBundle / file} << "{";

    std::ostringstream out;
    const auto replay = [](const auto&, const CourseEntry& entry, const Solution&) {
        Require(entry.id != "11", "out of reach");
    };
    EXPECT_FALSE(CheckCommand(assets, replay, out));
    EXPECT_THAT(out.str(), StartsWith("Searching every line of up to 15 moves"));
    EXPECT_THAT(out.str(), HasSubstr("FAILED LevelAppStore/Chapter1/11: out of reach"));
    EXPECT_THAT(out.str(), HasSubstr("FAILED LevelAppStore/Chapter2: "));
    EXPECT_THAT(out.str(), HasSubstr("FAILED LevelPractice/Chapter1: cannot open"));
    EXPECT_THAT(out.str(), EndsWith("20 levels, 19 proved\n"));
}

TEST(SolveCommand, PrintsTheValuesForTheFile)
{
    std::ostringstream out;
    EXPECT_TRUE(SolveCommand(GLIMMERAX_LEVELS_ASSETS, "LevelAppStore/Chapter2/41", out));
    EXPECT_THAT(out.str(), EndsWith("\"bestCount\": 3, \"bestSolution\": [\"div(C2L;C1L)\"]\n"));
    EXPECT_FALSE(SolveCommand(GLIMMERAX_LEVELS_ASSETS, "LevelAppStore/Chapter2/99", out));
}

} // namespace
} // namespace Glimmerax::Levels
