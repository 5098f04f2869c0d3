/*
 * Checks how levels and chapters are read, from the JSON of one level up to the banks that load
 * whole files. A test either builds a prototype straight from a Json value or writes files into a
 * temporary folder, which the session uses as its assets, and loads them through LevelBank or
 * ChapterBank. Where the text of an error matters, FailureOf turns the exception into a string to
 * match.
 */
#include "game/levels/chapter_bank.h"
#include "game/levels/level_bank.h"
#include "game/levels/level_bundle_manager.h"
#include "platform/headless/headless_session.h"

#include <gmock/gmock.h>

#include <fstream>

namespace Glimmerax::Algebra {
namespace {

using Engine::Json;
using testing::HasSubstr;

template <typename Operation>
std::string FailureOf(Operation operation)
{
    // Only an Engine::Exception is turned into text; another type passes through and fails the
    // test. An operation that succeeds gives "no failure", which then shows up in the failed
    // match.
    try {
        operation();
    } catch (const Engine::Exception& error) {
        return error.what();
    }
    return "no failure";
}

Json SoundLevel()
{
    return Json::parse(R"json({
        "expressionLeft": [{"elt": "-mult(N2;Key)", "position": [12, 34]}],
        "expressionRight": [{"elt": "C1", "position": [700, 300]}],
        "deck": ["N2"], "bestCount": 3, "bestSolution": [],
        "rules": [{"name": "Kill0", "config": ""}, {"name": "Kill1", "config": "auto"},
                  {"name": "DeckToDiv", "config": "by hand"}],
        "preferedCardType": "letter", "formatInLine": true, "backgroundImage": null,
        "timer": null, "displayRemainingMoves": true})json");
}

/// An engine whose only resources are the level files that a test writes.
class LevelFiles : public testing::Test {
protected:
    void Write(const std::string& name, const std::string& text) const
    {
        // An existing folder is no error here. The stream below is a temporary, so the file is
        // closed and complete at the end of that statement.
        std::filesystem::create_directories(assets.Path() / "LevelAppStore");
        std::ofstream{assets.Path() / "LevelAppStore" / (name + ".json")} << text;
    }

    LevelPrototype Build(const Json& config) const { return LevelPrototype::BuildFromJson(config, "One", "00", cards); }

