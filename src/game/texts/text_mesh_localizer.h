#pragma once

#include "engine/scenes/scene_object.h"
#include "game/texts/language.h"

namespace Glimmerax::Algebra {

class TextManager;

/// Keeps the `GUIText` of its object showing one game text in the current language, broken into short lines.
class TextMeshLocalizer : public Engine::Component {
public:
    TextMeshLocalizer(const TextManager& textManager, std::string key, std::size_t maxCharsPerLine)
        : m_textManager(textManager), m_key(std::move(key)), m_maxCharsPerLine(maxCharsPerLine)
    {}

    void SetText(std::string_view text) const;
    /// Breaks at the space before each word that would fill its line.
    static std::string BreakLine(std::string_view text, std::size_t maxCharsInLine);

    /// Off while the owner sets the text itself.
    bool useTextManager = true;

private:
    void Start() override { Update(); }
    void Update() override;

    const TextManager& m_textManager;
    std::string m_key;
    std::size_t m_maxCharsPerLine;
    std::optional<Language> m_shownLanguage;
};

} // namespace Glimmerax::Algebra
