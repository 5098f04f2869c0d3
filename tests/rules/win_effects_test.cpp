/*
 * Plays the animations of a won level and checks what the player would see and hear. An effect
 * runs in one of two ways: Show hands it to the level's action manager, or Watch draws it through
 * a Stage until it reports its end and collects the changes on the way. The effect must have its
 * card and settings before either, since Stage starts it at once. Equations, pictures, labels and
 * sounds are then compared with the expected course.
 */
#include "engine/screen.h"
#include "equations/screen/gui_element.h"
#include "game/play/level_result.h"
#include "rules/actions.h"
#include "rules/actions/win/action_anim_explosion.h"
#include "rules/actions/win/action_anim_win_sub_level.h"
#include "rules/actions/win/action_anim_x.h"
#include "rules/actions/win/zalmor_texture_utility.h"
#include "tests/rules/support/player.h"

#include <gmock/gmock.h>

namespace Glimmerax::Tests {
namespace {

using namespace Algebra::Core;
using namespace Algebra::Core::Rules;
using testing::ElementsAre;

/// Lets the level's action manager drive an effect, as the play scene does by hand.
void Show(Player& player, const ActionPtr& effect)
{
    player.Level().GetActionManager().Add(effect);
}

/// Draws an effect in every frame, whatever it answers.
class Stage : public Engine::Component {
public:
    // Keeps a reference, so the effect has to outlive the drawing.
    explicit Stage(ActionBase& effect) : m_effect(effect) { effect.StartAction(); }

    // Starts as true so that Watch does not take an effect for finished before its first frame.
    bool isRunning = true;

private:
    void OnGUI() override { isRunning = m_effect.OnGUI(); }

