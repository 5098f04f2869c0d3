/*
 * Fills the table in which localised members are looked up by name. AddResourceType enters the
 * bundle, manager and installer of one resource type, and the constructor calls it for text,
 * sprites, fonts, audio clips and font assets before adding the parser and the components.
 * LocalizedMember::Resolve searches the type information that comes from this table.
 */
#include "localisation/localizers/screen_localizer.h"
#include "localisation/plugins/resource_plugins.h"

namespace Yarv::Glocalization {

using namespace Plugin;
using Core::TypeTable;
using Engine::AudioSource;
using Engine::Component;

namespace {

constexpr const char* Library = "localisation";

// The three arguments must belong together: T is taken from the bundle, and the manager is entered
// as extending the manager of that same T.
template <class Bundle, class Manager, class Installer>
void AddResourceType(TypeTable& table)
{
    using T = typename Bundle::Resource;
    // The generic bases share one name across resource types and differ by T.
    table.Add<LocalizationBundle<T>>(Library).template InstanceOf<T>("LocalizationBundle");
    table.Add<Bundle>(Library).template Extends<LocalizationBundle<T>>();
    table.Add<LocalizationTypeManager<T>>(Library)
        .template InstanceOf<T>("LocalizationTypeManager")
        .template Implements<ILocalizationTypeManager>();
    table.Add<Manager>(Library).template Extends<LocalizationTypeManager<T>>();
    table.Add<Installer>(Library).template Implements<ILocalizationPlugin>();
}

struct FrameworkTypes : TypeTable {
    FrameworkTypes()
    {
        // LocalizedMember asks whether a held type implements this interface to tell nested
        // objects from plain values.
        AddInterface<ILocalizable>(Library);
        AddResourceType<LocalizationTextBundle, LocalizationTextManager, LocalizationTextInstaller>(*this);
        AddResourceType<LocalizationSpriteBundle, LocalizationSpriteManager, LocalizationSpriteInstaller>(*this);
        AddResourceType<LocalizationFontBundle, LocalizationFontManager, LocalizationFontInstaller>(*this);
        AddResourceType<LocalizationAudioClipBundle, LocalizationAudioClipManager, LocalizationAudioClipInstaller>(
            *this);
        AddResourceType<LocalizationFontAssetBundle, LocalizationFontAssetManager, LocalizationFontAssetInstaller>(
            *this);
        Add<LocalizationTextBundleDotPropertiesParser>(Library).Implements<ILocalizationBundleParser>();

        Add<Localizer>(Library).Extends<Component>();
        // Reading or writing "clip" by name goes through this getter and setter.
        Add<AudioSource>("engine").Extends<Component>().Property("clip", &AudioSource::Clip, &AudioSource::SetClip);
        Add<ControlMembers>(Library)
            .Extends<Component>()
            .Property("text", &ControlMembers::GetText, &ControlMembers::SetText)
            .Property("font", &ControlMembers::GetFont, &ControlMembers::SetFont)
            .Property("sprite", &ControlMembers::GetSprite, &ControlMembers::SetSprite);
    }
};

} // namespace

TypeTable& LocalizableTypeTable()
{
    // Created on the first call and the same for every caller, so types that a library adds are
    // found by all later lookups.
    static FrameworkTypes table;
    return table;
}

} // namespace Yarv::Glocalization
