/*
 * Steps and draws whatever action a tutorial currently holds, and drops it once a step reports
 * that it has finished.
 */
#include "game/tutorials/mth_tuto_base.h"

namespace Glimmerax::Algebra {

bool MthTutoBase::DoAction()
{
    if (m_actionParallel && !m_actionParallel->DoAction())
        m_actionParallel = nullptr;
    return m_actionParallel != nullptr;
}

bool MthTutoBase::OnGUI()
{
    return m_actionParallel && m_actionParallel->OnGUI();
}

} // namespace Glimmerax::Algebra
