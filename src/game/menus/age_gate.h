#pragma once

#include "engine/scenes/scene.h"

namespace Glimmerax::Algebra {

/// Keeps small children from a page for adults: it runs its action only when it has been held for three seconds.
/// Letting go, or sliding off it, closes it.
class AgeGatePopUp : public Engine::Component {
public:
    using PassThroughAction = std::function<void()>;

    /// Adds a closed gate with its texts and its locker. It is drawn over what the scene has so far.
    static AgeGatePopUp& Create(Engine::Scene& scene);

    void Open(PassThroughAction action);
    void Reset();
    bool IsOpened() const { return m_isOpened; }
    /// From the frame after it was opened, so that the press which opened it does not close it again.
    bool TakesPresses() const { return m_isOpened && m_isShown; }
    /// In pixels from the top left.
    static Engine::Rect Bounds();

private:
    void Update() override;
    void LateUpdate() override;
    void OnGUI() override;

    PassThroughAction m_action;
    std::optional<double> m_startInputTime;
    bool m_isOpened = false;
    bool m_isShown = false;
};

/// Closes an open gate on a press anywhere around it.
class AgeGateLocker : public Engine::Component {
public:
    explicit AgeGateLocker(AgeGatePopUp& ageGate) : m_ageGate(ageGate) {}

private:
    void Update() override;

    Engine::Handle<AgeGatePopUp> m_ageGate;
};

} // namespace Glimmerax::Algebra
