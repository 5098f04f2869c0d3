/*
 * Checks the actions that a level plays over time: the order in which a manager starts and steps
 * them, the blocking of input, and what sounds, texts, pictures and moving cards show at given
 * moments. The manager's own tests use an action that writes letters into a string, so one
 * comparison covers the sequence. The others run in a level with a headless player and advance it
 * by fixed steps.
 */
#include "rules/actions.h"
#include "tests/rules/support/player.h"

#include <gmock/gmock.h>

namespace Glimmerax::Tests {
namespace {

using namespace Algebra::Core;
using namespace Algebra::Core::Rules;
using testing::ElementsAre;

/// Runs for some steps, and notes its start and each of them.
class Steps : public ActionBase {
public:
    Steps(std::string& trace, char name, int count) : m_trace(trace), m_name(name), m_left(count) {}

    void StartAction() override { m_trace += static_cast<char>(std::toupper(m_name)); }
    bool DoAction() override
    {
        m_trace += m_name;
        // The result tells whether more steps are to come, so a count of 1 steps once and ends.
        // The start writes the capital letter and each step the small one.
        return --m_left > 0;
    }

private:
    std::string& m_trace;
    char m_name;
    int m_left;
};

class Actions : public testing::Test {
protected:
    ActionManager& Manager() { return player.Level().GetActionManager(); }
    /// Runs frames of one fixed step each.
    void Run(double seconds)
    {
        // Rounding keeps a quotient that falls a hair below a whole number from losing a step.
        for (long step = std::lround(seconds / Engine::Time::FixedStep); step > 0; --step)
            player.session.Step(Engine::Time::FixedStep);
    }

