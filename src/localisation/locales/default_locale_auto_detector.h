#pragma once

#include "localisation/locales/locale_settings.h"

namespace Glimmerax::AccountServices {

/// Makes the locale that suits the device the default one. It runs before the localisation framework is installed.
class DefaultLocaleAutoDetectorInstaller {
public:
    explicit DefaultLocaleAutoDetectorInstaller(Yarv::Glocalization::LocaleSettings& settings) : m_settings(settings) {}

    /// When no locale suits, the authored defaults stay.
    void InstallBindings() const;
    Yarv::Glocalization::GlocalePtr GetStartupLocale() const;
    /// "fi", "fr" or "nb" for those languages, and "en" for any other.
    static std::string GetCurrentCulture();

private:
    Yarv::Glocalization::LocaleSettings& m_settings;
};

} // namespace Glimmerax::AccountServices
