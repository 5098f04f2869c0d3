/*
 * Makes the box hop in an endless cycle of steps, beside a single burst of sparks and one sweep of
 * the radar. DoAction advances the sparks, the beam and the current step, and begins the next step
 * as soon as one is over. Every hop is placed relative to the position stored at the start, so
 * errors do not add up. EndAction stops it all and puts the background back.
 */
#include "rules/actions/win/action_anim_x.h"

#include "engine/scenes/scene_manager.h"
#include "equations/screen/gui_element.h"
#include "rules/actions.h"
#include "rules/game_services.h"

namespace Glimmerax::Algebra::Core::Rules {

namespace {

constexpr float WizzLength = 1.5F;
constexpr float RestLength = 2;
constexpr float RiseLength = 0.16F;
constexpr float SnapLength = 0.08F;
constexpr Vector2 SquashScale{1.2F, 0.75F};
constexpr float Jolt = -2;

template <typename T>
T* FindInScene(std::string_view objectName)
{
    const auto object = Engine::Scenes().FindObject(objectName);
    return object ? object->GetComponent<T>() : nullptr;
}

} // namespace

void ActionAnimX::StartAction()
{
    m_isRunning = m_Card != nullptr;
    if (!m_isRunning)
        return;
    m_startPosition = m_Card->GetLocalPos();
    m_currentStep = nullptr;
    m_nextStep = Step::Rest;

    // The radar depends on the emitter too: without it neither effect starts, and the box only
    // hops.
    if (auto* emitter = FindInScene<Engine::ParticleEmitter>("ParticleCaisse")) {
        const Vector2 middle = m_Card->GetVisibleCardRect().Center();
        m_wizz.emplace(emitter, WizzLength, middle);
        m_wizz->StartAction();
        // The centre has to be set before the beam starts to turn around it.
        m_radar.SetCenter(middle, m_board);
        m_radar.StartAction();
    }
}

bool ActionAnimX::DoAction()
{
    if (!m_isRunning || !m_Card)
        return false;
    if (m_wizz && !m_wizz->DoAction())
        m_wizz.reset();
    m_radar.DoAction();

    // This holds on the first call as well, when there is no step yet, so the cycle opens with the
    // rest.
    if (!m_currentStep || !m_currentStep->DoAction()) {
        m_currentStep = Begin(m_nextStep);
        m_currentStep->StartAction();
        // The remainder closes the cycle: Recover is 6, and 7 % 7 is 0, which is Rest. Count must
        // therefore stay last in the enumeration.
        m_nextStep = static_cast<Step>((static_cast<int>(m_nextStep) + 1) % static_cast<int>(Step::Count));
    }
    return true;
}

bool ActionAnimX::OnGUI()
{
    // The radar's answer is ignored, since the hopping goes on after the beam has gone.
    m_radar.OnGUI();
    return true;
}

void ActionAnimX::EndAction()
{
    if (m_wizz)
        m_wizz->EndAction();
    m_wizz.reset();
    m_radar.EndAction();
    // The action may be ended between Knock and Recover, with the background still displaced.
    JoltBackground(0);
    m_currentStep = nullptr;
    m_Card = nullptr;
    m_isRunning = false;
}

ActionPtr ActionAnimX::Begin(Step step)
{
    const Vector2 zoom = CardMetrics::Current().GetCardZoomVector();
    const auto hover = [&](float height, float howLong) {
        return std::make_shared<ActionCardZoom>(m_Card, m_startPosition - Vector2{0, height}, zoom, howLong);
    };
    // The box spreads to both sides, and its foot stays on the ground.
    const auto squash = [&] {
        // Zooming keeps the top left corner in place, so the corner is moved to make up for it.
        // For a size of 100 by 100 the shift is 10 to the left and 25 down.
        const Vector2 shift = m_Card->localRect.Size() * Vector2{(1 - SquashScale.x) / 2, 1 - SquashScale.y};
        return std::make_shared<ActionCardZoom>(m_Card, m_startPosition + shift, SquashScale * zoom, SnapLength);
    };

    switch (step) {
    case Step::Crouch: return squash();
    case Step::Rise: return hover(20, RiseLength);
    case Step::RiseHigher: return hover(30, RiseLength);
    case Step::Fall: return hover(0, SnapLength);
    case Step::Knock:
        GameServices::Sounds().PlayClip2D("Sons/SndEff_A_ClickBox", 1);
        JoltBackground(Jolt);
        return squash();
    case Step::Recover: JoltBackground(0); return hover(0, SnapLength);
    // Rest comes here. With its 2 seconds and the six short steps, a whole cycle lasts about 2.64
    // seconds.
    default: return std::make_shared<ActionWait>(RestLength);
    }
}

void ActionAnimX::JoltBackground(float offset)
{
    // Only the difference from the last offset is applied, so the background's own position need
    // not be known. From 0 to -2 the change is -2, a second call with -2 changes nothing, and a
    // return to 0 adds 2.
    const float change = offset - std::exchange(m_backgroundOffset, offset);
    if (auto* background = change != 0 ? FindInScene<GUITexture>("Fond") : nullptr)
        background->pixelInset.y += change;
}

} // namespace Glimmerax::Algebra::Core::Rules
