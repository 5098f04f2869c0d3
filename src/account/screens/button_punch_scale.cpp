#include "account/screens/button_punch_scale.h"

#include "engine/time.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace Account {

double ButtonPunchScale::ScaleAt(double seconds) const
{
    if (duration <= 0 || seconds < 0 || seconds >= duration)
        return 1;
    const double progress = seconds / duration;
    // Whole half-waves, so that the wobble ends at rest; each is smaller than the last.
    double wave = std::sin(std::numbers::pi * progress * (2 * vibrato + 1));
    if (wave < 0)
        wave *= elasticity;
    return 1 + scaleBump * (1 - progress) * wave;
}

void ButtonPunchScale::Start()
{
    m_click = m_button.OnClick([this] { m_elapsed = 0; });
}

void ButtonPunchScale::Update()
{
    if (m_elapsed > duration)
        return;
    m_elapsed += Engine::Time::Delta();
    m_button.Set("scale", Scale());
}

} // namespace Account
