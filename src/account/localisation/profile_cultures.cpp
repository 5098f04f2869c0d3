/*
 * Presents the synchronised profile manager to the locale service in terms of profile ids.
 * Selections and updates are raised again with the id alone, and each call that gets an id looks
 * the profile up afresh, so an id that the manager does not hold is ignored or reads as empty.
 */
#include "account/localisation/profile_cultures.h"

#include "account/profiles/profile_settings.h"
#include "engine/log.h"
#include "engine/tasks/waiting.h"

namespace Account {

using Brimlo::Profiles::ProfilePtr;

SyncProfileCultures::SyncProfileCultures(Brimlo::Profiles::Synchronization::ISyncProfileManager& profiles)
    : m_profiles(profiles)
{
    // The handlers capture `this`, so the object must stay in place while they are subscribed. A
    // null profile has no id and raises nothing.
    m_selections = m_profiles.OnSelected().Subscribe([this](const ProfilePtr& profile) {
        if (profile)
            m_selected.Raise(profile->Id());
    });
    m_updates = m_profiles.OnUpdated().Subscribe([this](const ProfilePtr& profile) {
        if (profile)
            m_updated.Raise(profile->Id());
    });
}

std::optional<std::string> SyncProfileCultures::CurrentProfile() const
{
    const auto current = m_profiles.Current();
    return current ? std::optional{current->Id()} : std::nullopt;
}

std::string SyncProfileCultures::GetCultureName(const std::string& profile) const
{
    const auto held = m_profiles.Get(profile);
    return held ? ProfileExtensions::GetCultureName(*held).value_or("") : std::string{};
}

void SyncProfileCultures::SetCulture(const std::string& profile, const Engine::Culture& culture)
{
    if (const auto held = m_profiles.Get(profile))
        ProfileExtensions::SetCulture(*held, culture);
}

void SyncProfileCultures::StartSynchronizedUpdate(const std::string& profile)
{
    const auto held = m_profiles.Get(profile);
    if (!held)
        return;
    // Nothing awaits this task, so the coroutine has to deal with a failed update itself.
    [[maybe_unused]] const auto updating = RunSynchronizedUpdate(held);
}

// The profile is taken by value: the coroutine's copy outlives the caller's `held`, and the
// warning still needs it after the wait.
Engine::Task<> SyncProfileCultures::RunSynchronizedUpdate(ProfilePtr profile)
{
    const auto outcome = co_await Engine::Settle(m_profiles.SynchronizedUpdate(profile));
    if (outcome.error)
        Engine::Log::Warning("===> The language of " + profile->ToString() +
                             " waits for the next synchronisation: " + Engine::MessageOf(outcome.error));
}

void ProfileCulturesInstaller::Install(Engine::Container& container)
{
    // Bound as `IProfileCultures`, which the locale manager's factory resolves from the same
    // container.
    container.BindSingle<SyncProfileCultures, Brimlo::Profiles::Synchronization::ISyncProfileManager>()
        .As<IProfileCultures>();
    ProfileLocaleManagerInstaller::Install(container);
}

} // namespace Account
