#pragma once

#include "localisation/locales/glocale.h"

namespace Yarv::Glocalization {

/// Which locales' bundles are kept in memory.
enum class LocaleManagementPolicy {
    /// The user-interface locale is loaded, and nothing is unloaded.
    Manual,
    /// Its base locales are loaded too.
    ManualCascade,
    /// And every other locale is unloaded.
    AutoCascade,
};

/// Declares that a locale could be downloaded. Nothing downloads one.
struct RemoteLocale {
    GlocalePtr locale;
    std::string assetBundleName;

    std::string Name() const { return locale ? locale->CultureName() : "none"; }
};

/// The locales that a build offers.
struct LocaleSettings {
    GlocalePtr defaultLocale;
    GlocalePtr defaultLocaleUI;
    LocaleManagementPolicy localeManagementPolicy = LocaleManagementPolicy::Manual;
    std::vector<GlocalePtr> locales;
    std::vector<RemoteLocale> remoteLocales;

    /// The locale of each remote locale, a missing one too.
    std::vector<GlocalePtr> DownloadableLocales() const;
};

/// Reads the JSON form that docs/localising-a-screen.md describes. Throws `FormatException` for a faulty text, an
/// unknown locale or a circle of base locales.
LocaleSettings ParseLocaleSettings(std::string_view text);
/// The same from a resource, which must exist.
LocaleSettings LoadLocaleSettings(const std::string& resourcePath);

} // namespace Yarv::Glocalization
