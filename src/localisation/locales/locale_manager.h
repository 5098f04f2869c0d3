#pragma once

#include "engine/container.h"
#include "localisation/locales/locale_settings.h"

namespace Yarv::Glocalization {

/// Is told both current locales when it registers, and whenever either changes.
class ILocaleHandler {
public:
    virtual ~ILocaleHandler() = default;
    virtual void OnLocaleSet(const GlocalePtr& locale, const GlocalePtr& localeUI) = 0;
};

/// For a handler that must be told before or after the others, which have priority 0. Higher comes first.
class IPrioritizable {
public:
    virtual ~IPrioritizable() = default;
    virtual int Priority() const = 0;
};

/// Owns the registered locales, and the current and default ones for the content and for the user interface.
/// A setter throws `ArgumentOutOfRangeException` for a locale that is not registered; names must match exactly.
class LocaleManager : public Engine::IInitializable {
public:
    LocaleManager(LocaleSettings settings, const std::vector<ILocaleHandler*>& handlers);

    /// Tells no handler. The defaults need not be among the listed locales.
    void SetLocaleSettings(LocaleSettings settings);
    void Initialize() override { NotifyLocaleHandlers(); }
    bool Initialized() const { return m_currentLocale && m_currentLocaleUI; }

    const GlocalePtr& DefaultLocale() const { return m_defaultLocale; }
    const GlocalePtr& DefaultLocaleUI() const { return m_defaultLocaleUI; }
    const GlocalePtr& CurrentLocale() const { return m_currentLocale; }
    const GlocalePtr& CurrentLocaleUI() const { return m_currentLocaleUI; }
    const std::vector<GlocalePtr>& AvailableLocales() const { return m_locales; }

    void RegisterLocale(GlocalePtr locale);
    void UnregisterLocale(GlocalePtr locale);
    bool IsAvailable(const GlocalePtr& locale) const;
    bool IsAvailable(const std::string& localeName) const { return GetLocale(localeName) != nullptr; }
    bool IsAvailable(const Engine::Culture& culture) const { return GetLocale(culture) != nullptr; }
    GlocalePtr GetLocale(const std::string& localeName) const;
    GlocalePtr GetLocale(const Engine::Culture& culture) const { return GetLocale(culture.name); }

    // Each takes a locale, a culture name or a culture.
    void SetLocale(const auto& locale) { SetCurrent(m_currentLocale, Require(locale)); }
    void SetDefaultLocale(const auto& locale) { m_defaultLocale = Require(locale); }
    void SetDefaultLocaleUI(const auto& locale) { m_defaultLocaleUI = Require(locale); }
    void SetLocaleUI(const GlocalePtr& locale) { SetCurrent(m_currentLocaleUI, Require(locale)); }
    void SetLocaleUI(const std::string& localeName);
    void SetLocaleUI(const Engine::Culture& culture) { SetLocaleUI(culture.name); }

    /// Handlers may register and leave while they are being told.
    void RegisterLocaleHandler(ILocaleHandler& handler);
    void UnregisterLocaleHandler(ILocaleHandler& handler);
    bool IsLocaleHandlerRegistered(const ILocaleHandler& handler) const { return Holds(&handler); }
    /// A handler's failure ends the pass and reaches the caller.
    void NotifyLocaleHandlers();

private:
    GlocalePtr Require(const GlocalePtr& locale) const;
    GlocalePtr Require(const std::string& localeName) const;
    GlocalePtr Require(const Engine::Culture& culture) const;
    void SetCurrent(GlocalePtr& current, GlocalePtr locale);
    bool Holds(const ILocaleHandler* handler) const;
    void Tell(ILocaleHandler& handler) const;

    std::vector<ILocaleHandler*> m_localeHandlers;
    std::vector<GlocalePtr> m_locales;
    GlocalePtr m_defaultLocale;
    GlocalePtr m_defaultLocaleUI;
    GlocalePtr m_currentLocale;
    GlocalePtr m_currentLocaleUI;
};

} // namespace Yarv::Glocalization
