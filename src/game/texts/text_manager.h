#pragma once

#include "game/texts/language.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Glimmerax::Algebra {

class AppStatusManager;

/// The game's own texts by key, in the current language. No language falls back to another.
class TextManager {
public:
    using Language = Algebra::Language;
    using Dictionary = std::map<std::string, std::string, std::less<>>;

    /// Reads every translation, and logs the keys in which they differ. Throws when a file repeats a key.
    explicit TextManager(const AppStatusManager& appStatusManager);

    /// The text with its placeholders filled.
    std::string Get(std::string_view key, const std::vector<std::string>& arguments = {}) const;
    /// The text as it is written. An unknown key is logged the first time, and stands for its own text.
    std::string GetParametrisedWord(std::string_view key) const;
    const Dictionary& GetDictionary(Language language) const { return m_translations.at(language); }
    Language CurrentLanguage() const;

    /// Reads a translation file. A missing one is logged and empty.
    static Dictionary Parse(const std::string& resourceName);

    static std::vector<Language> AllLanguages();
    /// −1 for a language that this build lacks.
    static int GetSupportedLanguageIndex(Language language);
    static bool IsLatinLanguage(Language language);
    /// The language's culture name.
    static std::string GetExtension(Language language);
    /// `Max` unless the name is exactly that of a language's culture.
    static Language GetLanguageFromExtension(std::string_view cultureName);
    /// The same, but every culture of Norway is Norwegian, and an unknown one is logged.
    static Language GetLanguageFromCultureInfo(std::string_view cultureName);
    /// The language of that very locale ("zh-TW"), else the first whose culture name holds its two-letter code.
    static std::optional<Language> IsSupportedLocale(std::string_view locale);

private:
    void CheckDictionaries() const;

    const AppStatusManager& m_appStatusManager;
    std::map<Language, Dictionary> m_translations;
    mutable std::set<std::string, std::less<>> m_unknownKeys;
};

} // namespace Glimmerax::Algebra
