/*
 * Turns a beam around a centre and reports when it meets one of the given rectangles. Each
 * rectangle is reduced to the range of angles it covers as seen from the centre; on every OnGUI
 * the beam's angle, taken from the elapsed time, is compared with these ranges and sets the tint
 * and the click. SetCenter must come before SetLBlock, as it discards the ranges and they are
 * measured from its point.
 */
#include "rules/actions/win/action_radar.h"

#include "engine/canvas/canvas.h"
#include "equations/screen/gui_utility.h"
#include "rules/game_services.h"

#include <algorithm>

namespace Glimmerax::Algebra::Core::Rules {

namespace {

constexpr float FullTurn = 2 * Engine::Pi;
// At 240 degrees a second, the beam makes one turn and a third in this time.
constexpr float SweepLength = 2;
constexpr float DegreesPerSecond = 240;
constexpr float BeamZoom = 4;
constexpr Color HitTint{1, 0.2F, 0.2F, 1};

} // namespace

bool ActionRadar::AngleBlock::Contains(float angle) const
{
    // A range may reach beyond half a turn while the angle does not, so the angle is also tried
    // one turn further on. For a range from 3.0 to 3.28, an angle of -3.1 becomes 3.18 and is
    // inside.
    return (from < angle && angle < to) || (from < angle + FullTurn && angle + FullTurn < to);
}

void ActionRadar::SetCenter(Vector2 center, const Board& board)
{
    m_center = center;
    m_isOnLeftSide = board.IsInBoardLeft(center);
    m_blocks.clear();
}

void ActionRadar::SetLBlock(std::span<const Rect> rects)
{
    for (const Rect& rect : rects) {
        const auto [smallest, largest] =
            std::ranges::minmax({GetAngle({rect.x, rect.y}), GetAngle({rect.Right(), rect.y}),
                                 GetAngle({rect.x, rect.Bottom()}), GetAngle({rect.Right(), rect.Bottom()})});
        // A rectangle straight to the left has corners at both ends of the scale: it covers the short way round.
        const bool wraps = largest - smallest > Engine::Pi;
        // Corners at -3.0 and 3.0 are 6 apart, more than half a turn, and so give the range from
        // 3.0 to 3.28. This keeps from below to in both cases.
        m_blocks.push_back(wraps ? AngleBlock{largest, smallest + FullTurn} : AngleBlock{smallest, largest});
    }
}

void ActionRadar::StartAction()
{
    m_isShown = true;
    m_hits = false;
    m_stopwatch.Start();
    GameServices::Sounds().PlayClip2D("Sons/SndEff_ParticleWizz", 1);
}

bool ActionRadar::DoAction()
{
    // The sweep is ended here and not in OnGUI, which goes on turning the beam for as long as it
    // is shown.
    if (m_stopwatch.Elapsed() > SweepLength)
        EndAction();
    return m_isShown;
}

bool ActionRadar::OnGUI()
{
    if (!m_isShown)
        return false;
    const float degrees = m_stopwatch.Elapsed() * DegreesPerSecond;
    // Hits are worked out before the pictures are loaded, so the click is heard even if the beam's
    // picture is not found.
    UpdateHit(degrees);

    const Picture* beam = Engine::Resources::LoadPicture("Anims/FxRadar/Radar");
    if (!beam)
        return true;
    const Picture* half =
        Engine::Resources::LoadPicture(m_isOnLeftSide ? "Images/fond/guideL4" : "Images/fond/guideR4");
    const Vector2 size = beam->Size() * BeamZoom;
    const Engine::Canvas::SavedState saved;
    Engine::Canvas::State().tint = m_hits ? HitTint : Engine::White;
    Engine::Canvas::RotateAround(degrees, GUIUtility::AdaptToScreen(m_center));
    // The rectangle's bottom left corner lies on the centre, the point the canvas is rotated
    // about, so the beam swings round that corner.
    Engine::Canvas::DrawMaskedPicture(GUIUtility::AdaptToScreenR(Rect::At(m_center - Vector2{0, size.y}, size)), beam,
                                      half);
    return true;
}

float ActionRadar::GetAngle(Vector2 point) const
{
    return std::atan2(point.y - m_center.y, point.x - m_center.x);
}

void ActionRadar::UpdateHit(float degrees)
{
    // The remainder brings the angle into the same scale as atan2, from minus half a turn to half
    // a turn: 270 degrees become -90.
    const float angle = std::remainder(degrees * Engine::RadiansPerDegree, FullTurn);
    const bool hits = std::ranges::any_of(m_blocks, [&](const AngleBlock& block) { return block.Contains(angle); });
    // The click marks the change from a miss to a hit. While the beam stays within a range, or
    // passes straight into an overlapping one, it is not repeated.
    if (hits && !m_hits)
        GameServices::Sounds().PlayClip2D("Sons/click_sound", 1);
    m_hits = hits;
}

} // namespace Glimmerax::Algebra::Core::Rules
