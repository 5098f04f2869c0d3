#pragma once

#include "game/menus/age_gate.h"
#include "game/menus/menu.h"

namespace Glimmerax::Algebra {

/// What the victories of a chapter and of the game share: grown creatures that bounce in, and a press that moves on.
class VictoryMenu : public Menu {
protected:
    /// A grown creature's picture, and its full size in reference units.
    struct Creature {
        const Engine::Picture* picture = nullptr;
        Engine::Vector2 size;
    };

    /// An oscillation that dies away.
    struct Bounce {
        /// Falls from 1 towards 0.
        float liveliness;
        /// Swings around 1.
        float scale;
    };

    using Menu::Menu;

    /// Gives the scene, which holds this menu already, its background and its age gate. Chapters count from 1.
    void Furnish(Engine::Scene& scene, int numChapter);
    Creature LoadCreature(int numChapter) const;
    /// Starts the clock and the fanfare.
    void Begin(std::string_view sound);

    virtual void Animate(Bounce bounce) = 0;
    virtual void MoveOn() = 0;
    /// In the victory's font and colour.
    virtual void DrawPraise() const = 0;
    virtual std::string Prompt() const = 0;

private:
    void Update() final;
    void OnGUI() final;

    Engine::Handle<AgeGatePopUp> m_ageGate;
    double m_startTime = 0;
    /// The screen is left once, however long its way out takes, such as a rating that the host asks for.
    bool m_movingOn = false;
};

} // namespace Glimmerax::Algebra
