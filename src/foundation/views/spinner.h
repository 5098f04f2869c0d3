#pragma once

#include "engine/ui/controls.h"
#include "foundation/views/animation_curve.h"
#include "foundation/views/view.h"

#include <optional>

namespace Glimmerax::Views::Spinners {

/// The busy indicator, which stays for as long as anyone wants it.
class SpinnerView : public Yarv::ViewSystem::View {
public:
    /// Makes the standard one, hidden, as a child of the given object. While it shows, nothing behind it takes input.
    static SpinnerView& Create(Engine::SceneObject& parent);
    /// What `Create` takes of its screen: the veil that fades, and the ring of dots.
    static Engine::ScreenContract Contract();

    using View::SetVisible;
    /// A source counts once, however often it asks.
    void SetVisible(bool visible, const void* source);
    /// Oldest first.
    const std::vector<const void*>& Sources() const { return m_sources; }
    /// While a screen in front shows a busy sign of its own (a splash), the spinner keeps its sources but stays
    /// hidden; uncovered, it shows for those still waiting.
    void SetCovered(bool covered);

private:
    std::vector<const void*> m_sources;
    bool m_covered = false;
};

/// Moves dots round a ring while it is enabled and its ring shows: in each cycle every dot takes the next one's place
/// and size.
class Spinner : public Engine::Component {
public:
    /// The items are the dots of the theme's `SpinnerDots`, in order.
    explicit Spinner(std::vector<Engine::Control> items);
    /// Takes all the dots inside the control, when it first moves them.
    explicit Spinner(const Engine::Control& ring) : m_ring(ring), m_shownBy(ring) {}

    /// Of one move, and of the rest after it, in seconds.
    float duration = 0.5f;
    float pause = 0.1f;
    bool loop = true;
    AnimationCurve ease = EaseInOut;

private:
    /// The corners of a dot, in fractions of the ring.
    struct Anchors {
        Engine::Vector2 min;
        Engine::Vector2 max;
    };

    // It first moves in the first frame in which it runs: a screen that its scene hides at once is left alone.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override { StopAllRoutines(); }
    void TakeDots();
    Engine::Routine Cycle();
    Engine::Routine Move(Engine::Control item, Anchors target) const;
    static Anchors AnchorsOf(const Engine::Control& item);

    std::optional<Engine::Control> m_ring;
    /// The ring whose dots are moved: hidden, they are left where they are, since every move would have the window
    /// paint again what nobody sees.
    std::optional<Engine::Control> m_shownBy;
    std::vector<Engine::Control> m_items;
    std::vector<Anchors> m_slots;
    std::size_t m_iteration = 0;
    bool m_started = false;
};

} // namespace Glimmerax::Views::Spinners
