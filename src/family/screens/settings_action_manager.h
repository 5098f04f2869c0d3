#pragma once

#include "engine/event.h"
#include "engine/tasks/task.h"
#include "family/family.h"
#include "foundation/core/result.h"
#include "profiles/model/profile.h"

#include <memory>
#include <optional>

namespace Family {

namespace Localization {
class LocalizationProvider;
}
class ProjectLocaleFilter;

/// The family's interface language, and what a game offers to reset a profile's progress. The family manager holds
/// it; the game's host layer follows the language through `LocaleStateObservable`.
class SettingsActionManager {
public:
    static constexpr const char* savedLocaleKey = "saved-locale";

    /// A locale is a code of the family's string tables, such as "de" or "pt-BR", which is also its culture's name.
    struct LocaleState {
        /// No language was chosen: the device's applies.
        bool usingDefault = true;
        std::string locale;

        bool operator==(const LocaleState&) const = default;
    };

    using ResetResult = Result::Runtime::Result<int, std::exception_ptr>;
    using ResetAction = std::function<Engine::Task<ResetResult>(Brimlo::Profiles::ProfilePtr)>;

    /// The language follows the provider, whose tables it loads.
    explicit SettingsActionManager(std::shared_ptr<Localization::LocalizationProvider> localization);

    /// Once: the locales that the filter lets through, and the saved choice, or the device's language.
    void Initialize(const ProjectLocaleFilter* localeFilter);
    void Dispose();

    /// The registration is the action's identity, for removing it again.
    void AddOnResetGameProgressAction(std::shared_ptr<ResetAction> action);
    /// Removes the last registration of the action; one that is not there changes nothing.
    void RemoveOnResetGameProgressAction(const std::shared_ptr<ResetAction>& action);
    bool HasResetProgressAction() const { return !m_onResetGameProgress.empty(); }
    /// Runs every registered action in turn and waits for all of them; the first error among them is the result,
    /// and without one the last action's success, or 0 when none is registered.
    Engine::Task<ResetResult> InvokeResetGameProgress(Brimlo::Profiles::ProfilePtr profileForAction);

    const Engine::ReplayValue<LocaleState>& LocaleStateObservable() const { return m_localeState; }
    const LocaleState& CurrentLocaleState() const { return m_localeState.Get(); }
    /// Stores and applies the choice; the device's language deletes the stored one.
    void ChangeLocale(bool usingDefault, const std::string& locale);
    /// The offered locale that the device's language gives, or nothing.
    std::optional<std::string> GetDeviceLocale() const;
    /// The offered locales, in the tables' order.
    const std::vector<std::string>& AvailableLocales() const { return m_availableLocales; }

private:
    std::shared_ptr<Localization::LocalizationProvider> m_localization;
    std::vector<std::string> m_availableLocales;
    std::vector<std::shared_ptr<ResetAction>> m_onResetGameProgress;
    Engine::ReplayValue<LocaleState> m_localeState;
    bool m_initialized = false;
};

} // namespace Family
