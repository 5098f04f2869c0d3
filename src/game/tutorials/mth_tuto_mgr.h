#pragma once

#include "game/tutorials/mth_tuto_base.h"

namespace Glimmerax::Algebra {

/// Holds the play scene's tutorial, if there is one, and passes the scene's steps and buttons on to it.
class MthTutoMgr {
public:
    explicit MthTutoMgr(ITutorialScene& scene) : m_scene(scene) {}

    void StartTuto(const std::string& name);
    void EndTuto();
    void RestartTuto();
    void DoUndoTuto();
    bool HasHintTuto() const { return m_currentTuto && m_currentTuto->HasHint(); }
    void DoHintTuto();
    /// Hides the tutorial and lets the level run, until the next tutorial starts.
    void CloseTutoChoice() { m_tutoIsOpened = false; }

    /// Whether the level must stand still.
    bool IsBlocking() const;

    /// A press that ends on the back button closes the tutorial.
    void Update(const Engine::Rect& backButton);
    void FixedUpdate();
    void OnGUI();

private:
    ITutorialScene& m_scene;
    std::shared_ptr<MthTutoBase> m_currentTuto;
    bool m_tutoIsOpened = false;
};

} // namespace Glimmerax::Algebra
