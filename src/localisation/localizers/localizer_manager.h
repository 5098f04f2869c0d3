#pragma once

#include "localisation/bundles/localization_manager.h"
#include "localisation/localizers/localized_field.h"

namespace Yarv::Glocalization {

class Localizer;

class ILocalizer {
public:
    virtual ~ILocalizer() = default;
    virtual void Initialize() = 0;
    virtual void Localize(const GlocalePtr& locale, LocalizationManager& localizationManager, bool force) = 0;
};

/// A hook around the localising of the components of one exact type.
class IComponentLocalizer {
public:
    virtual ~IComponentLocalizer() = default;
    virtual std::type_index ComponentType() const = 0;
    virtual void BeforeLocalize(Localizer& localizer, Engine::Component& component) = 0;
    virtual void AfterLocalize(Localizer& localizer, Engine::Component& component) = 0;
};

/// Keeps the localizers and localizable objects of a context, and localises them when they register and whenever the
/// user-interface locale changes. Until it is initialised it only takes note.
class LocalizerManager : public ILocaleHandler, public Engine::IInitializable, public IPrioritizable {
public:
    explicit LocalizerManager(LocalizationManager& localizationManager) : m_localizationManager(localizationManager) {}

    /// After the others, so that the new locale's bundles have been loaded.
    int Priority() const override { return -10; }
    void OnLocaleSet(const GlocalePtr& locale, const GlocalePtr& localeUI) override;
    void Initialize() override;

    /// One that is also an `ILocalizable` counts as that only.
    void Register(ILocalizer& localizer);
    void Unregister(ILocalizer& localizer);
    void Register(ILocalizable& localizable);
    void Unregister(ILocalizable& localizable) { std::erase(m_localizables, &localizable); }
    void Register(IComponentLocalizer& localizer) { m_componentLocalizers.push_back(&localizer); }
    void Unregister(IComponentLocalizer& localizer);

    void UpdateLocalizers(const GlocalePtr& locale);
    void UpdateLocalizer(const GlocalePtr& locale, ILocalizer& localizer, bool force);
    void UpdateLocalizables(const GlocalePtr& locale);

    static void Initialize(ILocalizable& localizable);
    void Localize(ILocalizable& localizable) const { Localize(m_localeUI, localizable); }
    void Localize(const GlocalePtr& locale, ILocalizable& localizable) const;
    /// Writes the member's value, or localises the objects that it holds.
    void Localize(const GlocalePtr& locale, const LocalizedMember& member) const;
    std::any GetObject(std::type_index type, const std::string& key, const GlocalePtr& locale) const;

    void BeforeLocalize(Localizer& localizer, Engine::Component& component) const;
    void AfterLocalize(Localizer& localizer, Engine::Component& component) const;

private:
    bool IsReady() const { return m_initialized && m_localeUI; }
    void UpdateAll();
    std::vector<IComponentLocalizer*> LocalizersOf(const Engine::Component& component) const;

    LocalizationManager& m_localizationManager;
    GlocalePtr m_localeUI;
    std::vector<IComponentLocalizer*> m_componentLocalizers;
    std::vector<ILocalizer*> m_localizers;
    std::vector<ILocalizable*> m_localizables;
    bool m_initialized = false;
};

} // namespace Yarv::Glocalization
