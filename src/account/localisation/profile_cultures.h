#pragma once

#include "account/localisation/profile_locale_manager.h"
#include "engine/tasks/task.h"
#include "profiles/profile_sync/sync_profile_manager.h"

namespace Account {

/// The account's synchronised profiles, as the profile locale service sees them: each profile's language is the
/// culture of its account settings.
class SyncProfileCultures : public IProfileCultures, public Engine::TaskScope {
public:
    explicit SyncProfileCultures(Brimlo::Profiles::Synchronization::ISyncProfileManager& profiles);

    std::optional<std::string> CurrentProfile() const override;
    /// Empty for a profile that the list does not hold, or that has no language.
    std::string GetCultureName(const std::string& profile) const override;
    void SetCulture(const std::string& profile, const Engine::Culture& culture) override;
    /// A failure is logged; the language stays on this device until the next synchronisation.
    void StartSynchronizedUpdate(const std::string& profile) override;
    const ProfileEvent& OnSelected() const override { return m_selected; }
    const ProfileEvent& OnUpdated() const override { return m_updated; }

private:
    Engine::Task<> RunSynchronizedUpdate(Brimlo::Profiles::ProfilePtr profile);

    Brimlo::Profiles::Synchronization::ISyncProfileManager& m_profiles;
    ProfileEvent m_selected;
    ProfileEvent m_updated;
    Engine::Subscription m_selections;
    Engine::Subscription m_updates;
};

/// Binds the profile locale service over the account's synchronised profiles.
namespace ProfileCulturesInstaller {
void Install(Engine::Container& container);
}

} // namespace Account
