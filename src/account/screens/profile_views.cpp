#include "account/screens/profile_views.h"

#include "engine/errors.h"

#include <algorithm>

namespace Account::Views {

using namespace Engine;

void ProfileAvatarView::SetProfile(ProfileViewData profile)
{
    m_profile = std::move(profile);
    m_image.SetPicture(m_profile.avatar);
}

void ProfileAvatarView::Start()
{
    View::Start();
    if (m_launchButton)
        m_launchClicked = m_launchButton->OnClick([this] { m_onLaunched.Raise(m_profile); });
    m_image.SetPicture(m_profile.avatar);
}

void ProfileNameView::SetProfile(ProfileViewData profile)
{
    m_profile = std::move(profile);
    m_text.SetValue(m_profile.name);
}

void ProfileNameView::Start()
{
    View::Start();
    m_text.SetValue(m_profile.name);
}

std::string ProfileSelectorView::ProfileId() const
{
    return m_index >= 0 && m_index < static_cast<int>(m_profiles.size()) ? m_profiles[m_index].id : std::string{};
}

void ProfileSelectorView::Populate(const std::vector<ProfileViewData>& profiles)
{
    for (const auto& profile : profiles) {
        const int index = GetProfileIndex(profile.id);
        if (index >= 0)
            m_profiles[index] = profile;
        else
            m_profiles.push_back(profile);
    }
    Refresh();
}

void ProfileSelectorView::RemoveProfile(const std::string& id)
{
    const int current = m_index;
    const int removed = GetProfileIndex(id);
    std::erase_if(m_profiles, [&](const ProfileViewData& profile) { return profile.id == id; });
    if (current == removed && !m_profiles.empty())
        SelectProfile(0);
    Refresh();
}

void ProfileSelectorView::RemoveAllProfiles()
{
    m_profiles.clear();
    Refresh();
}

void ProfileSelectorView::SelectProfile(int index)
{
    if (index > static_cast<int>(m_profiles.size()) - 1 || index < 0)
        throw ArgumentException{"Invalid profile index " + std::to_string(index)};
    const int former = std::exchange(m_index, index);
    if (former >= 0 && former != index)
        m_onProfileSelected.Raise(m_profiles[index].id);
    Refresh();
}

void ProfileSelectorView::SelectProfile(const std::string& id)
{
    const int index = GetProfileIndex(id);
    if (index < 0)
        throw ArgumentException{"Invalid profile identifier " + id};
    SelectProfile(index);
}

int ProfileSelectorView::GetProfileIndex(const std::string& id) const
{
    const auto found =
        std::ranges::find_if(m_profiles, [&](const ProfileViewData& profile) { return profile.id == id; });
    return found == m_profiles.end() ? -1 : static_cast<int>(found - m_profiles.begin());
}

void ProfileSelectorView::Refresh()
{
    const int count = static_cast<int>(m_profiles.size());
    m_parts.next.SetVisible(count > 1);
    m_parts.previous.SetVisible(count > 1);
    m_parts.launch.SetVisible(count > 0);
    m_avatar.SetShown(count > 0);
    m_name.SetShown(count > 0);
    m_index = count == 0 ? -1 : std::clamp(m_index, 0, count - 1);
}

void ProfileSelectorView::Next()
{
    if (m_profiles.empty())
        return;
    SelectProfile(m_index + 1 > static_cast<int>(m_profiles.size()) - 1 ? 0 : m_index + 1);
    PlaySwitch();
}

void ProfileSelectorView::Previous()
{
    if (m_profiles.empty())
        return;
    SelectProfile(m_index - 1 < 0 ? static_cast<int>(m_profiles.size()) - 1 : m_index - 1);
    PlaySwitch();
}

void ProfileSelectorView::Launch()
{
    if (m_index == -1)
        return;
    m_onProfileLaunched.Raise(ProfileId());
}

void ProfileSelectorView::Start()
{
    View::Start();
    m_clicks.push_back(m_parts.previous.OnClick([this] { Previous(); }));
    m_clicks.push_back(m_parts.next.OnClick([this] { Next(); }));
    m_clicks.push_back(m_parts.launch.OnClick([this] { Launch(); }));
    Refresh();
}

void ProfileSelectorView::PlaySwitch() const
{
    if (m_switchSound)
        Audio().PlayEffect(*m_switchSound, 1);
}

} // namespace Account::Views
