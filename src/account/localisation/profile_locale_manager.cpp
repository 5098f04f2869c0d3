#include "account/localisation/profile_locale_manager.h"

namespace Account {

using Yarv::Glocalization::GlocalePtr;
using Yarv::Glocalization::LocaleManager;

LocaleManager& ProfileLocaleManager::Locales()
{
    if (!m_locales)
        m_locales = &m_context.Resolve<LocaleManager>();
    return *m_locales;
}

void ProfileLocaleManager::Initialize()
{
    m_initialized = true;
    if (const auto current = m_profiles.CurrentProfile())
        RefreshProfileLocale(*current);
    m_selected =
        m_profiles.OnSelected().Subscribe([this](const std::string& profile) { RefreshProfileLocale(profile); });
    // Only the player's own changes count: a teacher's import or synchronisation of other pupils leaves the screen's
    // language, and so the player's, as it is.
    m_updated = m_profiles.OnUpdated().Subscribe([this](const std::string& profile) {
        if (m_profiles.CurrentProfile() == profile)
            RefreshProfileLocale(profile);
    });
}

void ProfileLocaleManager::Dispose()
{
    m_selected.Dispose();
    m_updated.Dispose();
}

void ProfileLocaleManager::RefreshProfileLocale(const std::string& profile)
{
    auto& locales = Locales();
    const std::string cultureName = m_profiles.GetCultureName(profile);
    if (locales.IsAvailable(cultureName))
        locales.SetLocaleUI(Engine::Culture{.name = cultureName});
    else if (const auto& current = locales.CurrentLocaleUI())
        m_profiles.SetCulture(profile, current->CultureInfo());
}

void ProfileLocaleManager::OnLocaleSet(const GlocalePtr&, const GlocalePtr& localeUI)
{
    // The locale manager tells its handlers the defaults as it starts, which must not replace the player's choice.
    if (!m_initialized)
        return;
    const auto current = m_profiles.CurrentProfile();
    if (!current || !localeUI || m_profiles.GetCultureName(*current) == localeUI->CultureName())
        return;
    m_profiles.SetCulture(*current, localeUI->CultureInfo());
    m_profiles.StartSynchronizedUpdate(*current);
}

void ProfileLocaleManagerInstaller::Install(Engine::Container& container)
{
    container
        .Bind<ProfileLocaleManager>([](Engine::Container& context) {
            return std::make_unique<ProfileLocaleManager>(context.Resolve<IProfileCultures>(), context);
        })
        .As<Yarv::Glocalization::ILocaleHandler>();
}

} // namespace Account
