/*
 * Keeps the bundles of the needed locales loaded in one manager per resource type, and passes
 * look-ups to those managers. `OnLocaleSet` and `Initialize` may come in either order: whichever
 * completes the pair runs `Load`, and later changes of locale run it again. `Load` compares the
 * needed locales with the loaded ones, unloads or loads the difference, and then announces the
 * locales to the managers. The type managers are held as plain pointers and must outlive this
 * object.
 */
#include "localisation/bundles/localization_manager.h"

#include "engine/log.h"

namespace Yarv::Glocalization {

namespace Log = Engine::Log;

namespace {

// True only for a value that holds a `T` which is itself null; an empty value or one of another
// type gives false.
template <class T>
bool IsNull(const std::any& value)
{
    const T* pointer = std::any_cast<T>(&value);
    return pointer && !*pointer;
}

} // namespace

LocalizationManager::LocalizationManager(LocalizationModuleManager& modules, const LocaleSettings& settings,
                                         const std::vector<ILocalizationTypeManager*>& typeManagers)
    : localeManagementPolicy(settings.localeManagementPolicy), m_modules(modules)
{
    for (auto* manager : typeManagers)
        RegisterLocalizationManager(*manager);
}

void LocalizationManager::RegisterLocalizationManager(ILocalizationTypeManager& manager)
{
    // The first manager of a type stays. `FindManager` is used because it is silent, where
    // `GetLocalizationManager` would log the normal case of a new type.
    if (FindManager(manager.LocalizationType())) {
        const std::string name = ResourceTypeName(manager.LocalizationType());
        Log::Error("The localization type " + name + " was already registered by manager " + name);
        return;
    }
    // A manager that joins after a locale was set hears of it at once, not only at the next
    // change.
    m_typeManagers.push_back(&manager);
    if (Initialized())
        manager.OnLocaleSet(m_locale, m_localeUI);
}

ILocalizationTypeManager* LocalizationManager::FindManager(std::type_index type) const
{
    const auto found = std::ranges::find(m_typeManagers, type, &ILocalizationTypeManager::LocalizationType);
    return found == m_typeManagers.end() ? nullptr : *found;
}

ILocalizationTypeManager* LocalizationManager::GetLocalizationManager(std::type_index type) const
{
    auto* manager = FindManager(type);
    if (!manager)
        Log::Info(ResourceTypeName(type) + " localization is not supported");
    return manager;
}

std::vector<std::type_index> LocalizationManager::SupportedLocalizationTypes() const
{
    std::vector<std::type_index> types;
    types.reserve(m_typeManagers.size());
    for (const auto* manager : m_typeManagers)
        types.push_back(manager->LocalizationType());
    return types;
}

void LocalizationManager::OnLocaleSet(const GlocalePtr& locale, const GlocalePtr& localeUI)
{
    m_locale = locale;
    m_localeUI = localeUI;
    // Before `Initialize` the locales are only remembered.
    if (m_started)
        Load();
}

void LocalizationManager::Initialize()
{
    // A second call does nothing. The flag is set even when no locale is known yet, so that the
    // next `OnLocaleSet` loads.
    if (!std::exchange(m_started, true) && m_localeUI)
        Load();
}

void LocalizationManager::Load()
{
    // Only the user-interface locale decides what is loaded; the other one is merely passed on to
    // the managers.
    const auto needed =
        localeManagementPolicy == LocaleManagementPolicy::Manual ? std::vector{m_localeUI} : FallbackChain(m_localeUI);
    if (localeManagementPolicy == LocaleManagementPolicy::AutoCascade) {
        // Walks a copy, because unloading erases from `m_loadedLocales`. With A and B loaded and B
        // and C needed, A goes here, B stays and C is loaded below. Under the other policies A
        // would stay loaded too.
        for (const auto& loaded : std::vector{m_loadedLocales}) {
            if (std::ranges::count(needed, loaded) == 0)
                UnloadLocalizations(loaded);
        }
    }
    for (const auto& locale : needed) {
        if (!IsLocaleLoaded(locale))
            LoadLocalizations(locale);
    }
    // Comes last, so that the managers hear of the new locale when its bundles are already in
    // place.
    for (auto* manager : m_typeManagers)
        manager->OnLocaleSet(m_locale, m_localeUI);
}

// Makes no check of its own: a locale loaded twice has its bundles added twice and is listed
// twice. `Load` asks `IsLocaleLoaded` first, and other callers need to do the same.
void LocalizationManager::LoadLocalizations(const GlocalePtr& locale)
{
    ForEachBundle(locale, &ILocalizationTypeManager::Add);
    m_loadedLocales.push_back(locale);
}

// Takes the locale by value, since a reference into `m_loadedLocales` could change while
// `std::erase` moves the elements.
void LocalizationManager::UnloadLocalizations(GlocalePtr locale)
{
    if (!IsLocaleLoaded(locale)) {
        Log::Error("Impossible to unload locale '" + locale->CultureName() + "' because it is not loaded");
        return;
    }
    ForEachBundle(locale, &ILocalizationTypeManager::Remove);
    std::erase(m_loadedLocales, locale);
}

// One walk serves both loading and unloading, with `Add` or `Remove` as the operation. The bundles
// are not kept here, so unloading asks the module manager for them again. A bundle without a
// manager is logged and skipped, and the rest still go through.
void LocalizationManager::ForEachBundle(const GlocalePtr& locale, BundleOperation operation) const
{
    for (const auto& bundle : m_modules.LoadLocalizationModules(locale)) {
        if (auto* manager = FindManager(bundle->LocalizationType()))
            (manager->*operation)(*bundle, locale);
        else
            Log::Error("The localization type '" + ResourceTypeName(bundle->LocalizationType()) +
                       "' is not supported, consider registering the corresponding localization type manager");
    }
}

std::any LocalizationManager::GetObject(std::type_index type, const std::string& key, const GlocalePtr& locale) const
{
    const auto* manager = GetLocalizationManager(type);
    return manager ? manager->GetObject(key, locale) : std::any{};
}

std::any LocalizationManager::GetObject(const std::string& key, const GlocalePtr& locale) const
{
    // Managers are asked in the order of their registration, which decides between types that
    // share a key.
    const auto holder =
        std::ranges::find_if(m_typeManagers, [&](auto* manager) { return manager->ContainsKey(key, locale); });
    if (holder != m_typeManagers.end()) {
        // A null sprite or clip counts as not found. The search ends there all the same: later
        // managers with the key are not tried.
        if (auto value = (*holder)->GetObject(key, locale); !IsNull<Sprite>(value) && !IsNull<AudioClip>(value))
            return value;
    }
    Log::Info("Key " + key + " not found in locale " + (locale ? locale->CultureName() : ""));
    return {};
}

bool LocalizationManager::ContainsKey(const std::string& key, const GlocalePtr& locale) const
{
    return std::ranges::any_of(m_typeManagers, [&](auto* manager) { return manager->ContainsKey(key, locale); });
}

std::vector<std::string> LocalizationManager::GetKeys(const GlocalePtr& locale) const
{
    std::vector<std::string> keys;
    for (const auto* manager : m_typeManagers)
        std::ranges::move(manager->GetKeys(locale), std::back_inserter(keys));
    return keys;
}

std::vector<std::string> LocalizationManager::GetKeys(const GlocalePtr& locale, std::type_index type) const
{
    // An unsupported type gives an empty list, as does a type without keys; only the former is
    // logged here.
    const auto* manager = GetLocalizationManager(type);
    return manager ? manager->GetKeys(locale) : std::vector<std::string>{};
}

} // namespace Yarv::Glocalization
