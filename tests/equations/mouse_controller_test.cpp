#include "equations/cards/card_metrics.h"
#include "equations/input/mouse_controller.h"
#include "platform/headless/headless_session.h"

#include <gtest/gtest.h>

namespace Glimmerax::Algebra::Core {
namespace {

using Engine::Vector2;

/// Plays a script of one letter a frame: p(ress), r(elease), m(ove 13 pixels), n(udge 12 pixels), f(lick: move and
/// release), w(ait in a slow frame), s(low frame's release) or "." for nothing. Answers with one letter a frame too.
class Pointer {
public:
    explicit Pointer(Platform::HeadlessSettings settings = {}) : m_session(std::move(settings)) {}

    std::string Play(std::string_view script, float stride = 1)
    {
        recogniser.AdaptToScreen();
        std::string reported;
        for (const char step : script) {
            if (step == 'm' || step == 'n' || step == 'f')
                m_position.x += stride * (step == 'n' ? 12.0f : 13.0f);
            m_session.MovePointer(m_position);
            if (step == 'p')
                m_session.PressPointer(m_position);
            if (step == 'r' || step == 'f' || step == 's')
                m_session.ReleasePointer(m_position);
            m_session.Step(step == 'w' || step == 's' ? 0.3 : 0.1);
            recogniser.Update();
            reported += recogniser.m_DoEmit ? "CDLSME"[static_cast<int>(recogniser.m_CurrentEvt.m_Type)] : '.';
        }
        return reported;
    }

    MouseController recogniser;

private:
    Platform::HeadlessSession m_session;
    Vector2 m_position{512, 640};
};

TEST(Gestures, AreRecognisedFrameByFrame)
{
    // C is a tap, D a double tap, L a long press; S, M and E are the start, moves and end of a drag.
    const std::pair<const char*, const char*> cases[] = {
        {"pr..", "..C."},
        {"pnr.", "...C"},
        {"prpr.", "..D.."},
        {"p.w.r.", "..L.C."},
        {"pm.r.", ".SME."},
        {"p.wm.r", "..LSME"},
        // Neither after a flick nor after a tap in a slow frame does the card stick to the pointer.
        {"pf.m", ".SE."},
        {"p.s.m", "..LC."},
    };
    for (const auto& [script, reported] : cases)
        EXPECT_EQ(Pointer{}.Play(script), reported) << script;
}

TEST(Gestures, OnAPhoneADragStartsLaterAndShowsAboveTheFinger)
{
    Pointer pointer{{.display = {.size = {2048, 1280}}}};
    CardMetrics::SetCurrent(CardMetrics::For(ScreenKind::Small, 1280));
    const MouseController::Evt& evt = pointer.recogniser.m_CurrentEvt;

    EXPECT_EQ(pointer.Play("pmm", 4), "..S");
    EXPECT_NEAR(evt.m_StartPos.x, 256, 0.01);
    EXPECT_NEAR(evt.m_Pos.y, 384, 0.01);
    EXPECT_EQ(pointer.Play("r"), "E");
    EXPECT_NEAR(evt.m_MousePos.y, 640 - 140, 0.01);
    CardMetrics::SetCurrent({});
}

} // namespace
} // namespace Glimmerax::Algebra::Core
