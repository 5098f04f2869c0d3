/*
 * Cuts an entry's path into the two strings that loading works with: the extension, which helps to
 * choose a parser, and the path below the resources folder.
 */
#include "localisation/bundles/localization_module.h"

#include "engine/text.h"

#include <filesystem>

namespace Yarv::Glocalization {

std::string LocalizationBundleEntry::Extension() const
{
    return Engine::ReplaceAll(std::filesystem::path{localizationBundlePath}.extension().native(), ".", "");
}

std::string LocalizationBundleEntry::LocalizationBundleResourcePath() const
{
    constexpr std::string_view Marker = "/Resources/";
    const auto at = localizationBundlePath.find(Marker);
    if (at == std::string::npos)
        return {};
    const auto extension = std::filesystem::path{localizationBundlePath}.extension();
    // In "Assets/Resources/Texts/en.csv" the marker starts at 6 and is 11 long, so the rest from
    // 17 on, "Texts/en.csv", becomes "Texts/en".
    return Engine::ReplaceAll(localizationBundlePath.substr(at + Marker.size()), extension.native(), "");
}

} // namespace Yarv::Glocalization
