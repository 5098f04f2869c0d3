#pragma once

#include "foundation/core/stateable.h"
#include "profiles/model/observers.h"
#include "profiles/model/profile_manager_state.h"

namespace Brimlo::Profiles {

/// The profiles of this device in the order in which they came, and which of them is current. Profiles are told apart
/// by id. Each refusal is a `ProfileException`, thrown before anything has changed.
///
/// Observers are given the state when they subscribe and after each change. `SetState` tells nobody.
class IProfileManager : public Yarv::Core::IStateable<Storage::ProfileManagerState>,
                        public IObservable<Storage::ProfileManagerState> {
public:
    virtual const ProfileEvent& OnAdded() const = 0;
    virtual const ProfileEvent& OnRemoved() const = 0;
    virtual const ProfileEvent& OnUpdated() const = 0;
    virtual const ProfileEvent& OnSelected() const = 0;

    virtual const std::vector<ProfilePtr>& All() const = 0;
    virtual int Capacity() const = 0;
    int Count() const { return static_cast<int>(All().size()); }
    bool Contains(const IProfile& profile) const { return Get(profile.Id()) != nullptr; }
    /// Null for an unknown id.
    ProfilePtr Get(const std::string& id) const;

    /// Null when none was chosen, or while the chosen one is removed.
    virtual ProfilePtr Current() const = 0;
    virtual void SetCurrent(ProfilePtr profile) = 0;

    virtual void Add(ProfilePtr profile) = 0;
    virtual bool Remove(ProfilePtr profile) = 0;
    /// Raises no `OnRemoved`.
    virtual void Clear() = 0;
    /// Announces that a member has changed. The manager keeps the object that it holds.
    virtual void Update(ProfilePtr profile) = 0;
};

class ProfileManager : public IProfileManager {
public:
    explicit ProfileManager(int capacity = 0) : m_capacity(capacity) {}
    /// Full from the start.
    explicit ProfileManager(std::vector<ProfilePtr> profiles);

    const ProfileEvent& OnAdded() const override { return m_onAdded; }
    const ProfileEvent& OnRemoved() const override { return m_onRemoved; }
    const ProfileEvent& OnUpdated() const override { return m_onUpdated; }
    const ProfileEvent& OnSelected() const override { return m_onSelected; }

    const std::vector<ProfilePtr>& All() const override { return m_profiles; }
    int Capacity() const override { return m_capacity; }
    ProfilePtr Current() const override { return Get(m_current); }
    void SetCurrent(ProfilePtr profile) override;

    void Add(ProfilePtr profile) override;
    bool Remove(ProfilePtr profile) override;
    void Clear() override;
    void Update(ProfilePtr profile) override;

    /// The capacity grows when the state holds more profiles, so that no saved player is dropped.
    void SetState(Storage::ProfileManagerState state) override;
    Storage::ProfileManagerState GetState() const override;
    Unsubscriber<Storage::ProfileManagerState> Subscribe(IObserver<Storage::ProfileManagerState>& observer) override;

private:
    void RequireMember(const IProfile& profile, std::string_view refusal) const;
    void NotifyObservers() const;

    std::vector<ProfilePtr> m_profiles;
    int m_capacity;
    std::string m_current;
    ProfileEvent m_onAdded;
    ProfileEvent m_onRemoved;
    ProfileEvent m_onUpdated;
    ProfileEvent m_onSelected;
    ObserverList<Storage::ProfileManagerState> m_observers;
};

namespace IProfileManagerExtensions {

void AddAndSelect(IProfileManager& manager, const ProfilePtr& profile);

} // namespace IProfileManagerExtensions

} // namespace Brimlo::Profiles
