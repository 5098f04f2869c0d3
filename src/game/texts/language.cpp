/*
 * Keeps one fixed row for each language and answers lookups from it. Searches go by the `language`
 * field and not by position, and the rows live as long as the program, so the references and spans
 * handed out stay valid.
 */
#include "game/texts/language.h"

#include "engine/errors.h"

namespace Glimmerax::Algebra {

namespace {

using enum Language;
using enum LanguageInfo::Letters;

// `Other` is not the same as another script: Turkish, Czech and Polish have it too, and so get the
// body face even for titles.
constexpr LanguageInfo Table[] = {
    {English, Latin, "English", "en-US"},
    {French, Latin, "French", "fr-FR"},
    {Norwegian, Latin, "Norwegian", "nb-NO"},
    {Swedish, Latin, "Swedish", "sv-SE"},
    {Spanish, Latin, "Spanish", "es-ES"},
    {Korean, Other, "Korean", "ko-KR"},
    {Italian, Latin, "Italian", "it-IT"},
    {Portuguese, Latin, "Portuguese", "pt-PT"},
    {Danish, Latin, "Danish", "da-DK"},
    {German, Latin, "German", "de-DE"},
    {Russian, Other, "Russian", "ru-RU"},
    {ChineseSimplified, Other, "ChineseSimplified", "zh-CN"},
    {ChineseTraditional, Other, "ChineseTraditional", "zh-TW"},
    {Finnish, Latin, "Finnish", "fi-FI"},
    {Dutch, Latin, "Dutch", "nl-NL"},
    {Basque, Latin, "Basque", "eu-ES"},
    {Estonian, Latin, "Estonian", "et-EE"},
    {Turkish, Other, "Turkish", "tr-TR"},
    {Czech, Other, "Czech", "cs-CZ"},
    {Lithuanian, Other, "Lithuanian", "lt-LT"},
    {Hungarian, Latin, "Hungarian", "hu-HU"},
    {Japanese, Other, "Japanese", "ja-JP"},
    {SerboCroatian, Other, "SerboCroatian", "sr-SP"},
    {Galego, Latin, "Galego", "gl-ES"},
    {Greek, Other, "Greek", "el-GR"},
    {Polish, Other, "Polish", "pl-PL"},
    {Romanian, Other, "Romanian", "ro-RO"},
    {Ukrainian, Other, "Ukrainian", "uk-UA"},
};
// `Max` comes last in an enum that counts from 0, so its value is the number of languages. This
// checks the number of rows, not their order or that each language occurs once.
static_assert(std::size(Table) == static_cast<std::size_t>(Max), "Every language needs a row");

} // namespace

std::span<const LanguageInfo> SupportedLanguages()
{
    return Table;
}

const LanguageInfo& InfoOf(Language language)
{
    const auto* found = std::ranges::find(Table, language, &LanguageInfo::language);
    if (found == std::end(Table))
        throw Engine::ArgumentOutOfRangeException{"language"};
    return *found;
}

std::string_view NameOf(Language language)
{
    // `Max` is tested first because it has no row and `InfoOf` would throw.
    return language == Max ? "Max" : InfoOf(language).name;
}

} // namespace Glimmerax::Algebra
