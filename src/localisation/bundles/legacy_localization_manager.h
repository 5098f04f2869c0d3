#pragma once

#include "localisation/bundles/localization_manager.h"

namespace Glimmerax::AccountServices {

/// Looks texts up in the current user-interface locale for code that no container reaches. The newest instance serves.
class LegacyLocalizationManager {
public:
    LegacyLocalizationManager(const Yarv::Glocalization::LocaleManager& locales,
                              const Yarv::Glocalization::LocalizationManager& localizations);
    LegacyLocalizationManager(const LegacyLocalizationManager&) = delete;
    LegacyLocalizationManager& operator=(const LegacyLocalizationManager&) = delete;
    ~LegacyLocalizationManager();

    static bool IsReady();
    /// Nothing for a missing key, or a value that is no text. Throws `InvalidOperationException` unless ready.
    static std::optional<std::string> Get(const std::string& key);
    /// The formatted text, or the key when there is none or it is empty.
    static std::string Get(const std::string& key, const std::vector<std::string>& arguments);
    /// The fallback stands in while the look-up is not ready.
    static std::optional<std::string> GetWithFallback(const std::string& key, std::string fallback);

private:
    const Yarv::Glocalization::LocaleManager& m_locales;
    const Yarv::Glocalization::LocalizationManager& m_localizations;
};

namespace LegacyLocalizationManagerInstaller {
void Install(Engine::Container& container);
}

} // namespace Glimmerax::AccountServices
