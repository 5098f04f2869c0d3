/*
 * Each component answers one yes-or-no question, and Refresh turns the answers of the components
 * on an object into that object's active state.
 */
#include "account/screens/mode_components.h"

#include "account/profiles/profile_settings.h"

#include <algorithm>

namespace Account::Login::Modes {

void ModeComponent::Refresh()
{
    const auto modes = Object().GetComponents<ModeComponent>();
    bool active = ShouldBeActive();
    // The list includes this component, so a lone one uses its own answer. With answers true and
    // false, the refreshing component's flag gives hidden for all, shown for any.
    if (modes.size() >= 2) {
        const auto holds = [](const ModeComponent* mode) { return mode->ShouldBeActive(); };
        active = shouldFulfillAllConditions ? std::ranges::all_of(modes, holds) : std::ranges::any_of(modes, holds);
    }
    Object().SetActive(active);
}

bool LoginAccessModeComponent::ShouldBeActive() const
{
    return std::ranges::find(m_mask, m_mode.name) != m_mask.end();
}

bool OnlineProfileModeComponent::ShouldBeActive() const
{
    // Without a profile the answer is false whatever the flag says.
    return m_profile && ProfileExtensions::IsOnline(*m_profile) != m_disable;
}

bool RuntimePlatformModeComponent::ShouldBeActive() const
{
    const auto platform = Engine::Application::Platform();
    const auto holds = [platform](const std::vector<Engine::RuntimePlatform>& mask) {
        return std::ranges::find(mask, platform) != mask.end();
    };
    // An empty list sets no limit; a platform in both lists is hidden.
    return (m_enable.empty() || holds(m_enable)) && (m_disable.empty() || !holds(m_disable));
}

bool UserTypeModeComponent::ShouldBeActive() const
{
    return std::ranges::find(m_mask, m_userType.GetUserType()) != m_mask.end();
}

} // namespace Account::Login::Modes
