/*
 * Leaves one screen after another and checks, frame by frame, that the old screen still draws
 * everything it drew before. Each case gives a scene, a way out of it and the scene that follows.
 * What was seen beforehand is compared with each frame until the scene changes. New things may
 * appear meanwhile, but nothing may go missing.
 */
#include "tests/game/running_game.h"

namespace Glimmerax::Algebra {
namespace {

using namespace Engine;
using testing::IsEmpty;

constexpr int MostFramesOfAFade = 60;

/// The labels and pictures of a frame, apart from what covers the screen.
std::multiset<std::string> Seen(const DrawList& drawn)
{
    std::multiset<std::string> seen;
    for (const DrawItem& item : drawn) {
        if (item.layer == Layer::Cover)
            continue;
        if (const auto* label = item.GetLabel())
            seen.insert(label->text);
        else if (const auto* picture = item.GetPicture())
            seen.insert(picture->path);
    }
    return seen;
}

TEST(LeavingAScreen, KeepsAllOfItUntilTheBlackHasCoveredIt)
{
    const struct {
        const char* scene;
        std::function<void(RunningGame&)> leave;
        const char* next;
    } cases[] = {
        {"Intro", [](RunningGame& game) { game.Tap("ButPlay"); }, "ScMenuChap"},
        {"Intro", [](RunningGame& game) { game.Tap("ButOptions"); }, "ScOption"},
        {"ScOption", [](RunningGame& game) { game.session.TapKey(Key::Escape); }, "Intro"},
        {"ScAbout", [](RunningGame& game) { game.session.TapKey(Key::Escape); }, "Intro"},
        {"ScMenuChap", [](RunningGame& game) { game.Tap("ile1"); }, "ScMenuLevel1"},
        {"ScMenuLevel1", [](RunningGame& game) { game.session.TapKey(Key::Escape); }, "ScMenuChap"},
        {"ScVictory1", [](RunningGame& game) { game.session.Tap({512, 384}); }, "ScMenuChap"},
        {"RuziVeze", [](RunningGame& game) { game.session.TapKey(Key::Escape); }, "ScMenuLevel1"},
    };
    for (const auto& [scene, leave, next] : cases) {
        RunningGame game{{}, scene};
        game.session.RunFor(3);
        const std::multiset<std::string> before = Seen(game.session.Drawn());
        // With nothing drawn beforehand no loss could be found, and the case would pass without
        // testing anything.
        ASSERT_FALSE(before.empty()) << scene;

        leave(game);
        // The check comes before the step, so the first look is taken right after leaving, and the
        // drawing of the next scene is not compared. If the scene never changes, the limit ends
        // the loop and Reaches settles the case.
        for (int frame = 0; game.SceneName() == scene && frame < MostFramesOfAFade; ++frame) {
            const std::multiset<std::string> seen = Seen(game.session.Drawn());
            std::vector<std::string> gone;
            // Both sets are sorted, as the algorithm requires, and keep duplicates: a picture
            // drawn three times before and twice now leaves one entry in gone.
            std::ranges::set_difference(before, seen, std::back_inserter(gone));
            ASSERT_THAT(gone, IsEmpty()) << scene << " to " << next << ", frame " << frame;
            game.session.Step();
        }
        EXPECT_TRUE(game.Reaches(next)) << scene;
    }
}

} // namespace
} // namespace Glimmerax::Algebra
