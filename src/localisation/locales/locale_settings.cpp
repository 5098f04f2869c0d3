/*
 * Turns JSON text into LocaleSettings. ReadSettings first creates every locale and enters it by
 * name, then resolves base, remote and default locales through that map, so an entry may refer to
 * one that stands later in the text. ParseLocaleSettings gives failures on the way a common
 * exception type, and LoadLocaleSettings fetches the text from a resource first.
 */
#include "localisation/locales/locale_settings.h"

#include "engine/errors.h"
#include "engine/json.h"

#include <map>

namespace Yarv::Glocalization {

using Engine::FormatException;
using Engine::Json;

namespace {

// Finds the exact name among the choices. The result is a copy, so callers can pass a map that
// lives only for the call. `kind` is only for the message, as in "There is no mode named Fast".
template <class T>
T Named(const std::map<std::string, T>& choices, const Json& name, const char* kind)
{
    const auto found = choices.find(name.get<std::string>());
    if (found == choices.end())
        throw FormatException{std::string{"There is no "} + kind + " named " + name.get<std::string>()};
    return found->second;
}

LocalizationModule ReadModule(const Json& json)
{
    using enum LocalizationBundleMode;
    // Keys read with `at` must be present, while those read with `value` have a default: an entry
    // needs a mode and a path, but its type and format may be missing and are then empty.
    LocalizationModule module{json.at("name")};
    for (const Json& entry : json.at("localizationBundleEntries")) {
        module.localizationBundleEntries.push_back({
            Named<LocalizationBundleMode>({{"Standard", Standard}, {"External", External}}, entry.at("mode"), "mode"),
            entry.at("path"),
            entry.value("type", ""),
            entry.value("format", ""),
        });
    }
    return module;
}

// Returns a pointer to a mutable locale because its base is set later; the settings then share the
// same object as const.
std::shared_ptr<Glocale> ReadLocale(const Json& json)
{
    auto locale = std::make_shared<Glocale>(json.at("name"), json.at("cultureName"));
    locale->displayName = json.value("displayName", "");
    locale->flagSmall = Engine::Resources::LoadPicture(json.value("flagSmall", ""));
    locale->flagMedium = Engine::Resources::LoadPicture(json.value("flagMedium", ""));
    locale->flagBig = Engine::Resources::LoadPicture(json.value("flagBig", ""));
    for (const Json& module : json.value("localizationModules", Json::array()))
        locale->localizationModules.push_back(ReadModule(module));
    return locale;
}

LocaleSettings ReadSettings(const Json& json)
{
    using enum LocaleManagementPolicy;
    LocaleSettings settings;
    // Keyed by asset name, not by culture name, and it holds the locales that are not offered as
    // well.
    std::map<std::string, std::shared_ptr<Glocale>> byName;
    for (const Json& entry : json.at("locales")) {
        const auto locale = ReadLocale(entry);
        if (!byName.emplace(locale->Name(), locale).second)
            throw FormatException{"Two locales are named " + locale->Name()};
        // A locale with "offered" set to false stays out of the list but can still be named as a
        // base, a remote or a default locale.
        if (entry.value("offered", true))
            settings.locales.push_back(locale);
    }

    const auto localeIn = [&](const Json& owner, const char* key) {
        // A missing key gives null, whereas a key with an unknown name throws.
        return owner.contains(key) ? Named(byName, owner.at(key), "locale") : nullptr;
    };
    // Needs the complete map, hence a second pass over the same entries. An entry without
    // "baseLocale" gets a null base, which ends its fallback chain.
    for (const Json& entry : json.at("locales"))
        localeIn(entry, "name")->SetBaseLocale(localeIn(entry, "baseLocale"));
    for (const Json& entry : json.value("remoteLocales", Json::array()))
        settings.remoteLocales.push_back({localeIn(entry, "locale"), entry.value("assetBundleName", "")});
    // A missing default is no error here and stays null; LocaleManager::SetLocaleSettings throws
    // if it is still null by then. The policy below has to be given.
    settings.defaultLocale = localeIn(json, "defaultLocale");
    settings.defaultLocaleUI = localeIn(json, "defaultLocaleUI");
    settings.localeManagementPolicy = Named<LocaleManagementPolicy>(
        {{"Manual", Manual}, {"ManualCascade", ManualCascade}, {"AutoCascade", AutoCascade}},
        json.at("localeManagementPolicy"), "policy");
    return settings;
}

} // namespace

std::vector<GlocalePtr> LocaleSettings::DownloadableLocales() const
{
    std::vector<GlocalePtr> downloadable;
    downloadable.reserve(remoteLocales.size());
    for (const auto& remote : remoteLocales)
        downloadable.push_back(remote.locale);
    return downloadable;
}

LocaleSettings ParseLocaleSettings(std::string_view text)
{
    try {
        return ReadSettings(Engine::ParseJson(text));
    } catch (const std::exception& error) {
        // Catches broadly, so that the ArgumentException which SetBaseLocale throws for a circle
        // also reaches the caller as a FormatException.
        throw FormatException{std::string{"Invalid locale settings: "} + error.what()};
    }
}

LocaleSettings LoadLocaleSettings(const std::string& resourcePath)
{
    if (const auto text = Engine::Resources::LoadText(resourcePath))
        return ParseLocaleSettings(*text);
    throw Engine::FileNotFoundException{"There are no locale settings at " + resourcePath};
}

} // namespace Yarv::Glocalization
