#pragma once

#include "engine/device.h"
#include "engine/resources.h"
#include "foundation/core/engine_object.h"
#include "localisation/bundles/localization_module.h"

#include <memory>
#include <optional>

namespace Yarv::Glocalization {

class Glocale;
/// Two locales are the same only when they are the same object.
using GlocalePtr = std::shared_ptr<const Glocale>;

/// One culture of the user interface and the content, with the modules that hold its resources.
class Glocale : public Core::Asset {
public:
    Glocale(std::string assetName, std::string cultureName);

    const std::string& CultureName() const { return m_cultureName; }
    const std::string& DisplayName() const { return displayName.empty() ? m_cultureName : displayName; }
    /// A culture that the system does not know is shown by its name.
    const Engine::Culture& CultureInfo() const;

    /// The locale that answers for what this one lacks, if any.
    const GlocalePtr& BaseLocale() const { return m_baseLocale; }
    /// Throws `ArgumentException`, naming the locales, when that would close a circle.
    void SetBaseLocale(GlocalePtr baseLocale);

    std::string displayName;
    const Engine::Picture* flagSmall = nullptr;
    const Engine::Picture* flagMedium = nullptr;
    const Engine::Picture* flagBig = nullptr;
    std::vector<LocalizationModule> localizationModules;

private:
    std::string m_cultureName;
    GlocalePtr m_baseLocale;
    mutable std::optional<Engine::Culture> m_cultureInfo;
};

/// The locale, its base, the base of that, and so on.
std::vector<GlocalePtr> FallbackChain(GlocalePtr locale);

/// The cultures that the system knows, for authoring tools.
namespace CultureInfoUtils {

/// Sorted by name; the display names are in the same order.
std::vector<std::string>& AvailableSpecificCultureNames();
std::vector<std::string>& AvailableSpecificCultureDisplayNames();
std::vector<std::string>& AvailableNeutralCultureNames();

} // namespace CultureInfoUtils
} // namespace Yarv::Glocalization
