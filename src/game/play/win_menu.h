#pragma once

#include "equations/screen/gui_element.h"
#include "rules/actions/stopwatch.h"

#include <array>

namespace Glimmerax::Algebra {

class FontManager;
class LevelResult;

/// The score panel of a won level: three lines, each with a tick or a cross, the stars flying in, and a play button.
/// It only shows; what a tap on it does is up to the play controller.
class WinMenu {
public:
    /// Adds the stars and the button to the scene, hidden.
    WinMenu(Engine::Scene& scene, const FontManager& fontManager, const LevelResult& levelResult);

    void Open();
    void Close();
    /// Whether it has been open long enough to be seen, and so to be tapped.
    bool HasFinished() const;
    void OnGUI();

private:
    struct Star {
        Engine::Handle<Core::GUITexture> picture;
        Engine::Rect place;
    };

    void DrawLines();
    void FlyInStars();

    const FontManager& m_fontManager;
    const LevelResult& m_levelResult;
    std::array<Star, 3> m_stars;
    Engine::Handle<Core::GUITexture> m_playButton;
    Core::Rules::Stopwatch m_timeOpen;
};

} // namespace Glimmerax::Algebra
