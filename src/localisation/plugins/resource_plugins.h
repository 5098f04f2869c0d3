#pragma once

#include "localisation/bundles/localization_type_manager.h"

/// For each resource type: its bundle, its type manager, and the plugin that installs the manager.
namespace Yarv::Glocalization::Plugin {

struct LocalizationTextBundle : LocalizationBundle<std::string> {
    void AddText(std::string key, std::string text) { localizations.push_back({std::move(key), std::move(text)}); }
};
struct LocalizationSpriteBundle : LocalizationBundle<Sprite> {};
struct LocalizationFontBundle : LocalizationBundle<Font> {};
struct LocalizationAudioClipBundle : LocalizationBundle<AudioClip> {};
struct LocalizationFontAssetBundle : LocalizationBundle<FontAsset> {};

/// Reads a bundle asset: {"type": "Sprite", "localizations": {"key": "resource", ...}}. Null when the text is none.
std::shared_ptr<ILocalizationBundle> ParseBundleAsset(std::string_view text);

template <class Bundle>
struct TypeManagerOf : LocalizationTypeManager<typename Bundle::Resource> {
    using Resource = typename Bundle::Resource;
    std::type_index LocalizationBundleType() const override { return typeid(Bundle); }
};

struct LocalizationTextManager : TypeManagerOf<LocalizationTextBundle> {};
struct LocalizationSpriteManager : TypeManagerOf<LocalizationSpriteBundle> {};
struct LocalizationFontManager : TypeManagerOf<LocalizationFontBundle> {};
struct LocalizationAudioClipManager : TypeManagerOf<LocalizationAudioClipBundle> {};
struct LocalizationFontAssetManager : TypeManagerOf<LocalizationFontAssetBundle> {};

/// Reads text bundles from ".txt" files of key=value lines. No line makes it fail: a malformed one and a repeated key
/// are logged and skipped, and a missing file gives an empty bundle. A value that marks its phrases keeps each whole on
/// a line: see `KeepPhrasesWhole`.
class LocalizationTextBundleDotPropertiesParser : public ILocalizationBundleParser {
public:
    std::type_index LocalizationType() const override { return typeid(std::string); }
    std::type_index ExternalBundleType() const override { return typeid(std::string); }
    std::string ExternalBundleExtension() const override { return "txt"; }
    std::string ExternalBundleFormat() const override { return "DotProperties"; }
    std::shared_ptr<ILocalizationBundle> Parse(const std::string& bundlePath) const override;

    static std::shared_ptr<LocalizationTextBundle> ParseText(std::string_view text);
};

/// Teaches a context's localisation one resource type.
class ILocalizationPlugin {
public:
    virtual ~ILocalizationPlugin() = default;
    virtual void Install(Engine::Container& container) const = 0;
};

template <class Manager>
class LocalizationPluginInstaller : public ILocalizationPlugin {
public:
    void Install(Engine::Container& container) const override
    {
        container.BindSingle<Manager>()
            .template As<LocalizationTypeManager<typename Manager::Resource>, ILocalizationTypeManager,
                         ILocaleHandler>();
    }
};

struct LocalizationTextInstaller : LocalizationPluginInstaller<LocalizationTextManager> {
    void Install(Engine::Container& container) const override;
};
struct LocalizationSpriteInstaller : LocalizationPluginInstaller<LocalizationSpriteManager> {};
struct LocalizationFontInstaller : LocalizationPluginInstaller<LocalizationFontManager> {};
struct LocalizationAudioClipInstaller : LocalizationPluginInstaller<LocalizationAudioClipManager> {};
struct LocalizationFontAssetInstaller : LocalizationPluginInstaller<LocalizationFontAssetManager> {};

using Plugins = std::vector<std::shared_ptr<const ILocalizationPlugin>>;

/// The five above.
Plugins AllPlugins();

} // namespace Yarv::Glocalization::Plugin
