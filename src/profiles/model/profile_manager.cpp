/*
 * Keeps the profile list and the id of the current one, and announces changes twice: first through
 * an event with the profile, then to the observers with a snapshot of the whole state. The change
 * is made before either, so handlers already see the new list.
 */
#include "profiles/model/profile_manager.h"

namespace Brimlo::Profiles {

using Storage::ProfileManagerState;

namespace {

constexpr int FirstGrownCapacity = 4;

} // namespace

ProfilePtr IProfileManager::Get(const std::string& id) const
{
    const auto found = std::ranges::find(All(), id, &IProfile::Id);
    return found == All().end() ? nullptr : *found;
}

ProfileManager::ProfileManager(std::vector<ProfilePtr> profiles)
    : m_profiles(std::move(profiles)), m_capacity(static_cast<int>(m_profiles.size()))
{}

void ProfileManager::SetCurrent(ProfilePtr profile)
{
    RequireMember(*profile, "{0} not added");
    // The exchange stores the new id and yields the old one, so choosing the current profile again
    // announces nothing.
    if (std::exchange(m_current, profile->Id()) == profile->Id())
        return;
    m_onSelected.Raise(profile);
    NotifyObservers();
}

void ProfileManager::Add(ProfilePtr profile)
{
    // Capacity is checked first, so a duplicate offered to a full manager is refused for capacity.
    if (Count() >= m_capacity)
        throw ProfileException{profile.get(), "{0} would provoke an excess of capacity"};
    if (Contains(*profile))
        throw ProfileException{profile.get(), "{0} has already been added"};
    m_profiles.push_back(profile);
    m_onAdded.Raise(profile);
    NotifyObservers();
}

bool ProfileManager::Remove(ProfilePtr profile)
{
    RequireMember(*profile, "{0} has not been added");
    // The member is found by id, so the caller may pass another object for the same player. The
    // current id stays, and Current() gives null because its lookup fails.
    m_profiles.erase(std::ranges::find(m_profiles, profile->Id(), &IProfile::Id));
    m_onRemoved.Raise(profile);
    NotifyObservers();
    return true;
}

void ProfileManager::Clear()
{
    m_profiles.clear();
    m_current.clear();
    NotifyObservers();
}

void ProfileManager::Update(ProfilePtr profile)
{
    RequireMember(*profile, "{0} not added");
    m_onUpdated.Raise(profile);
    NotifyObservers();
}

void ProfileManager::SetState(ProfileManagerState state)
{
    m_profiles.assign(state.profiles.begin(), state.profiles.end());
    m_current = std::move(state.current);
    // At least doubles: capacity 4 becomes 8 for five profiles and 9 for nine, while 0 becomes 4
    // for two. It never shrinks here.
    if (Count() > m_capacity)
        m_capacity = std::max(Count(), m_capacity == 0 ? FirstGrownCapacity : 2 * m_capacity);
}

ProfileManagerState ProfileManager::GetState() const
{
    ProfileManagerState state{.current = m_current};
    // New Profile objects keep a snapshot's ids, nicknames and lists apart from later changes, but
    // the metadata records in them are shared.
    for (const auto& profile : m_profiles)
        state.profiles.push_back(std::make_shared<Profile>(profile->Id(), profile->Nickname(), profile->Metadata()));
    return state;
}

Unsubscriber<ProfileManagerState> ProfileManager::Subscribe(IObserver<ProfileManagerState>& observer)
{
    // Must be asked before Add, after which the observer is listed in any case. A newcomer gets
    // the state directly, without a round to the others.
    const bool isNew = !m_observers.Contains(&observer);
    auto subscription = m_observers.Add(observer);
    if (isNew)
        observer.OnNext(GetState());
    return subscription;
}

void ProfileManager::RequireMember(const IProfile& profile, std::string_view refusal) const
{
    if (!Contains(profile))
        throw ProfileException{&profile, refusal};
}

void ProfileManager::NotifyObservers() const
{
    if (!m_observers.IsEmpty())
        m_observers.Publish(GetState());
}

void IProfileManagerExtensions::AddAndSelect(IProfileManager& manager, const ProfilePtr& profile)
{
    // Adding comes first, since SetCurrent refuses a stranger. If it throws, the selection stays
    // as it was.
    manager.Add(profile);
    manager.SetCurrent(profile);
}

} // namespace Brimlo::Profiles