    // The order counts: session takes the path of assets, and levels takes bundles and cards.
    Platform::TemporaryFolder assets;
    Platform::HeadlessSession session{{.runtime = {.assetsFolder = assets.Path()}}};
    Core::EquationCardBank cards;
    LevelBundleManager bundles;
    LevelBank levels{bundles, cards};
};

TEST_F(LevelFiles, ALevelGivesItsEquationAndRules)
{
    const LevelPrototype level = Build(SoundLevel());
    EXPECT_FALSE(level.lines->m_LeftSide->IsPositiv(0));
    EXPECT_EQ(level.lines->m_LeftSide->Get(0)->GetLocalPos(), (Engine::Vector2{12, 34}));
    // An empty bestSolution list counts as none, and a null timer gives a timeMax of -1.
    EXPECT_FALSE(level.bestSolution);
    EXPECT_EQ(level.timer.timeMax, -1);
    using testing::FieldsAre;
    // Both flags follow from the config text: an empty one sets neither, "auto" sets both, and "by
    // hand" sets the first alone.
    EXPECT_THAT(level.rules, testing::ElementsAre(FieldsAre("Kill0", false, false), FieldsAre("Kill1", true, true),
                                                  FieldsAre("DeckToDiv", true, false)));
}

TEST_F(LevelFiles, AFaultyLevelSaysWhatIsWrong)
{
    // A bestCount of 2.0 is refused although it is a whole number. 4294967298 is 2 to the power of
    // 32 plus 2, so it would turn into 2 if it were cut to 32 bits.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"deck": null})", "Missing deck"},
        {R"({"rules": [{"name": "Kill0"}]})", "Missing config"},
        {R"({"rules": [7]})", "Missing name"},
        {R"({"rules": 7})", "Expected rules of type List<object> but was number"},
        {R"({"bestCount": 2.0})", "Expected bestCount of type int"},
        {R"({"bestCount": 4294967298})", "Expected bestCount of type int"},
        {R"({"formatInLine": "yes"})", "Expected formatInLine of type bool but was string"},
        {R"({"introTuto": 1})", "Expected introTuto of type String but was number"},
        {R"({"preferedCardType": "chalk"})", "Unknown preferedCardType: chalk"},
        {R"({"bestSolution": [1]})", "Expected BestSolution of type array of string"},
        {R"({"expressionLeft": [{"elt": "Key", "position": [1]}]})", "position"},
        {R"({"deck": ["add(N1"]})", "Unclosed bracket"},
        {R"({"timer": {"duration": 9, "visible": true}})", "Invalid Level Data for Level One/00: can't have both"},
    };
    for (const auto& [change, message] : cases) {
        Json config = SoundLevel();
        // Replaces the named top-level fields and keeps the others, so the rest of the level stays
        // sound. A null is stored, not dropped, so {"deck": null} tests a field that is there but
        // holds nothing.
        config.update(Json::parse(change));
        EXPECT_THAT(FailureOf([&] { Build(config); }), HasSubstr(message)) << change;
    }
}

TEST_F(LevelFiles, LevelsAreGroupedByTheFirstDigitOfTheirIds)
{
    Json list = Json::array();
    for (const char* id : {"00", "01", "20"})
        list.push_back({{"levelId", id}, {"config", SoundLevel()}});
    Write("One", Json{{"levels", list}}.dump());
    levels.LoadChapter({.file = "One"});

    EXPECT_EQ(levels.GetNbLevel(), 3);
    EXPECT_EQ(levels.GetSubLevelId(0, 1), "01");
    // No id starts with 1, so group 1 has no levels, while "20" keeps its place 2 in the flat
    // list.
    EXPECT_EQ(levels.GetSubLevelId(1, 0), std::nullopt);
    EXPECT_EQ(levels.FindLevelIdx("20"), 2);
    levels.LoadLevelById("20");
    EXPECT_EQ(levels.levelDebug->fullName, "One/20");

    EXPECT_THAT(FailureOf([&] { levels.LoadLevelById("77"); }), HasSubstr("77"));
    // The failed load must also clear level 20, which was loaded just before.
    EXPECT_FALSE(levels.levelDebug);

    // An empty text, JSON of the wrong shape and entries without a config. The three levels of
    // "One" are still loaded when the first of these is tried, which gives the count of 0 below
    // its meaning.
    for (const char* broken : {"", "[]", R"({"levels": [{"levelId": "00"}, {"levelId": "x1"}]})"}) {
        Write("Two", broken);
        EXPECT_THROW(levels.LoadChapter({.file = "Two"}), Engine::Exception) << broken;
        EXPECT_EQ(levels.NbLevels(), 0) << "the last chapter's levels must not stand in for this one's";
    }
}

TEST_F(LevelFiles, TheChapterListMustBeReadableAndAnyIndexFindsAChapter)
{
    ChapterBank chapters{bundles};
    // Has to run before ChapterBk is written, as it tests the missing file.
    EXPECT_THAT(FailureOf([&] { chapters.Initialize(); }), HasSubstr("LevelAppStore/ChapterBk not found"));

    Write("ChapterBk", R"([{"file": "One", "backgroundImage": null, "nbMaxStars": 3, "nbStarsToUnlock": 0},
                           {"file": "Two", "backgroundImage": "Sea", "nbMaxStars": 3, "nbStarsToUnlock": 1}])");
    chapters.Initialize();
    ChapterManager manager{chapters};
    // An index out of range leads to the nearest end: of two chapters, 99 gives the second and -1
    // the first.
    manager.StartChapter(99);
    EXPECT_EQ(manager.CurrentChapter().file, "Two");
    manager.StartChapter(-1);
    EXPECT_EQ(manager.CurrentChapter().file, "One");
}

TEST_F(LevelFiles, EveryChangeOfBundleIsAnnounced)
{
    std::vector<std::string> announced;
    const auto listening = bundles.OnLevelBundleChange.Subscribe([&](const auto& key) { announced.push_back(key); });
    bundles.NextLevelBundle();
    EXPECT_TRUE(bundles.IsPractice());
    bundles.NextLevelBundle();
    // "Other" is no known bundle, so this falls back to "AppStore" and announces it although it is
    // already current. SetLevelBundle takes the same key as it is, so the fault appears only when
    // its chapters are loaded, and the next change leads back to "AppStore".
    bundles.SetLevelBundleOrDefault("Other");
    bundles.SetLevelBundle("Other");
    EXPECT_THROW(bundles.LoadChapterBankData(), Engine::Exception);
    bundles.NextLevelBundle();
    EXPECT_THAT(announced, testing::ElementsAre("Practice", "AppStore", "AppStore", "Other", "AppStore"));
}

} // namespace
} // namespace Glimmerax::Algebra
