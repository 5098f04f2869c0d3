/*
 * Keeps the family's language choice and runs the actions that reset game progress. Initialize
 * works out the language from the preferences and the offered locales, and ChangeLocale later
 * rewrites the preference, the localization and m_localeState together. Reset actions are kept in
 * the order they were added, and InvokeResetGameProgress folds their outcomes into one.
 */
#include "family/screens/settings_action_manager.h"

#include "engine/device.h"
#include "engine/io/preferences.h"
#include "engine/log.h"
#include "engine/tasks/waiting.h"
#include "family/app/family_manager.h"
#include "family/localisation/localization_provider.h"

namespace Family {

using namespace Engine;

SettingsActionManager::SettingsActionManager(std::shared_ptr<Localization::LocalizationProvider> localization)
    : m_localization(std::move(localization))
{}

void SettingsActionManager::Initialize(const ProjectLocaleFilter* localeFilter)
{
    if (m_initialized) {
        Log::Error("SettingsActionManager has already been initialized once");
        return;
    }
    m_availableLocales = Localization::LocalizationProvider::TableLocales();
    if (localeFilter)
        std::erase_if(m_availableLocales, [&](const auto& code) { return !localeFilter->IsSupportedLocale(code); });
    // The key's absence, not an empty value, means that the default is in use. With "fr" saved but
    // just "en" and "de" offered, a localization in "en" stays there and the state becomes {false,
    // "en"}.
    const auto saved = UserPreferences().GetString(savedLocaleKey);
    const bool usingDefault = !UserPreferences().HasKey(savedLocaleKey);
    std::string locale = m_localization ? m_localization->Locale() : "en";
    if (!usingDefault) {
        if (std::ranges::count(m_availableLocales, saved) > 0)
            locale = saved;
        else
            Log::Warning("The saved language " + saved + " is not offered; the family's texts stay in " + locale);
        if (m_localization && m_localization->Locale() != locale)
            m_localization->SetLocale(locale);
    }
    m_localeState.Set({usingDefault, locale});
    m_initialized = true;
}

// Drops the actions alone; m_initialized stays set, so a later Initialize is still refused.
void SettingsActionManager::Dispose()
{
    m_onResetGameProgress.clear();
}

void SettingsActionManager::AddOnResetGameProgressAction(std::shared_ptr<ResetAction> action)
{
    m_onResetGameProgress.push_back(std::move(action));
}

void SettingsActionManager::RemoveOnResetGameProgressAction(const std::shared_ptr<ResetAction>& action)
{
    // Searches from the back by pointer, so of [A, B, A] the last A goes and [A, B] is left. A
    // reverse iterator's base is one element further on, hence the std::next before it.
    const auto last = std::ranges::find(m_onResetGameProgress.rbegin(), m_onResetGameProgress.rend(), action);
    if (last != m_onResetGameProgress.rend())
        m_onResetGameProgress.erase(std::next(last).base());
}

Task<SettingsActionManager::ResetResult>
SettingsActionManager::InvokeResetGameProgress(Brimlo::Profiles::ProfilePtr profileForAction)
{
    const auto* manager = BrimloFamilyManager::Instance;
    if (manager && manager->Analytics && manager->Settings)
        manager->Analytics->LogEvent("Click Reset Progression", {{"app", manager->Settings->brimloAppName}});
    std::vector<Task<ResetResult>> runs;
    std::optional<ResetResult> result;
    // Walks a copy, so an action may add or remove actions while it is being started. All are
    // started before any is awaited.
    for (const auto& action : std::vector{m_onResetGameProgress}) {
        try {
            runs.push_back((*action)(profileForAction));
        } catch (...) {
            // An action that fails before it has started counts as its error, in its turn.
            runs.push_back(CompletedTask(ResetResult::Error(std::current_exception())));
        }
    }
    // Outcomes are read in the order of the actions, whichever finished first. Success(1),
    // Success(2) gives Success(2), while Success(1), Error(a), Error(b) gives Error(a); with no
    // actions the result is Success(0).
    for (const auto& outcome : co_await SettleAll(std::move(runs))) {
        const ResetResult each = outcome.error ? ResetResult::Error(outcome.error) : *outcome.value;
        // Once an action has failed, its error stands.
        if (!result || result->IsSuccess())
            result = each;
    }
    co_return result.value_or(ResetResult::Success(0));
}

// Deleting the key makes the next Initialize see the default again, though the given locale is
// applied now in either case. The state is set last, once preferences and localization have
// changed.
void SettingsActionManager::ChangeLocale(bool usingDefault, const std::string& locale)
{
    if (usingDefault)
        UserPreferences().DeleteKey(savedLocaleKey);
    else
        UserPreferences().SetString(savedLocaleKey, locale);
    UserPreferences().Save();
    if (m_localization)
        m_localization->SetLocale(locale);
    m_localeState.Set({usingDefault, locale});
}

std::optional<std::string> SettingsActionManager::GetDeviceLocale() const
{
    if (!m_localization)
        return std::nullopt;
    // A match for the device's culture counts only if it is among the locales left after
    // filtering.
    auto locale = m_localization->LocaleFor(Device().CurrentCulture().name);
    if (!locale || std::ranges::count(m_availableLocales, *locale) == 0)
        return std::nullopt;
    return locale;
}

} // namespace Family
