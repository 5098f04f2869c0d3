/*
 * Turns resource text into localization bundles and binds the types that handle them. A JSON asset
 * goes through `ParseBundleAsset`, which tries the bundle types in turn, and key=value lines go
 * through `ParseText`. The installers work apart from both and only bind types in a container.
 */
#include "localisation/plugins/resource_plugins.h"

#include "engine/json.h"
#include "engine/log.h"
#include "foundation/text/key_value_lines.h"
#include "localisation/bundles/phrase_breaks.h"

namespace Yarv::Glocalization::Plugin {

using Engine::Json;

namespace {

/// The bundle of the first of these types that the asset states, or null.
template <class Bundle, class... Others>
std::shared_ptr<ILocalizationBundle> ReadBundle(const Json& asset)
{
    using T = typename Bundle::Resource;
    // One bundle type is compared at a time: a sprite asset fails the text comparison and is read
    // by the next recursion.
    if (asset.at("type") == ResourceTypeName(typeid(T))) {
        const auto bundle = std::make_shared<Bundle>();
        for (const auto& [key, resource] : asset.at("localizations").items())
            bundle->localizations.push_back({key, ResourceNamed<T>(resource.template get<std::string>())});
        return bundle;
    }
    // Tested at compile time, since `ReadBundle` cannot be instantiated with no types left.
    if constexpr (sizeof...(Others) > 0)
        return ReadBundle<Others...>(asset);
    return nullptr;
}

} // namespace

std::shared_ptr<ILocalizationBundle> ParseBundleAsset(std::string_view text)
{
    try {
        // An asset of an unlisted type gives null without a log line; one that throws on the way
        // is logged below.
        return ReadBundle<LocalizationTextBundle, LocalizationSpriteBundle, LocalizationFontBundle,
                          LocalizationAudioClipBundle, LocalizationFontAssetBundle>(Engine::ParseJson(text));
    } catch (const std::exception& error) {
        Engine::Log::Info(std::string{"Not a localization bundle: "} + error.what());
        return nullptr;
    }
}

std::shared_ptr<ILocalizationBundle>
LocalizationTextBundleDotPropertiesParser::Parse(const std::string& bundlePath) const
{
    const auto text = Engine::Resources::LoadText(bundlePath);
    if (!text)
        Engine::Log::Error("No text found for resource: " + bundlePath);
    const auto bundle = ParseText(text.value_or(""));
    bundle->SetName(bundlePath);
    return bundle;
}

std::shared_ptr<LocalizationTextBundle> LocalizationTextBundleDotPropertiesParser::ParseText(std::string_view text)
{
    auto bundle = std::make_shared<LocalizationTextBundle>();
    for (auto& [key, value] : Glimmerax::KeyValueLines::Parse(text)) {
        // The first of two equal keys wins: of a=1 and then a=2, the bundle keeps 1.
        if (bundle->ContainsKey(key))
            Engine::Log::Info("Key already in dictionary : " + key);
        else
            bundle->AddText(std::move(key), KeepPhrasesWhole(value));
    }
    return bundle;
}

void LocalizationTextInstaller::Install(Engine::Container& container) const
{
    // The override replaces the base's method, so without this call the text manager would not be
    // bound.
    LocalizationPluginInstaller::Install(container);
    container.BindSingle<LocalizationTextBundleDotPropertiesParser>().As<ILocalizationBundleParser>();
}

Plugins AllPlugins()
{
    // A further resource type has to join both this list and the one in `ParseBundleAsset`.
    return {std::make_shared<LocalizationTextInstaller>(), std::make_shared<LocalizationSpriteInstaller>(),
            std::make_shared<LocalizationFontInstaller>(), std::make_shared<LocalizationAudioClipInstaller>(),
            std::make_shared<LocalizationFontAssetInstaller>()};
}

} // namespace Yarv::Glocalization::Plugin
