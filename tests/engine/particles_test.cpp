/*
 * Runs a particle emitter in a headless session and compares the draw lists of successive frames,
 * to show that a beat makes the picture change less often without thinning out the particles.
 */
#include "engine/canvas/particles.h"
#include "engine/scenes/scene_manager.h"
#include "platform/headless/headless_session.h"

#include <gmock/gmock.h>

namespace Glimmerax::Engine {
namespace {

TEST(Sparks, OnABeatChangeOnlyAsTheClockPassesOneAndLiveAsLong)
{
    const struct {
        double beat;
        int changes;
    } cases[] = {{0, 60}, {0.1, 10}};
    for (const auto& c : cases) {
        Platform::HeadlessSession session;
        auto& sparks = Scenes().Persistent().CreateObject("Sparks").AddComponent<ParticleEmitter>(
            ParticleEmitter::Settings{.picture = Resources::LoadPicture("Images/Fx/Sparkle"),
                                      .perSecond = 30,
                                      .lifetime = 0.5f,
                                      .beat = c.beat});
        sparks.Play();
        // Two seconds are four lifetimes, so births and deaths are in balance before the counting
        // starts.
        session.RunFor(2);
        int changes = 0;
        std::size_t fewest = SIZE_MAX;
        for (int frame = 0; frame < 60; ++frame) {
            const DrawList before = session.Drawn();
            session.Step();
            changes += session.Drawn() != before ? 1 : 0;
            fewest = std::min(fewest, session.Drawn().size());
        }
        // Sixty default steps make one second: with beat 0 the picture changes on every frame,
        // with a beat of 0.1 it changes ten times.
        EXPECT_NEAR(changes, c.changes, 1) << c.beat;
        // As many are born as burn out: some fifteen in the air at a time.
        EXPECT_GE(fewest, 12U) << c.beat;
    }
}

} // namespace
} // namespace Glimmerax::Engine
