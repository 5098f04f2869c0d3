#pragma once

#include "engine/scenes/scene_object.h"
#include "game/play/level_controller.h"

namespace Glimmerax::Autoplay {

/// A scene component that runs levels with nothing around them: no buttons, tutorials or win sequence.
class BareLevel : public Engine::Component {
public:
    /// Starts a level from the "config" object of a chapter file.
    void Load(const Engine::Json& config);

    Algebra::LevelController& Level() { return m_level; }

private:
    void FixedUpdate() override;
    void Update() override;
    void OnGUI() override;

    Algebra::Core::EquationCardBank m_cardBank;
    Algebra::Core::MouseController m_mouseController;
    Algebra::Core::Rules::ActionManager m_actionManager;
    Algebra::LevelController m_level{m_cardBank, m_mouseController, m_actionManager};
};

} // namespace Glimmerax::Autoplay