    ActionBase& m_effect;
};

/// Plays an effect to its end, and returns each new thing that `watch` sees on the way.
std::vector<std::string> Watch(Player& player, ActionBase& effect, const std::function<std::string()>& watch)
{
    auto& stage = Engine::Scenes().Persistent().CreateObject("Stage").AddComponent<Stage>(effect);
    std::vector<std::string> seen;
    EXPECT_TRUE(player.session.RunUntil([&] {
        // Empty answers and repeats of the last one are skipped, but a value that returns after
        // another is listed again.
        if (const std::string now = watch(); !now.empty() && (seen.empty() || seen.back() != now))
            seen.push_back(now);
        return !stage.isRunning;
    }));
    // The effect is a local of the test and dies before the player does, so the stage must stop
    // drawing it here.
    stage.SetEnabled(false);
    return seen;
}

TEST(WinSequence, WithoutABestSolutionTheBoxEatsEverything)
{
    Player player{{"x = a + 2*b", {}}};
    ActionAnimWinSubLevel1 sequence{player.Level()};
    sequence.SetCard(player.Card("x"));
    const auto seen = Watch(player, sequence, [&] { return player.Equation(); });
    // The right side has lost its terms and reads as empty text.
    EXPECT_EQ(seen.back(), "x = ");
    EXPECT_LT(Distance(player.RectOf("x").Center(), {512, 284}), 1);
    // Two, to match the two terms on the right, a and 2*b; the product goes as one.
    EXPECT_EQ(player.Heard("SndEff_A_CardsToBox"), 2);
    EXPECT_EQ(player.Heard("SndEff_A_ZalmorEats"), 1);
}

TEST(WinSequence, UselessCardsGoOneByOneAfterTheGoodOnes)
{
    Player player{{"x = 0 + a + c", {}, {}, 0, "a"}};
    Algebra::LevelResult result{player.Level()};
    // Computed before the sequence receives the result, which tells it how the solution compares
    // with the best one, "a".
    result.ComputeResult();
    ActionAnimWinSubLevel3 sequence{player.Level(), result};
    sequence.SetCard(player.Card("x"));

    bool sawLabel = false;
    const auto seen = Watch(player, sequence, [&] {
        // The label comes and goes, so the flag gathers it over the frames.
        sawLabel |= player.session.Labels().back() == "Play.UselessCard";
        return player.Equation();
    });
    // The first entry is the untouched equation. The good card a leaves first, then 0 and c one at
    // a time, which matches the two wrong-solution sounds below.
    EXPECT_THAT(seen, ElementsAre("x = 0 + a + c", "x = 0 + c", "x = c", "x = "));
    EXPECT_TRUE(sawLabel);
    EXPECT_EQ(player.Heard("SndEff_A_WrongSolution-3000"), 2);
    EXPECT_EQ(player.Heard("SndEff_A_Victory-SHORT"), 1);
}

TEST(WonBox, IsCircledThenHopsAndJoltsTheBackground)
{
    // The second pass leaves out background and sparks, and the effect must still hop and sound
    // without them. The empty handles make the checks on them pass.
    for (const bool sceneIsComplete : {true, false}) {
        Player player{{"x = a", {}}};
        auto& scene = Engine::Scenes().Persistent();
        Engine::Handle<GUITexture> background;
        Engine::Handle<Engine::ParticleEmitter> sparks;
        if (sceneIsComplete) {
            background = GUITexture::Create(scene, "Fond", "Images/fond/Fond1", {0, 0, 1024, 768});
            sparks = scene.CreateObject("ParticleCaisse")
                         .AddComponent<Engine::ParticleEmitter>(Engine::ParticleEmitter::Settings{});
        }
        // Taken before the effect starts, as the later positions are measured against it.
        const Rect resting = player.RectOf("x");
        const auto celebration = std::make_shared<ActionAnimX>(player.Level().GetBoard());
        celebration->SetCard(player.Card("x"));
        Show(player, celebration);

        player.session.RunFor(1);
        EXPECT_EQ(player.RectOf("x"), resting);
        EXPECT_EQ(player.Sees("Anims/FxRadar/Radar"), sceneIsComplete ? 1 : 0);
        EXPECT_TRUE(!sparks || sparks->IsPlaying());

        // The steps follow in order: the circling is over by the time the box is 30 above its
        // place, and the sound and the jolt come after that.
        EXPECT_TRUE(player.session.RunUntil([&] { return player.RectOf("x").y == resting.y - 30; }, 2));
        EXPECT_EQ(player.Sees("Anims/FxRadar/Radar"), 0);
        EXPECT_TRUE(player.session.RunUntil([&] { return player.Heard("SndEff_A_ClickBox") == 1; }, 1));
        EXPECT_TRUE(!background || background->pixelInset.y == -2);
        // Ended by hand in the middle of the jolt, to show that the background goes back to 0 and
        // the sparks stop.
        celebration->EndAction();
        EXPECT_TRUE(!background || (background->pixelInset.y == 0 && !sparks->IsPlaying()));
    }
}

TEST(Radar, TurnsRedOnlyOverARectangleEvenOneStraightToItsLeft)
{
    Player player{{"x = a", {}}};
    const auto radar = std::make_shared<ActionRadar>();
    radar->SetCenter({300, 300}, player.Level().GetBoard());
    // The rectangle spans x from 100 to 200 and y from 250 to 350, so seen from (300, 300) it lies
    // around 180 degrees, where signed angles wrap round.
    radar->SetLBlock(std::array{Rect{100, 250, 100, 100}});
    Show(player, radar);

    // One frame has to pass first, or there would be no beam yet and the loop would end without
    // checking anything.
    player.session.Step();
    while (const auto* beam = player.session.FindPicture("Anims/FxRadar/Radar")) {
        const float offLeft = std::abs(beam->transform.degrees - 180);
        // The near corners are 100 across and 50 up or down, about 27 degrees off. Between 10 and
        // 30 the beam may touch an edge, so nothing is asked there.
        if (offLeft < 10 || offLeft > 30)
            EXPECT_EQ(beam->tint != Engine::White, offLeft < 10) << beam->transform.degrees;
        player.session.Step();
    }
    EXPECT_EQ(player.Heard("click_sound"), 1);
}

// Stages count from 1, so 2 shows L1_02 and grows into L1_03. Numbers outside the range are held
// at its ends: 9 gives the step from 07 to 08, and 0 gives 01.
TEST(Creature, ShowsItsStageOrGrowsIntoTheNext)
{
    const struct {
        int stage;
        bool grows;
        ScreenKind screen;
        std::vector<std::string> seen;
    } cases[] = {
        {2, true, ScreenKind::Large, {"Zalmors/L1_02", "Zalmors/L1_03"}},
        {9, true, ScreenKind::Small, {"ZalmorsDemi/L1_07", "ZalmorsDemi/L1_08"}},
        {0, false, ScreenKind::Large, {"Zalmors/L1_01"}},
    };
    // Known names make the stage readable in the picture's path. The list is static, so the names
    // stay after the test.
    for (int number = 1; auto& name : ZalmorTextureUtility::zalmorTextureNames)
        name = "L1_0" + std::to_string(number++);

    for (const auto& c : cases) {
        Player player{{"x = a", {}}, {.screen = c.screen}};
        ActionAnimExplosion creature;
        creature.m_KneuStep = c.stage;
        creature.m_DoTransform = c.grows;
        bool sawFlash = false;
        const auto seen = Watch(player, creature, [&] {
            sawFlash |= player.Sees("Anims/Explosion/eclair") > 0;
            // The prefix also covers "ZalmorsDemi", used on the small screen. The creature is
            // taken to be the last item drawn; until it is visible the answer is empty and Watch
            // skips it.
            return player.Sees("Zalmors") ? player.session.Drawn().back().GetPicture()->path : "";
        });
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(sawFlash, c.grows);
        // The height is a fixed share of the screen: 440 of 768 on the large one, 412.5 of 720 on
        // the small one.
        EXPECT_NEAR(player.session.Drawn().back().rect.height / Engine::Screen::Size().y, 440.0 / 768, 0.001);
    }
}

} // namespace
} // namespace Glimmerax::Tests
