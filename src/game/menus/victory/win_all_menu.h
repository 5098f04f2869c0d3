#pragma once

#include "game/menus/current_islands.h"
#include "game/menus/victory/victory_menu.h"

namespace Glimmerax::Algebra {

/// The end of the game: all creatures swing into a ring, the practice levels open, and the title page follows.
class WinAllMenu : public VictoryMenu {
public:
    static Engine::SceneDefinition Definition();

    explicit WinAllMenu(Engine::Container& services) : VictoryMenu(services, "WinAllMenu") {}

private:
    struct Dancer {
        Engine::Handle<Core::GUITexture> element;
        /// In reference units.
        Engine::Vector2 size;
    };

    void Start() override;
    void Animate(Bounce bounce) override;
    void MoveOn() override { LoadScene(SceneNames::Title); }
    void DrawPraise() const override;
    std::string Prompt() const override { return m_textManager.Get("Win.End"); }

    void UnlockPractice() const;

    std::array<Dancer, CurrentIslands::IslandCount> m_zalmors;
};

} // namespace Glimmerax::Algebra
