/*
 * Deals shuffled colours and shapes onto the gate's buttons, picks one button, and asks in words
 * for its colour and shape. Showing the view makes a request and connects the taps. A right tap
 * raises the event on which the controller completes, while a wrong one is counted, logged and
 * followed by a new request. The two choice indices point into the shuffled lists, so they hold
 * only until the next shuffle.
 */
#include "family/gates/parent_gate_view.h"

#include "engine/random.h"
#include "engine/tasks/routine.h"
#include "family/app/family_manager.h"
#include "family/localisation/localization_provider.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Family {

using namespace Engine;

namespace {

/// Colours that differ by less are the same.
constexpr float SameColorDistance = 1e-10f;

float SquaredDistance(Color a, Color b)
{
    // Left squared, as callers compare it with a squared limit: 1e-10 stands for a distance of
    // 0.00001. Alpha counts as well.
    const Color d{a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a;
}

std::string HexOf(Color color)
{
    const auto byte = [](float component) {
        // Clamped first, so that a component always fits two hex digits. The gate's red, 0.89,
        // 0.26, 0.27, gives 227, 66, 69 and so "#e34245"; alpha is dropped.
        return static_cast<int>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255));
    };
    return fmt::format("#{:02x}{:02x}{:02x}", byte(color.r), byte(color.g), byte(color.b));
}

template <class T>
void Shuffle(std::vector<T>& items)
{
    // Works from the back, swapping each item with one drawn by index. An empty list starts at -1
    // and a single item at 0, so neither enters the loop.
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i)
        std::swap(items[i], items[Random::Between(0, i)]);
}

/// Colours that a child of five tells apart at once, each with a white shape that stands out on it.
std::vector<ColorChoice> GateColors()
{
    return {{{0.89f, 0.26f, 0.27f, 1}, "parents_gate_color_red"},
            {{0.20f, 0.45f, 0.93f, 1}, "parents_gate_color_blue"},
            {{0.16f, 0.62f, 0.36f, 1}, "parents_gate_color_green"},
            {{0.93f, 0.70f, 0.05f, 1}, "parents_gate_color_yellow"}};
}

std::vector<ShapeChoice> GateShapes()
{
    return {{"Images/Family/Shapes/Circle", "parents_gate_shape_circle"},
            {"Images/Family/Shapes/Square", "parents_gate_shape_square"},
            {"Images/Family/Shapes/Triangle", "parents_gate_shape_triangle"},
            {"Images/Family/Shapes/Star", "parents_gate_shape_star"}};
}

std::string Text(const std::string& key)
{
    const auto* manager = BrimloFamilyManager::Instance;
    return manager ? manager->LocalizeText(key).value_or("") : "";
}

} // namespace

void ParentGateButton::SetColor(Engine::Color color)
{
    // The exact colour is kept for comparing taps with the request, because the hex text sent to
    // the screen is rounded.
    m_color = color;
    m_button.Set("color", HexOf(color));
}

void ParentGateButton::SetShape(std::string picture)
{
    m_shape = std::move(picture);
    m_button.Set("shape", m_shape);
}

ScreenContract ParentGateView::Contract()
{
    ScreenContract contract{Screen, {InstructionPart, ClosePart, ContentPart}};
    for (const auto& part : ButtonParts)
        contract.items.emplace_back(part);
    return contract;
}

ParentGateView::ParentGateView(const ControlScreen& screen)
    : m_colors(GateColors()),
      m_shapes(GateShapes()),
      m_instruction(screen.Find(InstructionPart)),
      m_closeButton(screen.Find(ClosePart))
{
    for (const auto& part : ButtonParts)
        m_buttons.emplace_back(screen.Find(part));
    // Upright, the block of buttons stands 900 high, so that the tiles stay large on a phone.
    if (Screen::Width() < Screen::Height())
        screen.Find(ContentPart).Set("height", 900.0);
}

void ParentGateView::Start()
{
    View::Start();
    if (const auto* manager = BrimloFamilyManager::Instance; manager && manager->LocalizationProvider)
        m_localeChanged = manager->LocalizationProvider->OnLocaleChanged().Subscribe([this] { ShowInstruction(); });
}

Routine ParentGateView::SetVisibleAnimation(bool visible)
{
    // The request is ready before the base class animates the view in. On hiding, the taps are let
    // go first, so the buttons no longer react while it animates out.
    if (visible)
        NewInstruction();
    else
        Detach();
    return View::SetVisibleAnimation(visible);
}

