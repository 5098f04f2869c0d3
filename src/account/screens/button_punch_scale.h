#pragma once

#include "account/account.h"
#include "engine/scenes/scene_object.h"
#include "engine/ui/controls.h"

#include <limits>

namespace Account {

/// Makes a button jump when it is pressed: its scale swells by `scaleBump`, wobbles `vibrato` times and settles back
/// at 1 over `duration` seconds. A press during the wobble starts it again from rest.
class ButtonPunchScale : public Engine::Component {
public:
    explicit ButtonPunchScale(Engine::Button button) : m_button(std::move(button)) {}

    /// The scale at this moment of the punch; 1 before and after it.
    double ScaleAt(double seconds) const;
    double Scale() const { return ScaleAt(m_elapsed); }

    double scaleBump = 0.3;
    /// In seconds.
    double duration = 0.4;
    int vibrato = 2;
    /// How far, from 0 to 1, the wobble swings below the rest size.
    double elasticity = 1;

private:
    void Start() override;
    void Update() override;
    void OnDestroy() override { m_click = {}; }

    Engine::Button m_button;
    Engine::Subscription m_click;
    /// Past the duration while the button rests.
    double m_elapsed = std::numeric_limits<double>::infinity();
};

} // namespace Account
