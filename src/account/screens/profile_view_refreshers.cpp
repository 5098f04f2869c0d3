/*
 * Keeps views in step with the account: event handlers turn the reported profile or user into one
 * ProfileViewData and hand it to each view. Initialize and Start also show the present state at
 * once, since events tell of later changes. The selector controller works both ways, refilling its
 * carousel when the user changes and passing the carousel's choice to the profile manager.
 */
#include "account/screens/profile_view_refreshers.h"

#include <algorithm>

namespace Account::Views {

using Brimlo::Profiles::ProfilePtr;

void CurrentProfileViewRefresher::Initialize()
{
    const auto& event = m_follows == Follows::Selection ? m_profileManager.OnSelected() : m_profileManager.OnUpdated();
    m_subscription = event.Subscribe([this](const ProfilePtr& profile) { OnProfileRefreshed(profile); });
    if (const auto current = m_profileManager.Current())
        OnProfileRefreshed(current);
}

void CurrentProfileViewRefresher::OnProfileRefreshed(const ProfilePtr& profile) const
{
    // A null profile leaves the views as they are, while a null user empties them.
    if (!profile)
        return;
    const auto record = ProfileExtensions::ToViewData(*profile, m_avatars, false);
    for (auto* view : m_views)
        view->SetProfile(record);
}

void ProfileUserViewRefresher::Initialize()
{
    m_subscription = m_loginAccess.OnCurrentUserChanged().Subscribe(
        [this](const LoginAccess::UserInfoPtr& user) { OnUserChanged(user); });
    OnUserChanged(m_loginAccess.CurrentUser());
}

void ProfileUserViewRefresher::OnUserChanged(const LoginAccess::UserInfoPtr& user) const
{
    const ProfileViewData record{.id = user ? user->Id() : std::string{},
                                 .name = user ? user->UserName() : std::string{}};
    for (auto* view : m_views)
        view->SetProfile(record);
}

void ProfileSelectorController::Start()
{
    m_subscriptions.push_back(m_loginAccess.OnCurrentUserChanged().Subscribe(
        [this](const LoginAccess::UserInfoPtr&) { RefreshPopulation(); }));
    m_subscriptions.push_back(m_selector.OnProfileSelected().Subscribe([this](const std::string& id) {
        if (const auto profile = m_profileManager.Get(id))
            m_profileManager.SetCurrent(profile);
    }));
    RefreshPopulation();
}

void ProfileSelectorController::RefreshPopulation()
{
    auto ordered = m_profileManager.All();
    std::ranges::stable_sort(ordered, {}, [](const ProfilePtr& profile) { return profile->Nickname(); });
    const auto current = m_profileManager.Current();
    const bool currentListed =
        current && std::ranges::any_of(ordered, [&](const ProfilePtr& profile) { return profile->Equals(*current); });
    // SelectProfile below throws on an id it does not hold, and Current() is dereferenced there,
    // so a current profile missing from the list gives way to the first by name.
    if (!currentListed && !ordered.empty())
        m_profileManager.SetCurrent(ordered.front());

    // Populate merges by id and would keep profiles that have gone, so the carousel is emptied
    // first.
    m_selector.RemoveAllProfiles();
    if (!ordered.empty()) {
        std::vector<ProfileViewData> records;
        for (const auto& profile : ordered) {
            const auto avatar = ProfileExtensions::GetAvatar(*profile);
            records.push_back({.id = profile->Id(),
                               .name = profile->Nickname(),
                               .avatar = avatar ? m_avatars.GetAvatar(*avatar) : nullptr,
                               .selected = false,
                               .interactable = false});
        }
        m_selector.Populate(records);
        // Populate leaves index 0 chosen: a current profile at index 2 raises OnProfileSelected
        // here, and the handler from Start sets the same profile again.
        m_selector.SelectProfile(m_profileManager.Current()->Id());
    }
    m_selector.Refresh();
}

} // namespace Account::Views
