/*
 * Plays a timed slide show of five states and then waits for a click. Enter clears the inherited
 * lists, lets one Present method refill them, and shows the result. DoAction moves on by the
 * clock, 3 + 3 + 2 + 4 = 12 seconds up to the last state, and answers false once OnGUI has seen
 * the play button clicked. The lists live for one state, while m_stage carries its sounds and
 * cards over until PresentBox or StartAction replaces it. StartAction has to run before DoAction
 * or OnGUI, since it creates m_stage.
 */
#include "game/tutorials/mth_tuto_goal.h"

#include "engine/canvas/canvas.h"
#include "engine/screen.h"
#include "equations/cards/card_metrics.h"
#include "equations/input/mouse_finger.h"
#include "equations/screen/gui_utility.h"
#include "rules/actions.h"

#include <array>

namespace Glimmerax::Algebra {

using namespace Core;
using namespace Core::Rules;
using namespace Engine;

namespace {

/// How long each state but the last one lasts.
constexpr std::array StateSeconds{3.0f, 3.0f, 2.0f, 4.0f};
constexpr float SecondsBeforeButtons = 4;

// Centres and radii are fractions of the screen with y counted upwards, so a centre at 0.7 lies in
// the upper half.
constexpr ClearSpot LeftArea{{0.3f, 0.7f}, {0.25f, 0.35f}};
constexpr ClearSpot RightArea{{0.7f, 0.7f}, {0.25f, 0.35f}};
constexpr ClearSpot Everything{{0.5f, 0.5f}, {5, 5}};
constexpr ClearSpot Nothing{{-5, -5}, {1, 1}};

constexpr const char* DottedFrame = "Images/fond/CadrePointille";
constexpr const char* KnockSound = "Sons/SndEff_A_ClickBox";

constexpr Vector2 CardOrigin{0, 384};
constexpr float CardSpeed = 1000;
constexpr float CardExitSeconds = 0.5f;
/// A card leaves straight away from the screen's middle, to this many times its distance from it.
constexpr float CardExitReach = 100;

void PlaySound(std::string_view path)
{
    GameServices::Sounds().PlayClip2D(path, 1);
}

} // namespace

void MthTutoGoal::StartAction()
{
    m_buttonHasBeenClicked = false;
    m_playButtonHasBeenClicked = false;
    m_cards.clear();
    // The stage has to exist before Enter, because PresentLeftArea already plays a text and a
    // sound on it.
    m_stage = std::make_unique<ActionParallel>();
    Enter(State::DeuxZones1);
}

void MthTutoGoal::Enter(State state)
{
    m_state = state;
    m_timeInState.Start();
    Clear();
    switch (state) {
    case State::DeuxZones1: PresentLeftArea(); break;
    case State::DeuxZones2: PresentRightArea(); break;
    case State::Caisse: PresentBox(); break;
    case State::Cartes: PresentCards(); break;
    case State::Gagner: PresentWinning(); break;
    }
    Show();
}

void MthTutoGoal::PresentLeftArea()
{
    // Goes on the stage and not in the lists, so the Clear on entering the second state leaves it
    // standing.
    Play(std::make_shared<ActionShowText>(Vector2{100, 110}, FontType::Tutorial, 3, "Goal.TwoAreas", Forever));
    AddSound(KnockSound, 1);
    AddText("Goal.Here", {240, 260}, 0.5f);
    AddTexture(DottedFrame, {50, 25}, 0.5f);
    Focus(LeftArea);
}

void MthTutoGoal::PresentRightArea()
{
    PlaySound(KnockSound);
    AddText("Goal.AndHere", {752, 260});
    AddTexture(DottedFrame, {562, 25});
    Focus(RightArea);
}

void MthTutoGoal::PresentBox()
{
    // A fresh stage removes the first text, which would otherwise stay for Forever. This has to
    // come before AddCard, or the box would be dropped as well.
    m_stage = std::make_unique<ActionParallel>();
    AddText("Goal.ABox", {752, 100});
    AddCard("Clef", {762, 225}, 0, Forever);
    Focus(RightArea);
    PlaySound("Sons/SndEff_A_ZalmorEats");
}

void MthTutoGoal::PresentCards()
{
    constexpr float Briefly = 4;
    constexpr struct {
        const char* name;
        Vector2 place;
        float delay;
        float stay;
    } Cards[] = {
        {"C1", {200, 80}, 0.5f, Forever},  {"C2", {700, 380}, 0.8f, Briefly}, {"C3", {900, 220}, 1.1f, Briefly},
        {"C4", {70, 280}, 1.4f, Forever},  {"C5", {400, 220}, 1.7f, Forever}, {"C1", {600, 180}, 2.0f, Briefly},
        {"C2", {250, 400}, 2.3f, Forever},
    };

    AddText("Goal.SomeCards", {240, 250});
    AddSound("Sons/SndEff_A_Victory", 0);
    // Those on the box's side leave again, which is how a level is won.
    for (const auto& card : Cards) {
        AddCard(card.name, card.place, card.delay, card.stay);
        // Times the sound to the card's departure. With a delay of 0.8 that is 0.8 + 4 = 4.8
        // seconds after this state began, so 0.8 seconds into Gagner. Both survive the change of
        // state because they are on the stage.
        if (card.stay == Briefly)
            AddSound("Sons/SndEff_A_XmXTo0", card.delay + card.stay);
    }
    // Comes after the cards are added, since Focus only reaches those already in m_cards.
    Focus(Everything);
}

void MthTutoGoal::PresentWinning()
{
    AddText("Goal.ToWin", {562, 100});
    AddText("Goal.YouMust", {582, 410}, 1.5f);
    Focus(RightArea);
}

void MthTutoGoal::AddCard(const std::string& name, Vector2 place, float delay, float stay)
{
    const Picture* picture = Resources::LoadPicture("Images/Cartes/" + name);
    Vector2 size = (picture ? picture->Size() : Vector2{}) * CardMetrics::Current().cardZoomFactor;
    size.y /= GUIUtility::GetScreenRefRatio();
    const auto card = std::make_shared<ActionShowTextureFuzzy>(
        Rect::At(CardOrigin, size), picture, Resources::LoadPicture("Anims/TutoGoal/" + name), stay + CardExitSeconds);

    const Vector2 middle = GUIUtility::RefScreen / 2;
    // Each entry gives a place and a time in seconds from the card's own start. The card "Clef"
    // flies from (0, 384) to (762, 225), about 778 units, and so arrives after 0.78 seconds. The
    // stay has to be longer than the flight, or the times would no longer ascend.
    card->m_LPosTarget = {{CardOrigin, 0, 0},
                          {place, Distance(CardOrigin, place) / CardSpeed, 1},
                          {place, stay, 1},
                          {middle + (place - middle) * CardExitReach, stay + CardExitSeconds, 0}};
    m_cards.push_back({card, place});

    const auto flight = std::make_shared<ActionSerie>();
    if (delay > 0)
        flight->Add<ActionWait>(delay);
    flight->AddAction(card);
    Play(flight);
}

void MthTutoGoal::AddSound(std::string path, float delay)
{
    Play(std::make_shared<ActionPlaySound>(std::move(path), 1, delay));
}

void MthTutoGoal::Play(ActionPtr action)
{
    // Started one by one, because actions join at different moments and m_stage itself is never
    // started.
    action->StartAction();
    m_stage->AddAction(std::move(action));
}

void MthTutoGoal::Focus(const ClearSpot& spot)
{
    m_clearSpot = spot;
    // A card is in focus as a whole, or not at all.
    for (const auto& [card, place] : m_cards) {
        // Card places count y downwards and spots count it upwards, hence the 1 minus. The card's
        // resting place is used, so a card still in flight is already judged by where it will
        // land.
        const Vector2 offset =
            Vector2{place.x / GUIUtility::RefScreen.x, 1 - place.y / GUIUtility::RefScreen.y} - spot.center;
        // Tests against an ellipse. For radii of 0.25 and 0.35, an offset of (0.1, 0.21) becomes
        // (0.4, 0.6), whose length of 0.72 is in focus.
        const bool isInFocus = std::hypot(offset.x / spot.radius.x, offset.y / spot.radius.y) <= 1;
        const ClearSpot& own = isInFocus ? Everything : Nothing;
        card->SetClearSpot(own.center.x, own.center.y, own.radius.x, own.radius.y);
    }
}

bool MthTutoGoal::DoAction()
{
    const auto index = static_cast<std::size_t>(m_state);
    // Gagner has index 4 and no duration, so the bounds check both protects the array and keeps
    // the last state from ending by itself.
    if (index < StateSeconds.size() && m_timeInState.Elapsed() > StateSeconds[index])
        Enter(static_cast<State>(index + 1));
    m_stage->DoAction();
    MthTutoTextArrow::DoAction();
    return !m_playButtonHasBeenClicked;
}

bool MthTutoGoal::OnGUI()
{
    Canvas::DrawFocusedPicture(Screen::Bounds(), Resources::LoadPicture("Images/fond/Fond1"),
                               Resources::LoadPicture("Anims/TutoGoal/Fond1Fuzzy20"), m_clearSpot);
    m_stage->OnGUI();
    MthTutoTextArrow::OnGUI();

    if (m_state == State::Gagner && m_timeInState.Elapsed() >= SecondsBeforeButtons) {
        if (Button({562, 600}, "Win.PlayNext"))
            m_playButtonHasBeenClicked = true;
        if (Button({362, 600}, "Replay"))
            m_scene.RestartLevel();
    }
    return true;
}

bool MthTutoGoal::Button(Vector2 position, const std::string& captionKey)
{
    constexpr Vector2 UsualSize{190, 80};
    constexpr Vector2 CaptionShare{0.6f, 0.8f};
    const Picture* plaque = Resources::LoadPicture("Images/Fx/ButOptionGEN");
    // Without a picture the usual size still gives the button an area to click.
    const Rect rect = GUIUtility::AdaptToScreenR(Rect::At(position, plaque ? plaque->Size() : UsualSize));
    Canvas::DrawPicture(rect, plaque);
    m_scene.DrawCaption(Rect::Around(rect.Center(), rect.Size() * CaptionShare), captionKey);

    // The flag is shared by both buttons and only StartAction resets it, so one click counts per
    // run. It is set only when the press ends on this button, because the left operand is tested
    // first.
    if (!MouseFinger::TestButtonUp(rect) || std::exchange(m_buttonHasBeenClicked, true))
        return false;
    PlaySound("Sons/click_sound");
    return true;
}

} // namespace Glimmerax::Algebra
