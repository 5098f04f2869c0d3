#pragma once

#include "localisation/bundles/localization_module_manager.h"
#include "localisation/bundles/localization_type_manager.h"

namespace Yarv::Glocalization {

/// Loads the bundles that the policy calls for into the type managers, and answers look-ups.
/// A resource type without a manager is logged, and gives an empty value.
class LocalizationManager : public ILocaleHandler, public Engine::IInitializable {
public:
    LocalizationManager(LocalizationModuleManager& modules, const LocaleSettings& settings,
                        const std::vector<ILocalizationTypeManager*>& typeManagers);

    /// A second manager for a type is logged and ignored.
    void RegisterLocalizationManager(ILocalizationTypeManager& manager);
    ILocalizationTypeManager* GetLocalizationManager(std::type_index type) const;
    template <class T>
    Plugin::LocalizationTypeManager<T>* GetLocalizationManager() const
    {
        return dynamic_cast<Plugin::LocalizationTypeManager<T>*>(GetLocalizationManager(typeid(T)));
    }
    std::vector<std::type_index> SupportedLocalizationTypes() const;

    /// Nothing is loaded before `Initialize`.
    void OnLocaleSet(const GlocalePtr& locale, const GlocalePtr& localeUI) override;
    void Initialize() override;
    bool Initialized() const { return m_locale != nullptr; }
    bool IsLocaleLoaded(const GlocalePtr& locale) const { return std::ranges::count(m_loadedLocales, locale) > 0; }

    // The look-ups by type throw `ArgumentException` for a missing key.
    template <class T>
    T Get(const std::string& key) const
    {
        const auto* manager = GetLocalizationManager<T>();
        return manager ? manager->Get(key) : T{};
    }
    template <class T>
    T Get(const std::string& key, const GlocalePtr& locale) const
    {
        const auto* manager = GetLocalizationManager<T>();
        return manager ? manager->Get(key, locale) : T{};
    }
    std::any GetObject(std::type_index type, const std::string& key, const GlocalePtr& locale) const;
    /// The value of the first type that has the key. A missing key is only logged.
    std::any GetObject(const std::string& key, const GlocalePtr& locale) const;
    bool ContainsKey(const std::string& key, const GlocalePtr& locale) const;

    /// A key that several types share is listed once for each.
    std::vector<std::string> GetKeys(const GlocalePtr& locale) const;
    std::vector<std::string> GetKeys(const GlocalePtr& locale, std::type_index type) const;
    template <class T>
    std::vector<std::string> GetKeys(const GlocalePtr& locale) const
    {
        return GetKeys(locale, typeid(T));
    }

    /// For locales that the policy leaves alone.
    void LoadLocalizations(const GlocalePtr& locale);
    void UnloadLocalizations(GlocalePtr locale);

    /// A change takes effect with the next change of locale.
    LocaleManagementPolicy localeManagementPolicy;

private:
    using BundleOperation = void (ILocalizationTypeManager::*)(const ILocalizationBundle&, const GlocalePtr&);

    void Load();
    void ForEachBundle(const GlocalePtr& locale, BundleOperation operation) const;
    ILocalizationTypeManager* FindManager(std::type_index type) const;

    LocalizationModuleManager& m_modules;
    std::vector<ILocalizationTypeManager*> m_typeManagers;
    std::vector<GlocalePtr> m_loadedLocales;
    GlocalePtr m_locale;
    GlocalePtr m_localeUI;
    bool m_started = false;
};

} // namespace Yarv::Glocalization
