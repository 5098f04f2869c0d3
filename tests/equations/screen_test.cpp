/*
 * Checks the mapping from the 1024 by 768 reference screen to real ones, the drawing and pressing
 * of screen elements, and the level filter of the logger. Each test opens its own headless
 * session, whose display settings decide what the screen helpers return.
 */
#include "engine/scenes/scene_manager.h"
#include "equations/input/mouse_finger.h"
#include "equations/log/logger.h"
#include "equations/screen/gui_element.h"
#include "equations/screen/gui_utility.h"
#include "equations/screen/hardware_utility.h"
#include "platform/headless/headless_session.h"

#include <gmock/gmock.h>

namespace Glimmerax::Algebra::Core {
namespace {

using Platform::HeadlessSession;

TEST(ReferenceScreen, IsStretchedOverAWideScreenWhileCardsKeepTheirShape)
{
    const HeadlessSession session{{.display = {.size = {1920, 1080}}}};
    const Rect square{0, 0, 100, 100};
    EXPECT_EQ(GUIUtility::GetScreenRefRatio(), 0.75f);
    // The scales are 1920 / 1024 = 1.875 and 1080 / 768 = 1.40625. Keeping the square by width
    // gives 187.5 each way, centred on the stretched height: (140.625 - 187.5) / 2 = -23.4375.
    EXPECT_EQ(GUIUtility::AdaptToScreenR(square), (Rect{0, 0, 187.5f, 140.625f}));
    EXPECT_EQ(GUIUtility::AdaptToScreenResolutionBasedOnWidth(square), (Rect{0, -23.4375f, 187.5f, 187.5f}));
    EXPECT_EQ(GUIUtility::AdaptToScreenResolutionBasedOnHeight(square), (Rect{23.4375f, 0, 140.625f, 140.625f}));
    EXPECT_EQ(GUIUtility::AdaptScreenToIpad({960, 540}), (Vector2{512, 384}));
}

TEST(ReferenceScreen, ADeviceIsSmallUnderSixInches)
{
    // The diagonal is about 2577 pixels: 5.7 inches at 450 dpi, 6.4 at 400. A dpi of 0 gives no
    // size and counts as not small.
    for (const auto& [dpi, isSmall] : {std::pair{450.0f, true}, {400.0f, false}, {0.0f, false}}) {
        const HeadlessSession session{{.display = {.size = {2340, 1080}, .dpi = dpi}}};
        EXPECT_EQ(HardwareUtility::isSmallMobileDevice(), isSmall) << dpi;
    }
}

TEST(ScreenElements, ShowByDepthWhereTheirInsetsSayAndAnswerToPresses)
{
    HeadlessSession session;
    Engine::Scene& scene = Engine::Scenes().Persistent();
    auto& button = GUITexture::Create(scene, "Button", "Images/Fx/BTN04", {-64, 0, 128, 64}, 1, {0.5f, 0.25f});
    auto& ground = GUITexture::Create(scene, "Ground", "Images/fond/Fond1", {0, 0, 1024, 768});
    ground.color.a = 0.25f;

    session.PressPointer({576, 512});
    session.Step();
    ASSERT_EQ(session.Drawn().size(), 2U);
    // The ground, though made later, is drawn first for its lower depth. The button's position is
    // a share of the screen counted from the lower left: 0.5 * 1024 - 64 = 448 and 768 - 0.25 *
    // 768 - 64 = 512.
    EXPECT_EQ(session.Drawn().front().tint, Engine::White.WithAlpha(0.5f));
    EXPECT_EQ(session.Drawn().back().rect, (Rect{448, 512, 128, 64}));
    EXPECT_TRUE(MouseFinger::TestButtonDown(button));
    EXPECT_FALSE(MouseFinger::TestButtonUp(button));

    // A disabled button no longer covers what lies behind it, so the release goes to the ground.
    button.SetEnabled(false);
    session.ReleasePointer({512, 500});
    session.Step();
    EXPECT_EQ(session.Drawn().size(), 1U);
    EXPECT_FALSE(MouseFinger::TestButtonUp(button));
    EXPECT_TRUE(MouseFinger::TestButtonUp(ground));
}

TEST(GameLogger, WritesOnlyFromItsLevelUp)
{
    HeadlessSession session;
    const Logger logger = LogManager::getLogger("Dealer", Logger::Level::Warning);
    session.log.clear();
    logger.Info("Shuffled");
    logger.Error("Lost {1} of {0}", 52, "two");
    ASSERT_EQ(session.log.size(), 1U);
    EXPECT_THAT(session.log.front().text, testing::MatchesRegex("[0-9]+\\.[0-9]{1,3}\tERROR:\tDealer: Lost two of 52"));
}

} // namespace
} // namespace Glimmerax::Algebra::Core
