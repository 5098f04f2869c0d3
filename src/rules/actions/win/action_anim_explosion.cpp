/*
 * Plays a creature's change from one stage to the next as a fixed series of images, or shows one
 * stage unchanged. StartAction loads the current and the next picture, and each OnGUI picks the
 * image from the elapsed time alone, so slow frames skip images and do not lengthen the animation.
 * OnGUI answers false after the last image but still draws, until EndAction drops the pictures.
 */
#include "rules/actions/win/action_anim_explosion.h"

#include "engine/canvas/canvas.h"
#include "engine/log.h"
#include "equations/cards/card_metrics.h"
#include "equations/screen/gui_utility.h"
#include "rules/actions/win/zalmor_texture_utility.h"

#include <fmt/format.h>

#include <algorithm>

namespace Glimmerax::Algebra::Core::Rules {

namespace {

// The stage after the starting one is loaded as well, so the list of names must hold one more than
// this.
constexpr int LastStartingStage = 7;
constexpr float ImageLength = 0.085F;
constexpr Vector2 Middle = GUIUtility::RefScreen * Vector2{0.75F, 0.35F};

struct Image {
    float scale;
    float alpha = 1;
};

/// The creature fades in, throbs once and blows up; in a flash its next stage takes over and settles.
constexpr Image Growth[] = {{0, 0},  {0, 0}, {0, 0}, {1, 0.35F}, {1},    {1.1F}, {1.21F}, {1.32F},
                            {1.21F}, {1.1F}, {1},    {2.67F},    {1.6F}, {2.5F}, {1}};
// The 15 images of 0.085 seconds last 1.275 seconds in all. That time also decides when the action
// is finished if nothing is transformed.
constexpr int ImageCount = std::size(Growth);
constexpr int FlashImage = 12;

void DrawCentered(const Picture* picture, float scale, float alpha = 1)
{
    if (!picture || alpha == 0)
        return;
    const Engine::Canvas::SavedState saved;
    Engine::Canvas::State().tint.a = alpha;
    const Rect rect = Rect::Around(Middle, picture->Size() * scale);
    Engine::Canvas::DrawPicture(GUIUtility::AdaptToScreenResolutionBasedOnHeight(rect), picture);
}

} // namespace

void ActionAnimExplosion::StartAction()
{
    m_stopwatch.Start();
    // Clamping comes before loading, because the step indexes the list of names: step 7 reads
    // entries 6 and 7, and step 0 would read before the first.
    m_KneuStep = std::clamp(m_KneuStep, 1, LastStartingStage);
    LoadStages(CardMetrics::Current().screen == ScreenKind::Small);
    // The half-size pictures also stand in when the full-size one is not found.
    if (!m_stage)
        LoadStages(true);
    if (!m_stage || (m_DoTransform && !m_nextStage))
        Engine::Log::Error(fmt::format("A picture of the Zalmor is missing at stage {}", m_KneuStep));
}

bool ActionAnimExplosion::OnGUI()
{
    if (m_DoTransform) {
        // Past the end the index stays on the last image, which keeps the new stage on view at its
        // normal size.
        const int index = std::min(CurrentImage(), ImageCount - 1);
        if (index == FlashImage)
            DrawCentered(Engine::Resources::LoadPicture("Anims/Explosion/eclair"), 1);
        const Image& image = Growth[index];
        // The picture changes at the flash itself, so the new stage is drawn over the flash.
        DrawCentered(index < FlashImage ? m_stage : m_nextStage, image.scale * m_zalmorZoom, image.alpha);
    } else {
        DrawCentered(m_stage, m_zalmorZoom);
    }
    return !IsFinished();
}

void ActionAnimExplosion::EndAction()
{
    m_stage = m_nextStage = nullptr;
}

bool ActionAnimExplosion::IsFinished() const
{
    return CurrentImage() >= ImageCount;
}

int ActionAnimExplosion::CurrentImage() const
{
    // The cast rounds down: 0.5 seconds divided by 0.085 is 5.88, which gives image 5.
    return static_cast<int>(m_stopwatch.Elapsed() / ImageLength);
}

void ActionAnimExplosion::LoadStages(bool halfSize)
{
    const std::string folder = halfSize ? "ZalmorsDemi/" : "Zalmors/";
    const auto& names = ZalmorTextureUtility::zalmorTextureNames;
    m_stage = Engine::Resources::LoadPicture(folder + names.at(m_KneuStep - 1));
    m_nextStage = Engine::Resources::LoadPicture(folder + names.at(m_KneuStep));
    // Doubling the half-size pictures gives both sets the same size on screen.
    m_zalmorZoom = halfSize ? 2 : 1;
}

} // namespace Glimmerax::Algebra::Core::Rules