    Player player{{"x = a", {}}};
};

TEST(ActionManager, RunsSeriesAndParallelGroups)
{
    std::string trace;
    const auto series = std::make_shared<ActionSerie>();
    series->Add<Steps>(trace, 'a', 2);
    series->Add<ActionParallel>();
    auto& group = series->Add<ActionParallel>();
    group.Add<Steps>(trace, 'b', 1);
    group.Add<Steps>(trace, 'c', 2);

    ActionManager manager;
    manager.Add(series);
    while (!manager.IsIdle()) {
        trace += ' ';
        manager.Update();
    }
    // The spaces part the passes. A starts on being added and steps in two passes, the third only
    // gets past the empty group and starts B and C, and the fourth steps both. The last has c
    // alone, since b had one step.
    EXPECT_EQ(trace, "A a a BC bc c");
}

TEST(ActionManager, StepsAnActionThatIsAddedDuringItsPassAndSurvivesBeingCleared)
{
    std::string trace;
    ActionManager manager;
    const auto subscription = manager.onActionUpdated.Subscribe([&] {
        // The update of a adds b, which starts and steps within the same pass; its own update then
        // clears the manager while four steps are still owed.
        if (trace == "Aa")
            manager.Add<Steps>(trace, 'b', 5);
        else
            manager.Clear();
    });
    manager.Add<Steps>(trace, 'a', 1);
    manager.Update();
    EXPECT_EQ(trace, "AaBb");
    EXPECT_TRUE(manager.IsIdle());
}

TEST(ActionBlockInput, HoldsFromItsMakingUntilEveryBlockHasRunOrIsDropped)
{
    Platform::HeadlessSession session;
    ActionBlockInput first{"first"};
    {
        const ActionBlockInput dropped{"dropped"};
        first.DoAction();
        // Making an input block already blocks, so after the first has run the second still holds.
        // The end of the scope releases that one without it having run.
        EXPECT_TRUE(ActionBlockInput::IsBlockedInput());
    }
    EXPECT_TRUE(ActionBlockInput::IsUnblockedInput());

    ActionBlockInput late{"late"};
    ActionBlockInput::ForceUnblockInput();
    // Forcing has already reset the count, so this release takes it to -1. That is logged, and the
    // input stays open.
    late.DoAction();
    EXPECT_TRUE(ActionBlockInput::IsUnblockedInput());
    EXPECT_TRUE(session.Logged("unexpected count: 1"));
    EXPECT_TRUE(session.Logged("Invalid BlockInput count = -1"));
}

TEST_F(Actions, ASoundPlaysOnceAfterItsDelay)
{
    Manager().Add<ActionPlaySound>("Sons/SndTic2", 1.0F, 0.5F);
    // This stops just short of the half second of delay, and the next run goes well past it, where
    // a repeated start would be counted.
    Run(0.46);
    EXPECT_EQ(player.Heard("SndTic2"), 0);
    Run(0.5);
    EXPECT_EQ(player.Heard("SndTic2"), 1);
}

TEST_F(Actions, TextIsWrittenByWholeCharactersFromEitherEnd)
{
    for (const bool leftToRight : {true, false}) {
        const auto text = std::make_shared<ActionShowText>(Vector2{100, 100}, FontType::Tutorial, 3, "Ελληνικά", 1.0F);
        text->m_DisplayLeftToRight = leftToRight;
        Manager().Add(text);
    }
    Run(0.08);
    // The eight Greek letters take two bytes each in UTF-8, so a cut by bytes could split one. One
    // text grows from its first letter and the other from its last. The 0/0 belongs to the level
    // and not to these actions.
    EXPECT_THAT(player.session.Labels(), ElementsAre("0/0", "Ελ", "ικά"));
    Run(0.3);
    EXPECT_THAT(player.session.Labels(), ElementsAre("0/0", "Ελληνικά", "Ελληνικά"));
    Run(0.7);
    EXPECT_THAT(player.session.Labels(), ElementsAre("0/0"));
}

TEST_F(Actions, APictureFollowsItsKeyFramesEvenWhereTwoCoincide)
{
    const auto picture =
        std::make_shared<ActionShowTexture>(Rect{0, 0, 10, 10}, Engine::Resources::LoadPicture("Images/Fx/Tap"), 3.0F);
    // Each key frame gives a position, a time and an opacity. Of two frames at the same time the
    // later entry holds from then on: the picture starts at 100, and halfway to 200 it is at 150
    // with an opacity of 0.75.
    picture->m_LPosTarget = {{{0, 0}, 0, 0}, {{100, 0}, 0, 1}, {{200, 0}, 1, 0.5F}, {{500, 0}, 1, 1}};
    Manager().Add(picture);

    const struct {
        double seconds;
        float x;
        float alpha;
    } moments[] = {{0, 100, 1}, {0.5, 150, 0.75F}, {1, 500, 1}};
    // The runs add up, so the last look comes at about 1.5 seconds, after the final key frame,
    // where the picture rests at 500.
    for (const auto& moment : moments) {
        // A frame too short for a fixed step draws the picture where it starts.
        moment.seconds > 0 ? Run(moment.seconds) : player.session.Step(Engine::Time::FixedStep / 10);
        const auto* drawn = player.session.FindPicture("Images/Fx/Tap");
        ASSERT_TRUE(drawn);
        EXPECT_NEAR(drawn->rect.x, moment.x, 3);
        EXPECT_NEAR(drawn->tint.a, moment.alpha, 0.02);
    }
}

TEST_F(Actions, MissingPicturesShowNothing)
{
    const std::size_t drawn = player.session.Drawn().size();
    Manager().Add<ActionShowTexture>(Vector2{}, Vector2{1, 1}, nullptr, 0.2F);
    Manager().Add<ActionAnim>(ActionAnim::LoadImages(1, "Anims/missing"), Vector2{}, Vector2{1, 1}, 0.2F, 0.1F);
    Run(0.1);
    EXPECT_EQ(player.session.Drawn().size(), drawn);
    EXPECT_THAT(player.session.Problems(), ElementsAre("couldn't load resource Anims/missing0001"));
    player.session.log.clear();
}

TEST_F(Actions, ACardTravelsAtItsSpeedAndLandsExactly)
{
    const CardPtr card = player.Card("a");
    const Vector2 goal = card->GetLocalPos() + Vector2{60, 80};
    ActionCardGoTo move{card, goal, 800};
    // Counting starts at 1 because the call that ends the loop moves the card too.
    int steps = 1;
    while (move.DoAction())
        ++steps;
    EXPECT_EQ(steps, 7);
    // The way is 100 long, from 60 and 80, and takes 0.125 seconds at a speed of 800. That is no
    // whole number of steps, so the last one must stop at the goal instead of passing it.
    EXPECT_EQ(card->GetLocalPos(), goal);
}

TEST_F(Actions, ACardCanBeAddedToBothSidesAtMirroredPlaces)
{
    Manager().Add<ActionCardAddToBoard>(player.Level(), player.Card("a")->Clone(), Vector2{100, 400}, Side::Left,
                                        ActionCardAddToBoard::Mirror::Yes);
    player.Settle();
    EXPECT_EQ(player.Equation(), "x + a = a + a");
    // The mirrored place keeps the card's width on the inner side: 1024 - 100 - 72 = 852. In
    // reading order the third a is the copy on the right.
    EXPECT_EQ(player.RectOf("a#3"), (Rect{852, 400, 72, 72}));
}

} // namespace
} // namespace Glimmerax::Tests
