#pragma once

#include "rules/game_services.h"

namespace Glimmerax::Algebra {

class TextManager;

/// Hands out the game's two faces in five size steps, 0 being the smallest. Letters are white with a dark rim, and
/// grow with the screen. Languages that need more than the Western letters have one face for everything.
class FontManager : public Core::Rules::IGameTexts {
public:
    using Type = Core::Rules::FontType;

    explicit FontManager(const TextManager& textManager) : m_textManager(textManager) {}

    std::string Get(std::string_view key) const override;
    Engine::TextStyle GetFont(Type type, int size) const override;
    /// On paper it is ink.
    Engine::TextStyle GetBoardFont(Type type, int size) const override;
    Engine::TextStyle GetFontTuto(int size) const { return GetFont(Type::Tutorial, size); }
    Engine::TextStyle GetFontTitle(int size) const { return GetFont(Type::Title, size); }

    /// The largest step, from `size` down, at which the text is smaller than the room; else the smallest.
    Engine::TextStyle GetFontToFit(Type type, int size, std::string_view text, Engine::Vector2 room) const;
    /// Draws the text in the middle of a rectangle of the screen, as large as fits. That font stays set.
    void GUILabelCenteredInRect(const Engine::Rect& rect, std::string_view text, Type type, int size) const;

    /// Kept up to date by the play scene.
    bool boardIsPaper = false;

private:
    const TextManager& m_textManager;
};

} // namespace Glimmerax::Algebra
