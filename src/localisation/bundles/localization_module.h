#pragma once

#include "foundation/engine_names.h"

#include <string>
#include <vector>

namespace Yarv::Glocalization {

enum class LocalizationBundleMode {
    /// A bundle asset: a JSON file that states its resource type.
    Standard,
    /// A file in another format, which a parser reads.
    External,
};

/// Names the file of one bundle.
struct LocalizationBundleEntry {
    LocalizationBundleMode localizationBundleMode = LocalizationBundleMode::Standard;
    /// A path in which "/Resources/" stands for the assets folder.
    std::string localizationBundlePath;
    /// For an external entry: the resource type, which with the extension chooses the parser.
    std::string localizationTypeName;
    /// A note for authors; the loader does not read it.
    std::string externalLocalizationBundleFormat;

    /// Without the dot.
    std::string Extension() const;
    /// What follows the first "/Resources/", without the extension; empty when there is no such marker.
    std::string LocalizationBundleResourcePath() const;
};

/// The bundles that one part of the program brings for one locale.
struct LocalizationModule {
    std::string name;
    std::vector<LocalizationBundleEntry> localizationBundleEntries;
};

} // namespace Yarv::Glocalization
