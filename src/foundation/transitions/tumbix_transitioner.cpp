/*
 * Draws a wall of columns whose two creatures slide in from below and above. The intro makes a new
 * list of pairs, the routines move each pair's shown value between 0 and 1, and OnGUI turns those
 * values into positions every frame. The outro runs over the same list, so it uncovers the wall
 * that the intro built.
 */
#include "foundation/transitions/tumbix_transitioner.h"

#include "engine/audio.h"
#include "engine/canvas/canvas.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/time.h"

namespace Glimmerax::Transitions::TumbixWall {

using namespace Engine;

namespace {

constexpr int PairSum = 10;
constexpr int Smallest = 1;
constexpr int Largest = PairSum - Smallest;
constexpr float MoveSeconds = 0.15f;
constexpr float SecondsBetweenColumns = MoveSeconds / 4;

} // namespace

void TumbixTransitioner::CreateList()
{
    // The longer side counts in either orientation, so the wall still covers the view after the
    // screen is turned.
    const float reach = cam.orthographicSize * std::max(cam.Aspect(), 1 / cam.Aspect());
    // Columns are centred on whole units, which shifts the wall half a block to the left. At size
    // 5 and aspect 16:9 the reach is 8.89: 18 columns would end at 8.5 on the right, while these
    // 20 end at 9.5.
    const int count = 2 * static_cast<int>(std::ceil(reach)) + 2;
    int step = Random::Range(0, 1) >= 0.5f ? 1 : -1;
    int value = Random::Between(Smallest, Largest);

    m_pairs.clear();
    for (int column = 0; column < count; ++column) {
        // Turning before the step keeps values from 1 to 9, so that the partner, 10 minus the
        // value, is in that range too. A run may go 7, 8, 9, 8.
        if (value >= Largest)
            step = -1;
        else if (value <= Smallest)
            step = 1;
        value += step;
        m_pairs.push_back({value});
    }
}

Routine TumbixTransitioner::StartFadeIn()
{
    CreateList();
    if (shield)
        shield->SetVisible(true);
    co_yield MoveAll(Direction::In);
}

Routine TumbixTransitioner::StartFadeOut()
{
    co_yield MoveAll(Direction::Out);
    if (shield)
        shield->SetVisible(false);
}

Routine TumbixTransitioner::MoveAll(Direction direction)
{
    // Without a wall there is nothing to move, and size() - 1 would wrap around.
    if (m_pairs.empty())
        co_return;
    const std::size_t last = m_pairs.size() - 1;
    for (std::size_t column = 0; column < last; ++column)
        StartRoutine(ColumnAnimation(column, direction));
    // The last column sets off last and moves as long as the others, so waiting for it is waiting
    // for all. With 20 columns it starts after about 0.71 seconds and arrives after about 0.86.
    co_yield ColumnAnimation(last, direction);
}

Routine TumbixTransitioner::ColumnAnimation(std::size_t column, Direction direction)
{
    co_yield WaitForSeconds{SecondsBetweenColumns * static_cast<float>(column)};
    // A new wall, which may be narrower, can replace this one at any time.
    for (float elapsed = 0; column < m_pairs.size(); elapsed += Time::Delta()) {
        const bool arrived = elapsed >= MoveSeconds;
        const auto& ease = direction == Direction::In ? introEase : outroEase;
        // The last step is exactly 1, whatever the curve or the frame time, so the pair ends fully
        // closed or fully gone.
        const float way = arrived ? 1 : Views::Evaluate(ease, elapsed, MoveSeconds);
        m_pairs[column].shown = direction == Direction::In ? way : 1 - way;
        if (arrived)
            break;
        co_yield WaitForNextFrame{};
    }
}

void TumbixTransitioner::OnGUI()
{
    Canvas::State().layer = Layer::Cover;
    const float edge = cam.orthographicSize;
    float x = -static_cast<float>(m_pairs.size()) / 2;
    for (const auto& [lowerValue, shown] : m_pairs) {
        const int upperValue = PairSum - lowerValue;
        if (shown > 0) {
            // At 0 the lower creature's top is on the bottom edge and the upper one's foot on the
            // top edge, both just out of view. At size 5 and 1, a 3 reaches up to -2 and its 7
            // comes down to -2. They meet only because the view is as high as PairSum.
            DrawCreature(lowerValue, {x, -edge - static_cast<float>(lowerValue) * (1 - shown)});
            DrawCreature(upperValue, {x, edge - static_cast<float>(upperValue) * shown});
        }
        ++x;
    }
}

void TumbixTransitioner::DrawCreature(int value, Vector2 base) const
{
    // On whole pixels, or the scene behind would glint through the seams.
    const auto corner = [&](Vector2 offset) {
        const Vector2 point = cam.ToScreen(base + offset);
        return Vector2{std::round(point.x), std::round(point.y)};
    };
    // The base is the middle of the creature's foot. Both corners are rounded, rather than the
    // size, so that neighbours round their common edge to the same pixel.
    const Vector2 topLeft = corner({-0.5f, static_cast<float>(value)});
    Canvas::DrawPicture(Rect::At(topLeft, corner({0.5f, 0}) - topLeft),
                        Resources::LoadPicture("Images/Wall/Tumbix" + std::to_string(value)));
}

void TumbixTransitioner::PlaySound() const
{
    if (tumbixTogetherSound)
        Audio().PlayEffect(*tumbixTogetherSound, tumbixTogetherSoundVolume);
    else
        Log::Warning("m_TumbixTogetherSound not defined");
}

} // namespace Glimmerax::Transitions::TumbixWall
