/*
 * Declares the display that serves the engine both as the place where frames are drawn and as the
 * loader of screens with controls, owning the one window behind both.
 */
#pragma once

#include "engine/platform.h"
#include "engine/ui/controls.h"

namespace Glimmerax::Platform {

class GameWindow;
class Typesetter;

struct DisplaySettings {
    // The size at which the window opens, and the answer to size queries until it does.
    Engine::Vector2 size{1024, 768};
    /// Taken from the monitor when not given.
    std::optional<float> dpi;
};

class QtDisplay : public Engine::IDisplay, public Engine::IScreenLoader {
public:
    /// A display that nobody watches opens its window only for screens with controls, and paints only to be captured.
    enum class Audience { Player, None };

    QtDisplay(DisplaySettings settings, Audience audience);
    ~QtDisplay() override;

    Engine::Vector2 WindowSize() const override;
    float Dpi() const override;
    Engine::Vector2 MeasureText(std::string_view text, const Engine::TextStyle& style,
                                std::optional<float> wrapWidth) override;
    void Show(const Engine::DrawList& list, Engine::Vector2 screenSize) override;
    bool HoldsBack() override;
    std::string CapturePng() override;
    std::string RawPixels(const Engine::Picture& picture) override;
    void ReleaseUnusedPictures() override;
    std::shared_ptr<Engine::IScreenItem> Load(const std::filesystem::path& file, Engine::IScreenItem* parent) override;
    std::shared_ptr<Engine::IScreenItem> Place() override;
    void Prepare(const std::filesystem::path& file) override;

    void Resize(Engine::Vector2 size);
    // Asks without side effects, whereas calling `Window` would open one.
    bool HasWindow() const { return m_window != nullptr; }
    // Opens the window on the first call; later calls return the same one, which lives as long as
    // the display.
    GameWindow& Window();

private:
    DisplaySettings m_settings;
    Audience m_audience;
    std::unique_ptr<Typesetter> m_typesetter;
    // Declared after the typesetter that it is constructed with, so it is destroyed first.
    std::unique_ptr<GameWindow> m_window;
};

} // namespace Glimmerax::Platform
