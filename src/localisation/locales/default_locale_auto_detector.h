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
    /// The device's language ("de", "ja", "nb" for any Norwegian), and "en" when the device names none.
    static std::string GetCurrentCulture();

private:
    Yarv::Glocalization::LocaleSettings& m_settings;
};

} // namespace Glimmerax::AccountServices
