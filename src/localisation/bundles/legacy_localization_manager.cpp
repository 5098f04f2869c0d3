/*
 * Gives static access to localised texts through a pointer to the instance built last. The
 * constructor takes the pointer over and the destructor clears it, so look-ups work only while
 * that instance lives.
 */
#include "localisation/bundles/legacy_localization_manager.h"

#include "engine/text.h"

namespace Glimmerax::AccountServices {

using Yarv::Glocalization::LocaleManager;
using Yarv::Glocalization::LocalizationManager;

namespace {
const LegacyLocalizationManager* newest = nullptr;
}

LegacyLocalizationManager::LegacyLocalizationManager(const LocaleManager& locales,
                                                     const LocalizationManager& localizations)
    : m_locales(locales), m_localizations(localizations)
{
    newest = this;
}

LegacyLocalizationManager::~LegacyLocalizationManager()
{
    // An older instance must not clear the pointer of a newer one. With A built before B,
    // destroying A leaves B serving; destroying B leaves none, even if A still lives.
    if (newest == this)
        newest = nullptr;
}

bool LegacyLocalizationManager::IsReady()
{
    return newest != nullptr;
}

std::optional<std::string> LegacyLocalizationManager::Get(const std::string& key)
{
    if (!newest)
        throw Engine::InvalidOperationException{"The localisation is not installed, so there is no text for " + key};
    const std::any value = newest->m_localizations.GetObject(key, newest->m_locales.CurrentLocaleUI());
    // The pointer form of `any_cast` gives null for an empty value or another type, where the
    // reference form would throw.
    const auto* text = std::any_cast<std::string>(&value);
    return text ? std::optional{*text} : std::nullopt;
}

std::string LegacyLocalizationManager::Get(const std::string& key, const std::vector<std::string>& arguments)
{
    // A missing text and an empty one are treated alike: the key comes back as it is, and the
    // arguments go unused.
    const std::string text = Get(key).value_or("");
    return text.empty() ? key : Engine::FormatText(text, arguments);
}

std::optional<std::string> LegacyLocalizationManager::GetWithFallback(const std::string& key, std::string fallback)
{
    // Once ready, a missing key gives nothing: the fallback does not stand in for it.
    return IsReady() ? Get(key) : std::move(fallback);
}

void LegacyLocalizationManagerInstaller::Install(Engine::Container& container)
{
    // The static look-ups never ask the container for the instance, so it has to be created
    // without waiting for a first request.
    container.BindSingle<LegacyLocalizationManager, LocaleManager, LocalizationManager>().NonLazy();
}

} // namespace Glimmerax::AccountServices