void ParentGateView::NewInstruction()
{
    // Drops the taps of an earlier request, or each button would report twice after a second
    // showing.
    Detach();
    // The handlers keep references into m_buttons, so that vector must not grow or be reordered
    // after the constructor has filled it.
    for (const auto& button : m_buttons)
        m_taps.push_back(button.OnClick([this, &button] { Tapped(button); }));
    m_taps.push_back(m_closeButton.OnClick([this] { m_close.Raise(); }));
    m_instruction.SetValue("");
    Shuffle(m_colors);
    Shuffle(m_shapes);
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        // One index serves both lists, and four buttons meet four colours and four shapes, so no
        // colour or shape appears twice and just one button fits the request. With more buttons
        // the remainder would start the lists again: button 4 would look like button 0.
        m_buttons[i].SetColor(m_colors[i % m_colors.size()].color);
        m_buttons[i].SetShape(m_shapes[i % m_shapes.size()].shape);
    }
    const auto& chosen = m_buttons.at(Random::Between(0, static_cast<int>(m_buttons.size()) - 1));
    // The shuffle moved the entries, so the choice is looked up again from what the chosen button
    // shows. If button 2 was chosen, both searches end at index 2.
    m_colorChoice = std::ranges::find_if(m_colors,
                                         [&](const ColorChoice& choice) {
                                             return SquaredDistance(choice.color, chosen.Color()) < SameColorDistance;
                                         }) -
                    m_colors.begin();
    m_shapeChoice = std::ranges::find(m_shapes, chosen.Shape(), &ShapeChoice::shape) - m_shapes.begin();
    ShowInstruction();
}

void ParentGateView::ShowInstruction() const
{
    const auto color = Text(RequestedColor().label);
    const auto shape = Text(RequestedShape().label);
    const auto instruction = Text("parents_gate_instruction");
    // Without all three texts the label stays as it is: empty after a new request, or in the
    // previous language after a locale change.
    if (color.empty() || shape.empty() || instruction.empty())
        return;
    const auto strong = [](const std::string& name) { return "<b>" + name + "</b>"; };
    // The colour is argument 0 and the shape argument 1, so a translation may write {1} before {0}
    // to turn their order round.
    m_instruction.SetValue(fmt::format(fmt::runtime(instruction), strong(color), strong(shape)));
}

void ParentGateView::Achieve()
{
    m_retries = 0;
    m_achieved.Raise();
}

void ParentGateView::Tapped(const ParentGateButton& button)
{
    const bool right = button.Shape() == RequestedShape().shape &&
                       SquaredDistance(button.Color(), RequestedColor().color) < SameColorDistance;
    // A copy: detaching below lets go of the button.
    const auto tappedShape = button.Shape(); // NOLINT(performance-unnecessary-copy-initialization)
    Detach();
    if (right) {
        Achieve();
        return;
    }
    // Counted before logging, so the first wrong tap reports 1. The count runs on over new
    // requests until Achieve resets it. The event must also be logged before NewInstruction, which
    // replaces the requested shape.
    ++m_retries;
    if (auto* manager = BrimloFamilyManager::Instance; manager && manager->Analytics)
        manager->Analytics->LogEvent("Parental Gate Retry", {{"retries:", std::to_string(m_retries)},
                                                             {"requested_shape", RequestedShape().shape},
                                                             {"wrongly_chosen_shape", tappedShape}});
    NewInstruction();
}

void ParentGateController::Launch(std::shared_ptr<ScreenLaunchData> launchData)
{
    auto* view = Screen();
    if (!view) {
        Error(std::make_exception_ptr(InvalidOperationException{"The parents gate has no view"}));
        return;
    }
    // A second launch would otherwise handle each event of the view twice.
    m_viewEvents.clear();
    m_viewEvents.push_back(view->OnInstructionAchieved().Subscribe([this] {
        m_viewEvents.clear();
        Complete();
    }));
    m_viewEvents.push_back(view->OnClose().Subscribe([this] {
        if (auto* manager = Manager())
            manager->LeaveScreen();
    }));
    // The cast gives null for missing data as well as for data of another type, and the close
    // button is then hidden.
    const auto* data = dynamic_cast<const ParentGateScreenLaunchData*>(launchData.get());
    view->SetCloseButtonVisible(data && data->ShowCloseButton());
}

void ParentGateController::OnDestroy()
{
    m_viewEvents.clear();
    ScreenController::OnDestroy();
}

} // namespace Family
