/*
 * Runs the course of a victory screen and leaves its picture and words to the derived menus.
 * Furnish is called while the scene is built, Begin when the menu starts, since it looks up the
 * background and sets the clock. Update then feeds Animate from that clock and calls MoveOn at the
 * first press that counts.
 */
#include "game/menus/victory/victory_menu.h"

#include "engine/canvas/canvas.h"
#include "engine/input.h"
#include "engine/time.h"
#include "equations/screen/gui_utility.h"
#include "game/menus/scene_layout.h"
#include "game/menus/zalmor_pictures.h"

namespace Glimmerax::Algebra {

using namespace Engine;
using namespace Core;

namespace {

constexpr Color Gold{1, 0.75f, 0, 1};
/// The corner that the creatures leave free.
constexpr Vector2 PromptRoom{310, 100};
constexpr float DecaySeconds = 0.6f;
constexpr float RadiansPerSecond = -6;
/// The press that led here must not lead on.
constexpr float DeafSeconds = 0.1f;

} // namespace

void VictoryMenu::Furnish(Scene& scene, int numChapter)
{
    SceneLayout::AddBackdrop(scene, "Background", "Images/Victory/Background" + std::to_string(numChapter));
    m_ageGate = AgeGatePopUp::Create(scene);
}

VictoryMenu::Creature VictoryMenu::LoadCreature(int numChapter) const
{
    using namespace ZalmorPictures;
    // Chapters count from 1 but pictures from 0. A missing full picture falls through to the half
    // one, whose size is doubled so that both report the same units: 200 wide counts as 400.
    if (m_appStatusManager.GetScreen() == ScreenKind::Large) {
        if (const Picture* full = Resources::LoadPicture(PathOf(Size::Full, numChapter - 1, GrownStage)))
            return {full, full->Size()};
    }
    const Picture* half = Load(Size::Half, numChapter - 1, GrownStage);
    return {half, half ? half->Size() * 2 : Vector2{}};
}

void VictoryMenu::Begin(std::string_view sound)
{
    FindAndAdaptToScreenRect("Background");
    m_startTime = Time::Now();
    m_audioManager.PlayClip2D(sound, 1);
}

void VictoryMenu::Update()
{
    if (IsUnloading())
        return;
    // An open age gate holds back animation and presses, but the clock runs on, so the bounce
    // resumes further along.
    if (m_ageGate->IsOpened()) {
        if (HasUserTriggeredBackButton())
            m_ageGate->Reset();
        return;
    }
    const auto elapsed = static_cast<float>(Time::Now() - m_startTime);
    const float liveliness = std::exp(-elapsed / DecaySeconds);
    // The scale starts at 1 and dips first, as the speed is negative: about 0.52 after 0.1 s,
    // about 1.16 after 0.6 s.
    Animate({liveliness, 1 + liveliness * std::sin(RadiansPerSecond * elapsed)});
    // The exchange stands last, so an early press does not use up the only way out.
    if (elapsed > DeafSeconds && Input::PointerPressed() && !std::exchange(m_movingOn, true))
        MoveOn();
}

void VictoryMenu::OnGUI()
{
    TextStyle& style = Canvas::State().textStyle;
    const std::string prompt = Prompt();
    style = m_fontManager.GetFontToFit(FontManager::Type::Title, 3, prompt, GUIUtility::AdaptToScreen(PromptRoom));
    GUIUtility::DrawTextBottomRight(prompt);

    // The style is the canvas's own, so it is replaced only after the prompt is drawn, and
    // DrawPraise inherits it.
    style = m_fontManager.GetFontTitle(3);
    style.color = Gold;
    DrawPraise();
}

} // namespace Glimmerax::Algebra
