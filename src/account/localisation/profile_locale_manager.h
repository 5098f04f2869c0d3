#pragma once

#include "account/account.h"
#include "engine/event.h"
#include "localisation/locales/locale_manager.h"

namespace Account {

/// The account host's profiles, as far as their language goes: the culture name kept in each profile's account
/// settings, and the selection, updates and synchronised update of its profile manager. Profiles are named by their
/// identifiers.
class IProfileCultures {
public:
    using ProfileEvent = Engine::Event<const std::string&>;

    virtual ~IProfileCultures() = default;
    /// Nothing while no profile is current.
    virtual std::optional<std::string> CurrentProfile() const = 0;
    virtual std::string GetCultureName(const std::string& profile) const = 0;
    /// Only here: nothing is synchronised.
    virtual void SetCulture(const std::string& profile, const Engine::Culture& culture) = 0;
    /// Starts the synchronised update of the profile, without waiting for it.
    virtual void StartSynchronizedUpdate(const std::string& profile) = 0;
    virtual const ProfileEvent& OnSelected() const = 0;
    virtual const ProfileEvent& OnUpdated() const = 0;
};

/// Keeps the current player's language and the user-interface locale in step. A profile whose language is offered
/// brings it along when it is selected or the current one changes; a locale that the player picks becomes the current
/// profile's language and is synchronised. Until it is initialised, it leaves the profiles alone.
class ProfileLocaleManager : public Yarv::Glocalization::ILocaleHandler,
                             public Engine::IInitializable,
                             public Engine::IDisposable {
public:
    /// The locale manager is taken from the context on first use, since it is made with this among its handlers.
    ProfileLocaleManager(IProfileCultures& profiles, Engine::Container& context)
        : m_profiles(profiles), m_context(context)
    {}

    void Initialize() override;
    void Dispose() override;
    void OnLocaleSet(const Yarv::Glocalization::GlocalePtr& locale,
                     const Yarv::Glocalization::GlocalePtr& localeUI) override;
    /// Takes the profile's language when it is offered, and otherwise gives the profile the current one.
    void RefreshProfileLocale(const std::string& profile);

private:
    Yarv::Glocalization::LocaleManager& Locales();

    IProfileCultures& m_profiles;
    Engine::Container& m_context;
    Yarv::Glocalization::LocaleManager* m_locales = nullptr;
    Engine::Subscription m_selected;
    Engine::Subscription m_updated;
    bool m_initialized = false;
};

/// Binds the service among the locale handlers of a context that offers an `IProfileCultures`.
namespace ProfileLocaleManagerInstaller {
void Install(Engine::Container& container);
}

} // namespace Account
