#pragma once

#include "equations/cards/card_line.h"
#include "game/tutorials/mth_tuto_base.h"

namespace Glimmerax::Algebra {

/// A tutorial made of handwritten texts, arrows and pictures. A kind fills the lists, shows them, and clears them when
/// the player has made the move. Positions are top left corners on the reference screen.
class MthTutoTextArrow : public MthTutoBase {
public:
    explicit MthTutoTextArrow(ITutorialScene& scene);

    void StartAction() override { Show(); }
    void EndAction() override { Clear(); }

protected:
    /// How long things show when nothing clears them, in seconds.
    static constexpr float Forever = 3000;

    // With a delay, an item shows that long after `Show`, and a short pause more.
    void AddText(std::string key, Engine::Vector2 position, float delay = 0);
    /// `name` is that of a picture in the arrows' folder.
    void AddArrow(const std::string& name, Engine::Vector2 position, float delay = 0);
    /// At the picture's own size. A missing one is left out.
    void AddTexture(const std::string& path, Engine::Vector2 position, float delay = 0);

    /// Starts drawing what the lists hold, in place of what was drawn.
    void Show();
    /// Empties the lists, and the screen with them.
    void Clear();

    const Core::CardLine& Line() const;
    const Core::CardGroupAdd& LeftSide() const { return *Line().m_LeftSide; }
    const Core::CardGroupAdd& RightSide() const { return *Line().m_RightSide; }
    /// The number of cards that show this one's value or its opposite, in any style, inside products too.
    int CountOnLeft(const Core::Card& card) const;
    int CountOnRight(const Core::Card& card) const;

private:
    struct Item {
        std::string resource; ///< A text's key or a picture's path.
        Engine::Vector2 position;
        float delay;
    };

    void Queue(Core::Rules::ActionPtr drawing, float delay);
    void QueuePictures(const std::vector<Item>& pictures);

    std::vector<Item> m_textures;
    std::vector<Item> m_texts;
    std::vector<Item> m_arrows;
};

} // namespace Glimmerax::Algebra
