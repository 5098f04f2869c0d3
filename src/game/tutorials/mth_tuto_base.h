#pragma once

#include "engine/geometry.h"
#include "rules/actions/composite_actions.h"

#include <string>

namespace Glimmerax::Algebra {

class LevelController;

/// The play scene, as a tutorial sees it.
class ITutorialScene {
public:
    virtual ~ITutorialScene() = default;

    virtual LevelController& Level() = 0;
    virtual void RestartLevel() = 0;
    /// Writes the text of that key as large as fits a rectangle of the device screen.
    virtual void DrawCaption(const Engine::Rect& rect, const std::string& key) = 0;
};

/// Something drawn over a level to teach the player a move. `StartAction` begins it again from its first step.
class MthTutoBase : public Core::Rules::ActionBase {
public:
    /// The level stands still under any tutorial but an `InGameInfo`.
    enum class Type { GameRule, Movement, InGameInfo };

    explicit MthTutoBase(ITutorialScene& scene) : m_scene(scene) {}

    bool DoAction() override;
    bool OnGUI() override;
    void EndAction() override { m_actionParallel = nullptr; }

    /// The player took a move back, but not the first one.
    virtual void DoUndo() { EndAction(); }
    /// Whether the play scene shows its hint button.
    virtual bool HasHint() const { return false; }
    virtual void DoHint() {}

    Type GetType() const { return m_type; }

protected:
    ITutorialScene& m_scene;
    Type m_type = Type::Movement;
    /// Draws whatever the tutorial shows at present.
    std::unique_ptr<Core::Rules::ActionParallel> m_actionParallel;
};

} // namespace Glimmerax::Algebra
