/*
 * Draws the pictures, tints, turns, mask and labels of one scene at fixed places, so that window
 * tests can check single pixels against them, and ties a button of its control screen to a counter
 * and a sound. The constructor takes handles from the screen, OnGUI draws through the canvas
 * state, and Update records canvas presses.
 */
#pragma once

#include "engine/audio.h"
#include "engine/canvas/canvas.h"
#include "engine/input.h"
#include "engine/scenes/scene_manager.h"
#include "engine/screen.h"
#include "engine/ui/controls.h"

namespace Glimmerax::Engine {

/// Shows a little of everything that the platform can draw, and counts the presses that reach it.
class TrialScene : public Component {
public:
    static constexpr Rect Plain{40, 40, 128, 128};
    static constexpr Rect Red{200, 40, 128, 128};
    static constexpr Rect Turned{360, 40, 256, 32};
    static constexpr Rect Greeting{40, 240, 330, 100};
    static constexpr Rect Focused{680, 40, 300, 300};

    /// Needs the files of the fixtures folder among the assets.
    static SceneDefinition Definition()
    {
        return {.name = "Trial", .build = [](Scene& scene) {
                    // The inner AddComponent runs first, so the ControlScreen exists on the object
                    // before the TrialScene constructor looks up its controls.
                    auto& object = scene.CreateObject("Trial");
                    object.AddComponent<TrialScene>(object.AddComponent<ControlScreen>("Trial"));
                }};
    }

    explicit TrialScene(const ControlScreen& screen)
        : button(screen.Find<Button>("button")), count(screen.Find<Text>("count"))
    {
        m_click = button.OnClick([this] {
            count.SetValue(std::to_string(++clicks));
            Audio().PlayEffect(*Resources::LoadSound("Sons/click_sound"), 1);
        });
    }

    Button button;
    Text count;
    int clicks = 0;
    std::vector<Vector2> presses;
    /// Moves the plain square.
    Vector2 drift;

private:
    void Update() override
    {
        if (Input::PointerPressed())
            presses.push_back(Input::PointerPosition());
    }

    void OnGUI() override
    {
        const Picture* white = Resources::LoadPicture("White");
        const Picture* icon = Resources::LoadPicture("Images/Icon");
        const Picture* ground = Resources::LoadPicture("Images/fond/Fond1");
        auto& state = Canvas::State();

        Canvas::DrawPicture(Screen::Bounds(), ground);
        Canvas::DrawPicture(Rect::At(Plain.Position() + drift, Plain.Size()), white);
        Canvas::DrawFocusedPicture(Focused, icon, icon, {{0.3f, 0.7f}, {0.25f, 0.25f}});
        Canvas::DrawLabel(Greeting, "Hello, little solver! こんにちは Γειά σου", {.size = 32, .outline = Black});
        state.tint = {1, 0, 0, 1};
        Canvas::DrawPicture(Red, white);

        state.tint = {0, 0, 1, 1};
        // Turning 90 degrees clockwise about (392, 72) moves the area x 360 to 616, y 40 to 72 to
        // x 392 to 424, y 40 to 296.
        Canvas::RotateAround(90, Turned.Position() + Vector2{32, 32});
        Canvas::DrawPicture(Turned, white);

        // Assigning a whole state also drops the turn above, which would otherwise still apply to
        // what follows.
        state = {.tint = {0, 1, 0, 1}};
        Canvas::RotateAround(20, {300, 420});
        Canvas::DrawLabel({300, 420, 300, 50}, "Turned words", {.font = Font::Title, .size = 40});
        Canvas::DrawMaskedPicture({200, 500, 500, 60}, white, Resources::LoadPicture("Images/fond/guideL4"));
    }

    // Declared last, so it is destroyed before the members that its handler uses.
    Subscription m_click;
};

} // namespace Glimmerax::Engine
