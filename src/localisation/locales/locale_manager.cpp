/*
 * Keeps the available locales, the current and default ones, and the handlers that are told when a
 * current one changes. Setters pass their argument through Require, which turns a locale, name or
 * culture into a registered locale or throws; for a current locale, SetCurrent then stores it and
 * notifies. Handlers are held as plain pointers in order of priority, so each must stay alive
 * until it is unregistered.
 */
#include "localisation/locales/locale_manager.h"

#include "engine/errors.h"

namespace Yarv::Glocalization {

using Engine::ArgumentException;

namespace {

int PriorityOf(const ILocaleHandler* handler)
{
    // Priority is an optional second interface of the handler's object, so it takes a cast at run
    // time to find it.
    const auto* prioritizable = dynamic_cast<const IPrioritizable*>(handler);
    return prioritizable ? prioritizable->Priority() : 0;
}

[[noreturn]] void FailOutOfRange(const std::string& text)
{
    throw Engine::ArgumentOutOfRangeException{"The argument is out of range: " + text};
}

[[noreturn]] void FailNotAvailable(const std::string& name)
{
    FailOutOfRange("The given locale (" + name + ") is not available in the current settings");
}

} // namespace

LocaleManager::LocaleManager(LocaleSettings settings, const std::vector<ILocaleHandler*>& handlers)
{
    // The settings come first, so that both current locales are set when the loop registers the
    // handlers and each is told at once.
    SetLocaleSettings(std::move(settings));
    for (auto* handler : handlers)
        RegisterLocaleHandler(*handler);
}

void LocaleManager::SetLocaleSettings(LocaleSettings settings)
{
    // Both defaults are checked before anything changes, so settings that lack one leave the
    // manager as it was.
    if (!settings.defaultLocale)
        throw ArgumentException{"Invalid locale settings: default locale must be defined"};
    if (!settings.defaultLocaleUI)
        throw ArgumentException{"Invalid locale settings: default locale UI must be defined"};
    m_locales.clear();
    for (const auto& locale : settings.locales)
        RegisterLocale(locale);
    // The current locales go back to the defaults, whatever a setter chose before.
    m_currentLocale = m_defaultLocale = settings.defaultLocale;
    m_currentLocaleUI = m_defaultLocaleUI = settings.defaultLocaleUI;
}

void LocaleManager::RegisterLocale(GlocalePtr locale)
{
    if (!locale)
        throw Engine::ArgumentNullException{"locale"};
    // Compares objects, not names. Two locales with one culture name can both be registered, and
    // GetLocale then returns the earlier.
    if (IsAvailable(locale))
        throw ArgumentException{"The given locale " + locale->CultureName() + " was already added"};
    m_locales.push_back(std::move(locale));
}

void LocaleManager::UnregisterLocale(GlocalePtr locale)
{
    if (!locale)
        throw Engine::ArgumentNullException{"locale"};
    const std::string given = "The given locale " + locale->CultureName();
    if (!IsAvailable(locale))
        throw ArgumentException{given + " cannot be removed: not found"};
    // Only the two current locales are protected. A default one can leave the list and is still
    // returned as the default.
    if (locale == m_currentLocale)
        throw ArgumentException{given + " is the current locale, it cannot be removed"};
    if (locale == m_currentLocaleUI)
        throw ArgumentException{given + " is the current UI locale, it cannot be removed"};
    std::erase(m_locales, locale);
}

bool LocaleManager::IsAvailable(const GlocalePtr& locale) const
{
    return std::ranges::find(m_locales, locale) != m_locales.end();
}

GlocalePtr LocaleManager::GetLocale(const std::string& localeName) const
{
    // The whole name must match: "de" does not find "de-AT".
    const auto found = std::ranges::find(m_locales, localeName, &Glocale::CultureName);
    return found == m_locales.end() ? nullptr : *found;
}

void LocaleManager::SetLocaleUI(const std::string& localeName)
{
    if (!IsAvailable(localeName))
        FailNotAvailable(localeName);
    SetLocaleUI(GetLocale(localeName));
}

GlocalePtr LocaleManager::Require(const GlocalePtr& locale) const
{
    // RegisterLocale keeps null out of the list, so a null locale fails here, with an empty name
    // in the message.
    if (!IsAvailable(locale))
        FailNotAvailable(locale ? locale->CultureName() : "");
    return locale;
}

GlocalePtr LocaleManager::Require(const std::string& localeName) const
{
    if (!IsAvailable(localeName))
        FailOutOfRange("The given locale name (" + localeName + ") does not correspond to any existing locale");
    return GetLocale(localeName);
}

GlocalePtr LocaleManager::Require(const Engine::Culture& culture) const
{
    if (!IsAvailable(culture))
        FailOutOfRange("The given culture info (" + culture.name + ") does not correspond to any existing locale");
    return GetLocale(culture);
}

void LocaleManager::SetCurrent(GlocalePtr& current, GlocalePtr locale)
{
    // The new locale is stored before the comparison with the old one, so handlers already see it,
    // and it stays set if one of them throws. Setting the same object again tells nobody.
    if (std::exchange(current, locale) != locale)
        NotifyLocaleHandlers();
}

void LocaleManager::RegisterLocaleHandler(ILocaleHandler& handler)
{
    if (Holds(&handler))
        throw ArgumentException{"Locale Handler '" + Engine::NameOf(typeid(handler)) + "' is already registered"};
    // The list runs from high to low, and a newcomer goes behind its equals. With priorities 5, 0,
    // 0, a new 3 lands after the 5 and a new 0 at the end.
    m_localeHandlers.insert(
        std::ranges::upper_bound(m_localeHandlers, PriorityOf(&handler), std::greater{}, PriorityOf), &handler);
    // Told after it has been inserted, so a handler that throws here remains registered.
    if (Initialized())
        Tell(handler);
}

void LocaleManager::UnregisterLocaleHandler(ILocaleHandler& handler)
{
    if (std::erase(m_localeHandlers, &handler) == 0) {
        throw ArgumentException{"Impossible to unregister locale handler '" + Engine::NameOf(typeid(handler)) +
                                "' because it is not registered"};
    }
}

void LocaleManager::NotifyLocaleHandlers()
{
    // One that registers meanwhile has been told by that.
    for (auto* handler : std::vector{m_localeHandlers}) {
        // The loop runs over a copy because handlers may change the list. One that has left since
        // may no longer exist, so its pointer is looked up before it is used.
        if (Holds(handler))
            Tell(*handler);
    }
}

bool LocaleManager::Holds(const ILocaleHandler* handler) const
{
    return std::ranges::find(m_localeHandlers, handler) != m_localeHandlers.end();
}

void LocaleManager::Tell(ILocaleHandler& handler) const
{
    // Passes copies, so that a handler which sets a locale during the call does not see its own
    // arguments change. The members are read afresh for each handler: after such a nested change,
    // the rest of the outer pass reports the newer locales.
    handler.OnLocaleSet(GlocalePtr{m_currentLocale}, GlocalePtr{m_currentLocaleUI});
}

} // namespace Yarv::Glocalization
