#pragma once

#include "localisation/bundles/localization_bundle.h"
#include "localisation/locales/locale_manager.h"

namespace Yarv::Glocalization {

/// Gives a locale further modules than those that it lists itself.
class ILocalizationModuleProvider {
public:
    virtual ~ILocalizationModuleProvider() = default;
    virtual std::vector<LocalizationModule> GetLocalizationModules(const Glocale& locale) const = 0;
};

/// Turns the entries of a locale's modules into bundles. It keeps none, so each call reads the files anew.
class LocalizationModuleManager : public ILocaleHandler {
public:
    using Bundles = std::vector<std::shared_ptr<ILocalizationBundle>>;

    LocalizationModuleManager(const std::vector<ILocalizationModuleProvider*>& providers,
                              const std::vector<ILocalizationBundleParser*>& parsers);

    void RegisterModuleProvider(ILocalizationModuleProvider& provider);
    void UnregisterModuleProvider(ILocalizationModuleProvider& provider);
    void RegisterBundleParser(ILocalizationBundleParser& parser);
    void UnregisterBundleParser(ILocalizationBundleParser& parser);

    void OnLocaleSet(const GlocalePtr&, const GlocalePtr& localeUI) override { m_localeUI = localeUI; }

    // Without a locale, these take that of the user interface.
    std::vector<LocalizationModule> ObtainLocalizationModules(GlocalePtr locale = nullptr) const;
    /// Throws `InvalidOperationException` for an entry that cannot be loaded.
    Bundles LoadLocalizationModules(GlocalePtr locale = nullptr) const;

private:
    std::shared_ptr<ILocalizationBundle> ParseExternal(const LocalizationModule& module,
                                                       const LocalizationBundleEntry& entry) const;

    GlocalePtr m_localeUI;
    std::vector<ILocalizationBundleParser*> m_bundleParsers;
    std::vector<ILocalizationModuleProvider*> m_moduleProviders;
};

} // namespace Yarv::Glocalization
