#include "platform/headless/headless_session.h"

// After the engine's events, whose names Qt's keywords would take.
#include "platform/display/raster_cache.h"

#include <gmock/gmock.h>

namespace Glimmerax::Platform {
namespace {

using namespace Engine;

TEST(RasterCache, KeepsTheTurnsOfAPictureThatComesBackToThemAndNoneOfOneThatTurnsOn)
{
    const HeadlessSession session;
    RasterCache cache;
    const Picture& picture = *Resources::LoadPicture("Images/Icon");
    const QSize size{64, 64};
    const auto raster = cache.Exact(picture, size, RasterCache::NoTint);
    const auto turn = [&](float degrees) { return cache.Turned(raster, size, degrees, {}); };

    std::vector<RasterCache::Shared> rounds[3];
    for (auto& round : rounds) {
        for (const float degrees : {10.f, 20.f, 30.f})
            round.push_back(turn(degrees).raster);
    }
    // Painted anew in the first round and once more when it comes back, and then kept.
    EXPECT_NE(rounds[0], rounds[1]);
    EXPECT_EQ(rounds[1], rounds[2]);

    const auto once = turn(45).raster;
    for (float degrees = 50; degrees < 250; ++degrees)
        turn(degrees);
    EXPECT_NE(turn(45).raster, once);
}

} // namespace
} // namespace Glimmerax::Platform
