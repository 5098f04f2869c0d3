/*
 * Loads all translations at construction, compares their keys, and then serves texts from memory.
 * A lookup goes from `Get` through `GetParametrisedWord` to the dictionary of the language that
 * the app status gives at that moment, so a change of language shows from the next call on. The
 * static methods turn languages into culture names and back, and need no loaded texts.
 */
#include "game/texts/text_manager.h"

#include "engine/errors.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/text.h"
#include "foundation/text/key_value_lines.h"
#include "game/app/app_status_manager.h"

namespace Glimmerax::Algebra {

using namespace Engine;

namespace {

// Works in one direction only: keys that `lacking` has beyond `complete` go unnoticed, so callers
// run it both ways.
void ReportMissingKeys(const TextManager::Dictionary& complete, const TextManager::Dictionary& lacking)
{
    const auto name = lacking.find("LanguageName");
    for (const auto& [key, text] : complete) {
        if (!lacking.contains(key))
            Log::Error(fmt::format("Dictionary {} missing key {}",
                                   name == lacking.end() ? "Unknown Dico" : name->second, key));
    }
}

// The predicate is given the culture name, not the row. When several match, the first in the order
// of the table wins.
template <class Predicate>
std::optional<Language> FindByCulture(Predicate matches)
{
    const auto languages = SupportedLanguages();
    const auto found = std::ranges::find_if(languages, matches, &LanguageInfo::culture);
    return found == languages.end() ? std::nullopt : std::optional{found->language};
}

} // namespace

TextManager::TextManager(const AppStatusManager& appStatusManager) : m_appStatusManager(appStatusManager)
{
    for (const Language language : AllLanguages())
        m_translations[language] = Parse("Trad_" + GetExtension(language));
    // Has to come after the loop, as it compares the finished dictionaries.
    CheckDictionaries();
}

std::string TextManager::Get(std::string_view key, const std::vector<std::string>& arguments) const
{
    return FormatText(GetParametrisedWord(key), arguments);
}

// `GetDictionary` throws for a language without an entry, so the current language must not be
// `Max` here.
std::string TextManager::GetParametrisedWord(std::string_view key) const
{
    const Dictionary& dictionary = GetDictionary(CurrentLanguage());
    if (const auto found = dictionary.find(key); found != dictionary.end())
        return found->second;
    // `emplace` reports true only for a new key, which keeps a text that is asked for every frame
    // from flooding the log. The set is shared by all languages.
    if (m_unknownKeys.emplace(key).second)
        Log::Info(fmt::format("Localization : Key unknown : {}", key));
    return std::string{key};
}

Language TextManager::CurrentLanguage() const
{
    return m_appStatusManager.GetCurrentLanguage();
}

TextManager::Dictionary TextManager::Parse(const std::string& resourceName)
{
    const auto text = Resources::LoadText(resourceName);
    // An empty dictionary lets the game go on: its lookups give back their keys, and the later
    // check lists what it lacks.
    if (!text) {
        Log::Error("No text found for resource: " + resourceName);
        return {};
    }
    Dictionary dictionary;
    for (const auto& [key, value] : KeyValueLines::Parse(*text)) {
        if (!dictionary.emplace(key, value).second)
            throw InvalidOperationException{fmt::format("Duplicated key {} in {}", key, resourceName)};
    }
    return dictionary;
}

void TextManager::CheckDictionaries() const
{
    // The map is sorted by enum value, so this is English. The others are compared with it and not
    // with each other; a key that only English lacks is logged once for each language that has it.
    const Dictionary& first = m_translations.begin()->second;
    for (const auto& [language, dictionary] : m_translations) {
        ReportMissingKeys(first, dictionary);
        ReportMissingKeys(dictionary, first);
    }
}

std::vector<Language> TextManager::AllLanguages()
{
    std::vector<Language> languages;
    for (const LanguageInfo& info : SupportedLanguages())
        languages.push_back(info.language);
    return languages;
}

int TextManager::GetSupportedLanguageIndex(Language language)
{
    const auto languages = SupportedLanguages();
    const auto found = std::ranges::find(languages, language, &LanguageInfo::language);
    return found == languages.end() ? -1 : static_cast<int>(found - languages.begin());
}

bool TextManager::IsLatinLanguage(Language language)
{
    return InfoOf(language).letters == LanguageInfo::Letters::Latin;
}

std::string TextManager::GetExtension(Language language)
{
    return std::string{InfoOf(language).culture};
}

Language TextManager::GetLanguageFromExtension(std::string_view cultureName)
{
    return FindByCulture([&](std::string_view culture) { return culture == cultureName; }).value_or(Language::Max);
}

Language TextManager::GetLanguageFromCultureInfo(std::string_view cultureName)
{
    if (const Language language = GetLanguageFromExtension(cultureName); language != Language::Max)
        return language;
    // Catches names such as "nn-NO", which have no row of their own. The comparison heeds case.
    if (cultureName.ends_with("NO"))
        return Language::Norwegian;
    Log::Info(fmt::format("Unknown Culture : {}", cultureName));
    return Language::Max;
}

std::optional<Language> TextManager::IsSupportedLocale(std::string_view locale)
{
    if (const auto exact = FindByCulture([&](std::string_view culture) { return EqualsIgnoringCase(culture, locale); }))
        return exact;
    // Without a hyphen `find` gives `npos`, and `substr` then keeps the whole locale. "fr-CA"
    // becomes "fr" and finds "fr-FR".
    const std::string code = ToLower(locale.substr(0, locale.find('-')));
    // The code may match either half of the culture name: "no" is found in "nb-no", which gives
    // Norwegian.
    return FindByCulture([&](std::string_view culture) { return ToLower(culture).find(code) != std::string::npos; });
}

} // namespace Glimmerax::Algebra
