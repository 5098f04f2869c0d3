/*
 * Owns the current tutorial and forwards calls to it, doing nothing when there is none. Being
 * closed is separate from being ended: a closed tutorial is neither drawn nor blocking, yet it
 * stays in m_currentTuto and still receives FixedUpdate.
 */
#include "game/tutorials/mth_tuto_mgr.h"

#include "equations/input/mouse_finger.h"
#include "game/tutorials/mth_tuto_bk.h"

#include <utility>

namespace Glimmerax::Algebra {

void MthTutoMgr::StartTuto(const std::string& name)
{
    m_currentTuto = MthTutoBk::GetTuto(name, m_scene);
    if (!m_currentTuto)
        return;
    m_tutoIsOpened = true;
    m_currentTuto->StartAction();
}

void MthTutoMgr::EndTuto()
{
    // The member is emptied before EndAction runs, so any call back into the manager finds no
    // tutorial, while the local pointer keeps the object alive until it has finished.
    if (const auto ended = std::exchange(m_currentTuto, nullptr))
        ended->EndAction();
}

void MthTutoMgr::RestartTuto()
{
    if (m_currentTuto)
        m_currentTuto->StartAction();
}

void MthTutoMgr::DoUndoTuto()
{
    if (m_currentTuto)
        m_currentTuto->DoUndo();
}

void MthTutoMgr::DoHintTuto()
{
    if (m_currentTuto)
        m_currentTuto->DoHint();
}

bool MthTutoMgr::IsBlocking() const
{
    return m_currentTuto && m_tutoIsOpened && m_currentTuto->GetType() != MthTutoBase::Type::InGameInfo;
}

void MthTutoMgr::Update(const Engine::Rect& backButton)
{
    if (m_currentTuto && Core::MouseFinger::TestButtonUp(backButton))
        CloseTutoChoice();
}

void MthTutoMgr::FixedUpdate()
{
    if (m_currentTuto)
        m_currentTuto->DoAction();
}

void MthTutoMgr::OnGUI()
{
    // A tutorial's own button may end it while it draws.
    if (const auto tutorial = m_currentTuto; tutorial && m_tutoIsOpened)
        tutorial->OnGUI();
}

} // namespace Glimmerax::Algebra
