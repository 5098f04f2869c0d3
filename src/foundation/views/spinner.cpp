/*
 * Builds the busy indicator and turns its ring of dots. The list of sources and the covered flag
 * together decide whether the view is visible, and the view's visibility event enables or disables
 * the component that moves the dots. While enabled, that component runs a cycle routine, which
 * starts one move for each dot and then waits for the length of a move and a pause.
 */
#include "foundation/views/spinner.h"

#include "engine/time.h"
#include "foundation/views/canvas_group_view_animator.h"

#include <cmath>

namespace Glimmerax::Views::Spinners {

using namespace Engine;

namespace {

constexpr ScreenPart<Control> VeilPart{"veil"};
constexpr ScreenPart<Control> DotsPart{"dots"};
/// How often a moving dot shows a new place: 20 times a second looks smooth, and the window paints the ring in one
/// frame of three rather than in every one.
constexpr float StepSeconds = 0.05f;

} // namespace

ScreenContract SpinnerView::Contract()
{
    return {"Screens/Spinner", {VeilPart, DotsPart}};
}

SpinnerView& SpinnerView::Create(SceneObject& parent)
{
    SceneObject& object = parent.CreateChild("Spinner");
    object.SetActive(false);
    const auto& screen = object.AddComponent<ControlScreen>(Contract().screen);
    const Control veil = screen.Find(VeilPart);
    object.AddComponent<CanvasGroupViewAnimator>(veil, veil);
    auto& view = object.AddComponent<SpinnerView>();
    // Has to follow the adding of the animator, which it looks up among the object's components.
    // Without this call the view's `Start` would initialize it as visible, which is the default.
    view.Initialize(false);

    auto& dots = object.AddComponent<Spinner>(screen.Find(DotsPart));
    dots.SetEnabled(false);
    view.OnVisibleChange().Subscribe([&dots](IView& changed) { dots.SetEnabled(changed.Visible()); }).Detach();
    object.SetActive(true);
    return view;
}

void SpinnerView::SetVisible(bool visible, const void* source)
{
    if (!visible)
        std::erase(m_sources, source);
    else if (std::ranges::find(m_sources, source) == m_sources.end())
        m_sources.push_back(source);

    // A source that leaves hides the view only if it was the last one: of two that wait, the first
    // to go changes nothing. While covered, only the list changes, and `SetCovered` acts on it
    // later.
    if (!m_covered && (visible || m_sources.empty()))
        SetVisible(visible);
}

void SpinnerView::SetCovered(bool covered)
{
    m_covered = covered;
    if (covered && Visible())
        SetVisible(false);
    else if (!covered && !m_sources.empty())
        SetVisible(true);
}

Spinner::Spinner(std::vector<Control> items) : m_items(std::move(items))
{
    TakeDots();
}

void Spinner::TakeDots()
{
    // The exchange empties `m_ring`, so that the later call from `Start` does not take the dots
    // and their slots a second time.
    if (m_ring)
        m_items = std::exchange(m_ring, std::nullopt)->FindAllWith("minX");
    for (const Control& item : m_items)
        m_slots.push_back(AnchorsOf(item));
}

void Spinner::Start()
{
    m_started = true;
    if (m_ring)
        TakeDots();
    StartRoutine(Cycle());
}

void Spinner::OnEnable()
{
    // Until `Start` has run, enabling starts nothing, because `Start` begins the cycle itself. Two
    // cycles at once would move the same dots towards different slots.
    if (m_started)
        StartRoutine(Cycle());
}

Spinner::Anchors Spinner::AnchorsOf(const Control& item)
{
    const auto read = [&](const char* property) { return static_cast<float>(item.GetNumber(property)); };
    return {{read("minX"), read("minY")}, {read("maxX"), read("maxY")}};
}

Routine Spinner::Cycle()
{
    do {
        while (m_shownBy && !m_shownBy->Visible())
            co_yield WaitForNextFrame{};
        ++m_iteration;
        // The slots keep the places read at the beginning, so errors do not add up over the
        // cycles. With 4 dots, the first cycle sends dot 0 to slot 1 and dot 3 to slot 0; the
        // second sends dot 0 to slot 2.
        for (std::size_t k = 0; k < m_items.size(); ++k)
            StartRoutine(Move(m_items[k], m_slots[(k + m_iteration) % m_slots.size()]));
        co_yield WaitForSeconds{duration + pause};
    } while (loop);
}

Routine Spinner::Move(Control item, Anchors target) const
{
    const Anchors origin = AnchorsOf(item);
    float elapsed = 0;
    // Below any time, so that a move of no duration still shows its end.
    float shown = -1;
    do {
        elapsed += Time::Delta();
        // Rounds the time down to a whole step, but lets the last one be the exact duration. At
        // 0.12 and 0.14 seconds the result is 0.1 both times, so the second frame sets nothing.
        const float at = elapsed >= duration ? duration : std::floor(elapsed / StepSeconds) * StepSeconds;
        if (at <= shown) {
            co_yield WaitForNextFrame{};
            continue;
        }
        shown = at;
        const float way = Evaluate(ease, at, duration);
        item.Set("minX", Lerp(origin.min.x, target.min.x, way));
        item.Set("minY", Lerp(origin.min.y, target.min.y, way));
        item.Set("maxX", Lerp(origin.max.x, target.max.x, way));
        item.Set("maxY", Lerp(origin.max.y, target.max.y, way));
        co_yield WaitForNextFrame{};
    } while (elapsed < duration);
}

} // namespace Glimmerax::Views::Spinners
