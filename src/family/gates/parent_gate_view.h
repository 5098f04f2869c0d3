#pragma once

#include "engine/event.h"
#include "engine/geometry.h"
#include "engine/ui/controls.h"
#include "family/screens/screen_controller.h"

namespace Family {

/// One button of the colour-and-shape gate: a coloured tile with a white shape on it.
class ParentGateButton {
public:
    explicit ParentGateButton(Engine::Button button) : m_button(std::move(button)) {}

    Engine::Color Color() const { return m_color; }
    /// The tile, its highlight and its shade all take the colour.
    void SetColor(Engine::Color color);
    const std::string& Shape() const { return m_shape; }
    void SetShape(std::string picture);
    Engine::Subscription OnClick(std::function<void()> handler) const { return m_button.OnClick(std::move(handler)); }
    const Engine::Button& Control() const { return m_button; }

private:
    Engine::Button m_button;
    Engine::Color m_color;
    std::string m_shape;
};

/// A colour that the gate can ask for, and the family text that names it.
struct ColorChoice {
    Engine::Color color;
    std::string label;
};

/// A shape that the gate can ask for: its picture, and the family text that names it.
struct ShapeChoice {
    std::string shape;
    std::string label;
};

/// The colour-and-shape gate before a parents' area: it names a colour and a shape, and only the button that has
/// both lets the grown-up through. A wrong tap makes a new request.
class ParentGateView : public Yarv::ViewSystem::View {
public:
    static constexpr const char* Screen = "Screens/Family/ParentGate";
    static constexpr Engine::ScreenPart<Engine::Text> InstructionPart{"instruction"};
    static constexpr Engine::ScreenPart<Engine::Button> ClosePart{"close"};
    static constexpr Engine::ScreenPart<Engine::Control> ContentPart{"centeredContent"};
    static constexpr Engine::ScreenPart<Engine::Button> ButtonParts[] = {
        {"button0"}, {"button1"}, {"button2"}, {"button3"}};
    static Engine::ScreenContract Contract();

    explicit ParentGateView(const Engine::ControlScreen& screen);

    /// Lets the grown-up through, as the right tap does.
    void Achieve();
    void SetCloseButtonVisible(bool visible) const { m_closeButton.SetVisible(visible); }
    int Retries() const { return m_retries; }
    /// The colour and shape asked for now.
    const ColorChoice& RequestedColor() const { return m_colors.at(m_colorChoice); }
    const ShapeChoice& RequestedShape() const { return m_shapes.at(m_shapeChoice); }
    const std::vector<ParentGateButton>& Buttons() const { return m_buttons; }

    const Engine::Event<>& OnInstructionAchieved() const { return m_achieved; }
    const Engine::Event<>& OnClose() const { return m_close; }

private:
    void Start() override;
    Engine::Routine SetVisibleAnimation(bool visible) override;
    void NewInstruction();
    void ShowInstruction() const;
    void Tapped(const ParentGateButton& button);
    void Detach() { m_taps.clear(); }

    std::vector<ParentGateButton> m_buttons;
    std::vector<ColorChoice> m_colors;
    std::vector<ShapeChoice> m_shapes;
    Engine::Text m_instruction;
    Engine::Button m_closeButton;
    std::size_t m_colorChoice = 0;
    std::size_t m_shapeChoice = 0;
    std::int32_t m_retries = 0;
    std::vector<Engine::Subscription> m_taps;
    Engine::Subscription m_localeChanged;
    Engine::Event<> m_achieved;
    Engine::Event<> m_close;
};

/// What the gate is launched with.
struct ParentGateScreenLaunchData : ScreenLaunchData {
    explicit ParentGateScreenLaunchData(bool showCloseButton) : showCloseButton(showCloseButton) {}
    bool ShowCloseButton() const { return showCloseButton; }
    const bool showCloseButton;
};

/// Launches the colour-and-shape gate, and completes once the grown-up got through. The close button leaves the screen
/// instead, back into the game (or to the testers' start screen that opened it), and completes nothing.
class ParentGateController : public ScreenControllerOf<ParentGateView> {
public:
    using ScreenController::Launch;

private:
    void Launch(std::shared_ptr<ScreenLaunchData> launchData) override;
    void OnDestroy() override;

    std::vector<Engine::Subscription> m_viewEvents;
};

} // namespace Family
