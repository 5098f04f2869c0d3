/*
 * Chooses one locale, loads its JSON string table and answers lookups from it. Initialize or
 * SetLocale must run first, since the table is empty until then. Lookups go to the loaded table
 * alone, with no second try in English.
 */
#include "family/localisation/localization_provider.h"

#include "engine/device.h"
#include "engine/errors.h"
#include "engine/io/preferences.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "localisation/bundles/phrase_breaks.h"

#include <string>

namespace Family::Localization {

using namespace Engine;

namespace {

constexpr const char* Fallback = "en";

} // namespace

const std::vector<std::string>& LocalizationProvider::TableLocales()
{
    static const std::vector<std::string> locales{"da", "de", "en", "es",    "fr", "id", "it", "ja",    "ko",
                                                  "nb", "nl", "pl", "pt-BR", "sv", "tr", "uk", "zh-CN", "zh-TW"};
    return locales;
}

bool LocalizationProvider::Offered(const std::string& code) const
{
    // Without a filter, every table locale is offered.
    return std::ranges::count(TableLocales(), code) > 0 && (!m_filter || m_filter->IsSupportedLocale(code));
}

std::optional<std::string> LocalizationProvider::LocaleFor(const std::string& culture) const
{
    if (Offered(culture))
        return culture;
    auto language = culture.substr(0, culture.find('-'));
    if (Offered(language))
        return language;
    // The order of TableLocales decides here: with all tables offered, "pt-PT" finds "pt-BR", and
    // "zh-HK" finds "zh-CN" before "zh-TW".
    for (const auto& code : TableLocales()) {
        if (code.starts_with(language + "-") && Offered(code))
            return code;
    }
    return std::nullopt;
}

void LocalizationProvider::Initialize()
{
    const auto saved = UserPreferences().GetString(SavedLocaleKey);
    auto locale = saved.empty() ? std::nullopt : LocaleFor(saved);
    if (!locale)
        locale = LocaleFor(Device().CurrentCulture().name);
    // The fallback is taken without asking the filter.
    m_locale = locale.value_or(Fallback);
    Load();
}

// The choice is not saved here, and listeners are told even if the locale stays the same.
void LocalizationProvider::SetLocale(const std::string& code)
{
    m_locale = LocaleFor(code).value_or(Fallback);
    Load();
    m_localeChanged.Raise();
}

void LocalizationProvider::Load()
{
    const auto path = "StringTables/" + m_tableReference + "/" + m_locale;
    // Emptied first, so a failed load does not leave texts of the previous language.
    m_table = Json::object();
    const auto text = Resources::LoadText(path);
    if (!text) {
        Log::Error("The family's string table " + path + " is missing");
        return;
    }
    try {
        m_table = ParseJson(*text);
    } catch (const std::exception& error) {
        Log::Error("The family's string table " + path + " cannot be read: " + Describe(error));
    }
}

std::optional<std::string> LocalizationProvider::LocalizeText(const std::string& key) const
{
    // A root that is not an object, or a value that is not a string, counts as a missing text.
    const auto entry = m_table.is_object() ? m_table.find(key) : m_table.end();
    if (entry == m_table.end() || !entry->is_string())
        return std::nullopt;
    return Yarv::Glocalization::KeepPhrasesWhole(entry->get<std::string>());
}

} // namespace Family::Localization
