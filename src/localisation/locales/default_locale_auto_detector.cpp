#include "localisation/locales/default_locale_auto_detector.h"

#include "engine/log.h"

namespace Glimmerax::AccountServices {

using Yarv::Glocalization::GlocalePtr;
namespace Log = Engine::Log;

namespace {

/// The device's language, with its name in English; nothing when the system does not know it.
std::optional<Engine::Culture> SystemLanguage()
{
    const std::string culture = Engine::Device().CurrentCulture().name;
    const std::string language = culture.substr(0, culture.find('-'));
    if (language == "nb" || language == "nn" || language == "no")
        return Engine::Culture{"nb", "Norwegian"};
    return Engine::Device().FindCulture(language);
}

} // namespace

void DefaultLocaleAutoDetectorInstaller::InstallBindings() const
{
    if (const auto locale = GetStartupLocale())
        m_settings.defaultLocale = m_settings.defaultLocaleUI = locale;
}

std::string DefaultLocaleAutoDetectorInstaller::GetCurrentCulture()
{
    // Every language the device names is offered: the locales on the list decide which of them the program speaks.
    std::string language = SystemLanguage().value_or(Engine::Culture{}).name;
    if (language.empty())
        language = "en";
    Log::Info("current system language " + language);
    return language;
}

GlocalePtr DefaultLocaleAutoDetectorInstaller::GetStartupLocale() const
{
    const auto first = [&](auto matches) -> GlocalePtr {
        const auto found =
            std::ranges::find_if(m_settings.locales, matches, &Yarv::Glocalization::Glocale::CultureName);
        return found == m_settings.locales.end() ? nullptr : *found;
    };

    const std::string culture = GetCurrentCulture();
    Log::Info("Auto detected current culture " + culture);
    if (auto exact = first([&](const std::string& name) { return name == culture; }))
        return exact;
    // The device's own region before any other, where the list holds two of one language (Chinese in two scripts).
    const std::string device = Engine::Device().CurrentCulture().name;
    if (device.starts_with(culture + '-'))
        if (auto regional = first([&](const std::string& name) { return name == device; }))
            return regional;
    if (auto regional = first([&](const std::string& name) { return name.starts_with(culture + '-'); }))
        return regional;

    const auto language = SystemLanguage();
    if (!language)
        return nullptr;
    Log::Info("Failed to retrieve locale for culture: " + culture + ", try with Language");
    return first([&](const std::string& name) { return name == language->displayName; });
}

} // namespace Glimmerax::AccountServices
