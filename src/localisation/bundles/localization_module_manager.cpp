/*
 * Gathers the modules of a locale and turns their entries into bundles. The modules come from the
 * locale itself and then from the registered providers; a standard entry is read from the
 * resources directly, an external one goes to the first registered parser that fits. Providers and
 * parsers are held as plain pointers, so each must outlive its registration. The user-interface
 * locale stored by OnLocaleSet serves the calls that name none.
 */
#include "localisation/bundles/localization_module_manager.h"

#include "engine/errors.h"
#include "foundation/core/type_names.h"
#include "localisation/plugins/resource_plugins.h"

namespace Yarv::Glocalization {

using Engine::ArgumentException;
using Engine::InvalidOperationException;

namespace {

// The name is that of the object's own class, since typeid looks through a reference to a
// polymorphic object.
std::string Describe(const ILocalizationModuleProvider& provider)
{
    return "The given module provider " + Engine::NameOf(typeid(provider));
}

std::string Describe(const ILocalizationBundleParser& parser)
{
    return "The parser '" + Core::ShortNameOf(typeid(parser)) + "'";
}

std::shared_ptr<ILocalizationBundle> LoadStandard(const LocalizationBundleEntry& entry)
{
    const std::string path = entry.LocalizationBundleResourcePath();
    const auto text = Engine::Resources::LoadText(path);
    // A missing file and a text that yields no bundle both end in the exception below.
    const auto bundle = text ? Plugin::ParseBundleAsset(*text) : nullptr;
    if (!bundle)
        throw InvalidOperationException{"The bundle with path " + path + " was not found"};
    // The type managers put a bundle's name into their error messages, so the path serves as the
    // name.
    bundle->SetName(path);
    return bundle;
}

} // namespace

// Goes through the registering methods, so an object listed twice throws here too. No pointer in
// the lists may be null.
LocalizationModuleManager::LocalizationModuleManager(const std::vector<ILocalizationModuleProvider*>& providers,
                                                     const std::vector<ILocalizationBundleParser*>& parsers)
{
    for (auto* provider : providers)
        RegisterModuleProvider(*provider);
    for (auto* parser : parsers)
        RegisterBundleParser(*parser);
}

void LocalizationModuleManager::RegisterModuleProvider(ILocalizationModuleProvider& provider)
{
    // Compares addresses: two providers of the same class can both be registered, but the same
    // object only once.
    if (std::ranges::count(m_moduleProviders, &provider) > 0)
        throw ArgumentException{Describe(provider) + " has already been registered"};
    m_moduleProviders.push_back(&provider);
}

void LocalizationModuleManager::UnregisterModuleProvider(ILocalizationModuleProvider& provider)
{
    if (std::erase(m_moduleProviders, &provider) == 0)
        throw ArgumentException{Describe(provider) + " has not yet been registered"};
}

void LocalizationModuleManager::RegisterBundleParser(ILocalizationBundleParser& parser)
{
    if (std::ranges::count(m_bundleParsers, &parser) > 0)
        throw ArgumentException{Describe(parser) + " was already registered into the localization system"};
    m_bundleParsers.push_back(&parser);
}

void LocalizationModuleManager::UnregisterBundleParser(ILocalizationBundleParser& parser)
{
    if (std::erase(m_bundleParsers, &parser) == 0)
        throw ArgumentException{Describe(parser) + " has not yet been registered into the localization system"};
}

std::vector<LocalizationModule> LocalizationModuleManager::ObtainLocalizationModules(GlocalePtr locale) const
{
    if (!locale)
        locale = m_localeUI;
    if (!locale)
        throw InvalidOperationException{"No locale has been set"};
    // A copy, so that the providers' modules do not end up in the locale's own list. The locale's
    // modules come first, then those of the providers in the order of registration, and the
    // bundles keep that order.
    auto modules = locale->localizationModules;
    for (const auto* provider : m_moduleProviders)
        std::ranges::move(provider->GetLocalizationModules(*locale), std::back_inserter(modules));
    return modules;
}

LocalizationModuleManager::Bundles LocalizationModuleManager::LoadLocalizationModules(GlocalePtr locale) const
{
    Bundles bundles;
    // An entry that fails ends the whole call with its exception, and the bundles loaded before it
    // are dropped.
    for (const auto& module : ObtainLocalizationModules(std::move(locale))) {
        for (const auto& entry : module.localizationBundleEntries) {
            switch (entry.localizationBundleMode) {
            case LocalizationBundleMode::Standard: bundles.push_back(LoadStandard(entry)); break;
            case LocalizationBundleMode::External: bundles.push_back(ParseExternal(module, entry)); break;
            }
        }
    }
    return bundles;
}

std::shared_ptr<ILocalizationBundle>
LocalizationModuleManager::ParseExternal(const LocalizationModule& module, const LocalizationBundleEntry& entry) const
{
    const std::string path = entry.LocalizationBundleResourcePath();
    // Empty when the path lacks "/Resources/" or has nothing after it.
    if (path.empty())
        throw InvalidOperationException{"The path for bundle in module " + module.name + " is null or empty"};
    for (const auto* parser : m_bundleParsers) {
        // Both must match exactly, case included: for "/Resources/Texts/en.csv" of type "String",
        // a parser of "csv" for "Sprite" is passed over. Among several that match, the one
        // registered first is used.
        if (parser->ExternalBundleExtension() == entry.Extension() &&
            ResourceTypeName(parser->LocalizationType()) == entry.localizationTypeName)
            return parser->Parse(path);
    }
    throw InvalidOperationException{"No compatible parser for external localization bundle: '" +
                                    entry.localizationBundlePath + "'"};
}

} // namespace Yarv::Glocalization
