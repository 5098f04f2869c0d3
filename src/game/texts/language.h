#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace Glimmerax::Algebra {

/// In the order of the options' flags.
enum class Language {
    English,
    French,
    Norwegian,
    Swedish,
    Spanish,
    Korean,
    Italian,
    Portuguese,
    Danish,
    German,
    Russian,
    ChineseSimplified,
    ChineseTraditional,
    Finnish,
    Dutch,
    Basque,
    Estonian,
    Turkish,
    Czech,
    Lithuanian,
    Hungarian,
    Japanese,
    SerboCroatian,
    Galego,
    Greek,
    Polish,
    Romanian,
    Ukrainian,
    Max ///< No language.
};

struct LanguageInfo {
    enum class Letters { Latin, Other };

    Language language;
    /// `Other` stands for anything beyond the letters of Western Europe.
    Letters letters;
    /// What saved settings call it.
    std::string_view name;
    /// Names its translation file and its flag.
    std::string_view culture;
};

/// The languages of this build, in order.
std::span<const LanguageInfo> SupportedLanguages();
/// Throws `ArgumentOutOfRangeException` for `Max`.
const LanguageInfo& InfoOf(Language language);
std::string_view NameOf(Language language);

} // namespace Glimmerax::Algebra
