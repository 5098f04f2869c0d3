#include "family/localisation/localization_provider.h"

#include "engine/device.h"
#include "engine/errors.h"
#include "engine/io/preferences.h"
#include "engine/log.h"
#include "engine/resources.h"

#include <string>
#include <string_view>

namespace Family::Localization {

using namespace Engine;

namespace {

constexpr const char* Fallback = "en";
constexpr std::string_view PhraseBreak = "\u200b";
constexpr std::string_view WordJoiner = "\u2060";

/// The length of the UTF-8 character that starts at the byte: its lead byte and those that continue it.
std::size_t CharacterLength(std::string_view text, std::size_t at)
{
    std::size_t length = 1;
    while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0U) == 0x80U)
        ++length;
    return length;
}

} // namespace

std::string KeepPhrasesWhole(const std::string& text)
{
    if (text.find(PhraseBreak) == std::string::npos)
        return text;
    std::string joined;
    bool joinsBefore = false;
    for (std::size_t at = 0; at < text.size();) {
        const std::string_view character = std::string_view{text}.substr(at, CharacterLength(text, at));
        const bool breaks = character == PhraseBreak || character == " " || character == "\n";
        if (joinsBefore && !breaks)
            joined += WordJoiner;
        joined += character;
        joinsBefore = !breaks;
        at += character.size();
    }
    return joined;
}

const std::vector<std::string>& LocalizationProvider::TableLocales()
{
    static const std::vector<std::string> locales{"da", "de", "en", "es",    "fr", "id", "it", "ja",    "ko",
                                                  "nb", "nl", "pl", "pt-BR", "sv", "tr", "uk", "zh-CN", "zh-TW"};
    return locales;
}

bool LocalizationProvider::Offered(const std::string& code) const
{
    return std::ranges::count(TableLocales(), code) > 0 && (!m_filter || m_filter->IsSupportedLocale(code));
}

std::optional<std::string> LocalizationProvider::LocaleFor(const std::string& culture) const
{
    if (Offered(culture))
        return culture;
    auto language = culture.substr(0, culture.find('-'));
    if (Offered(language))
        return language;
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
    m_locale = locale.value_or(Fallback);
    Load();
}

void LocalizationProvider::SetLocale(const std::string& code)
{
    m_locale = LocaleFor(code).value_or(Fallback);
    Load();
    m_localeChanged.Raise();
}

void LocalizationProvider::Load()
{
    const auto path = "StringTables/" + m_tableReference + "/" + m_locale;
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
    const auto entry = m_table.is_object() ? m_table.find(key) : m_table.end();
    if (entry == m_table.end() || !entry->is_string())
        return std::nullopt;
    return KeepPhrasesWhole(entry->get<std::string>());
}

} // namespace Family::Localization
