/*
 * Shows a list of pictures one after another by elapsed time. The step picks the index and decides
 * when the animation is over, while the drawing pass only draws the picture at that index. The
 * derived classes choose pictures and timing, and those for the zero also play a sound before they
 * start the base animation.
 */
#include "rules/actions/card/action_anim.h"

#include "engine/canvas/canvas.h"
#include "engine/log.h"
#include "equations/screen/gui_utility.h"
#include "rules/game_services.h"

#include <fmt/format.h>

#include <algorithm>

namespace Glimmerax::Algebra::Core::Rules {

namespace {

constexpr float ZeroLength = 0.2F;
// 0.2 / 8 is 0.025 seconds per picture, so the six pictures take 0.15 seconds and the last one is
// held for another 0.05.
constexpr float ZeroLengthPerImage = ZeroLength / 8;
constexpr int ZeroImageCount = 6;
constexpr int PoufImageCount = 8;

ActionAnim::Images BurstingZero()
{
    return ActionAnim::LoadImages(ZeroImageCount, "Anims/disparitionZERO/zeroDispa");
}

// Takes the list by value, so only this copy is reordered.
ActionAnim::Images Reversed(ActionAnim::Images images)
{
    std::ranges::reverse(images);
    return images;
}

} // namespace

ActionAnim::ActionAnim(Images images, Vector2 position, Vector2 zoom, float howLong, float howLongPerImage, Color tint)
    : m_images(std::move(images)),
      m_position(position),
      m_zoom(zoom),
      m_howLong(howLong),
      m_howLongPerImage(howLongPerImage),
      m_tint(tint)
{}

ActionAnim::Images ActionAnim::LoadImages(int count, std::string_view fileName)
{
    Images images;
    for (int number = 1; number <= count; ++number) {
        const std::string path = fmt::format("{}{:04}", fileName, number);
        images.push_back(Engine::Resources::LoadPicture(path));
        // The null stays in the list, so that the other pictures keep their turn; drawing skips
        // it.
        if (!images.back())
            Engine::Log::Error("couldn't load resource " + path);
    }
    return images;
}

void ActionAnim::StartAction()
{
    m_stopwatch.Start();
    m_currentImage = 0;
}

bool ActionAnim::DoAction()
{
    const float elapsed = m_stopwatch.Elapsed();
    // An empty list has to end here, because size() - 1 below would wrap round to a huge index.
    if (elapsed >= m_howLong || m_images.empty())
        return false;
    // With 0.025 seconds per picture, 0.06 seconds give 2.4 and so index 2. In a list of six, 0.18
    // seconds would give 7, which is capped at 5.
    m_currentImage = std::min(static_cast<std::size_t>(elapsed / m_howLongPerImage), m_images.size() - 1);
    return true;
}

bool ActionAnim::OnGUI()
{
    if (const Picture* image = m_images.empty() ? nullptr : m_images[m_currentImage]) {
        const Engine::Canvas::SavedState saved;
        Engine::Canvas::State().tint = m_tint;
        // Shaped like the card whose place it takes, on a screen of any shape.
        const Rect rect = Rect::At(m_position, m_zoom * image->Size());
        Engine::Canvas::DrawPicture(GUIUtility::AdaptToScreenResolutionBasedOnWidth(rect), image);
    }
    // Composites take false from either pass as the end of an action, so drawing has to report
    // true even when there is no picture.
    return true;
}

ActionAnimKill0::ActionAnimKill0(Vector2 position, Vector2 zoom)
    : ActionAnim(BurstingZero(), position, zoom, ZeroLength, ZeroLengthPerImage)
{}

void ActionAnimKill0::StartAction()
{
    GameServices::Sounds().PlayClip2D("Sons/SndEff_A_Kill0", 1);
    ActionAnim::StartAction();
}

ActionAnimRespawn0::ActionAnimRespawn0(Vector2 position, Vector2 zoom)
    : ActionAnim(Reversed(BurstingZero()), position, zoom, ZeroLength, ZeroLengthPerImage)
{}

void ActionAnimRespawn0::StartAction()
{
    GameServices::Sounds().PlayClip2D("Sons/SndEff_A_Respawn0", 1);
    ActionAnim::StartAction();
}

// Spreads the eight pictures over the whole time: a length of 0.5 gives each 0.0625 seconds.
ActionAnimPouf::ActionAnimPouf(Vector2 position, Vector2 zoom, float howLong, Color tint)
    : ActionAnim(LoadImages(PoufImageCount, "Anims/animm/anim"), position, zoom, howLong, howLong / PoufImageCount,
                 tint)
{}

ActionPtr ActionAnimPouf::Over(const Card& card)
{
    // Position and scale are taken now and the card itself is not kept, so the puff stays put if
    // the card moves or leaves the tree.
    return std::make_shared<ActionAnimPouf>(card.GetGlobalPos(), card.globalScale, UsualLength);
}

} // namespace Glimmerax::Algebra::Core::Rules
