#pragma once

#include "equations/cards/card.h"
#include "rules/actions/action_base.h"
#include "rules/actions/stopwatch.h"

namespace Glimmerax::Algebra::Core::Rules {

/// The chapter's creature beside the win menu: as it is, or throbbing and bursting into its next stage.
class ActionAnimExplosion : public ActionBase {
public:
    /// Loads the pictures.
    void StartAction() override;
    /// Goes on drawing the creature after it has finished.
    bool OnGUI() override;
    void EndAction() override;
    bool IsFinished() const;

    int m_KneuStep = 1;         ///< The stage to show, from 1 to 7.
    bool m_DoTransform = false; ///< The creature grows into the stage after it.

private:
    int CurrentImage() const;
    void LoadStages(bool halfSize);

    Stopwatch m_stopwatch;
    const Picture* m_stage = nullptr;
    const Picture* m_nextStage = nullptr;
    float m_zalmorZoom = 1;
};

} // namespace Glimmerax::Algebra::Core::Rules
