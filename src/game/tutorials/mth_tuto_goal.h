#pragma once

#include "engine/canvas/draw_list.h"
#include "game/tutorials/mth_tuto_text_arrow.h"
#include "rules/actions/overlay/action_show_texture.h"

namespace Glimmerax::Algebra {

/// The presentation before the very first level. Over a picture of the board whose focus wanders, it shows the two
/// areas, the box, the cards and how to win, and then waits for its play button.
class MthTutoGoal : public MthTutoTextArrow {
public:
    using MthTutoTextArrow::MthTutoTextArrow;

    void StartAction() override;
    /// False once the play button has been pressed.
    bool DoAction() override;
    bool OnGUI() override;

private:
    /// The left area, the right area, the box, the cards, winning.
    enum class State { DeuxZones1, DeuxZones2, Caisse, Cartes, Gagner };

    struct FlyingCard {
        std::shared_ptr<Core::Rules::ActionShowTextureFuzzy> picture;
        Engine::Vector2 place;
    };

    void Enter(State state);
    void PresentLeftArea();
    void PresentRightArea();
    void PresentBox();
    void PresentCards();
    void PresentWinning();

    /// Flies a card in after `delay` seconds, and off the screen `stay` seconds later.
    void AddCard(const std::string& name, Engine::Vector2 place, float delay, float stay);
    void AddSound(std::string path, float delay);
    void Play(Core::Rules::ActionPtr action);
    /// Moves the focus of the background and of the cards.
    void Focus(const Engine::ClearSpot& spot);
    /// Draws a button, and tells whether it is being clicked.
    bool Button(Engine::Vector2 position, const std::string& captionKey);

    State m_state = State::DeuxZones1;
    Core::Rules::Stopwatch m_timeInState;
    Engine::ClearSpot m_clearSpot;
    /// The sounds, the cards and the first text, which outlast the state that started them.
    std::unique_ptr<Core::Rules::ActionParallel> m_stage;
    std::vector<FlyingCard> m_cards;
    bool m_buttonHasBeenClicked = false;
    bool m_playButtonHasBeenClicked = false;
};

} // namespace Glimmerax::Algebra
