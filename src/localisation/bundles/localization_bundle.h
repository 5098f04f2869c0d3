#pragma once

#include "foundation/core/engine_object.h"
#include "localisation/bundles/resource_types.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Yarv::Glocalization {

/// One keyed resource.
template <class T>
struct Localization {
    std::string key;
    T resource{};
};

/// A set of keyed resources of one type, for one locale.
class ILocalizationBundle : public Core::Asset {
public:
    virtual std::type_index LocalizationType() const = 0;
};

template <class T>
class LocalizationBundle : public ILocalizationBundle {
public:
    using Resource = T;

    std::type_index LocalizationType() const override { return typeid(T); }
    bool ContainsKey(const std::string& key) const
    {
        return std::ranges::find(localizations, key, &Localization<T>::key) != localizations.end();
    }

    std::vector<Localization<T>> localizations;
};

/// Builds bundles from files of a format of its own.
class ILocalizationBundleParser {
public:
    virtual ~ILocalizationBundleParser() = default;
    virtual std::type_index LocalizationType() const = 0;
    /// The kind of resource that it reads.
    virtual std::type_index ExternalBundleType() const = 0;
    /// Without the dot.
    virtual std::string ExternalBundleExtension() const = 0;
    virtual std::string ExternalBundleFormat() const = 0;
    virtual std::shared_ptr<ILocalizationBundle> Parse(const std::string& bundlePath) const = 0;
};

} // namespace Yarv::Glocalization
