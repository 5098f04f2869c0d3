#pragma once

#include "rules/actions/action_particle.h"
#include "rules/actions/card/action_card_base.h"
#include "rules/actions/win/action_radar.h"

#include <optional>

namespace Glimmerax::Algebra::Core::Rules {

/// The box celebrates being alone: sparks and a radar beam circle it, then it hops every two seconds until it is ended.
/// It uses the scene's objects "ParticleCaisse" and "Fond", and does without either if it is not there.
class ActionAnimX : public ActionCardBase {
public:
    explicit ActionAnimX(const Board& board) : m_board(board) {}

    void StartAction() override;
    bool DoAction() override;
    bool OnGUI() override;
    void EndAction() override;

private:
    enum class Step { Rest, Crouch, Rise, RiseHigher, Fall, Knock, Recover, Count };

    ActionPtr Begin(Step step);
    /// Jolts the background by that many pixels from its resting place.
    void JoltBackground(float offset);

    const Board& m_board;
    bool m_isRunning = false;
    Vector2 m_startPosition;
    Step m_nextStep = Step::Rest;
    ActionPtr m_currentStep;
    std::optional<ActionParticleWizz> m_wizz;
    ActionRadar m_radar;
    float m_backgroundOffset = 0;
};

} // namespace Glimmerax::Algebra::Core::Rules
