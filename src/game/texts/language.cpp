#include "game/texts/language.h"

#include "engine/errors.h"

namespace Glimmerax::Algebra {

namespace {

using enum Language;
using enum LanguageInfo::Letters;

constexpr LanguageInfo Table[] = {
    {English, "English", "en-US", Latin},
    {French, "French", "fr-FR", Latin},
    {Norwegian, "Norwegian", "nb-NO", Latin},
    {Swedish, "Swedish", "sv-SE", Latin},
    {Spanish, "Spanish", "es-ES", Latin},
    {Korean, "Korean", "ko-KR", Other},
    {Italian, "Italian", "it-IT", Latin},
    {Portuguese, "Portuguese", "pt-PT", Latin},
    {Danish, "Danish", "da-DK", Latin},
    {German, "German", "de-DE", Latin},
    {Russian, "Russian", "ru-RU", Other},
    {ChineseSimplified, "ChineseSimplified", "zh-CN", Other},
    {ChineseTraditional, "ChineseTraditional", "zh-TW", Other},
    {Finnish, "Finnish", "fi-FI", Latin},
    {Dutch, "Dutch", "nl-NL", Latin},
    {Basque, "Basque", "eu-ES", Latin},
    {Estonian, "Estonian", "et-EE", Latin},
    {Turkish, "Turkish", "tr-TR", Other},
    {Czech, "Czech", "cs-CZ", Other},
    {Lithuanian, "Lithuanian", "lt-LT", Other},
    {Hungarian, "Hungarian", "hu-HU", Latin},
    {Japanese, "Japanese", "ja-JP", Other},
    {SerboCroatian, "SerboCroatian", "sr-SP", Other},
    {Galego, "Galego", "gl-ES", Latin},
    {Greek, "Greek", "el-GR", Other},
    {Polish, "Polish", "pl-PL", Other},
    {Romanian, "Romanian", "ro-RO", Other},
    {Ukrainian, "Ukrainian", "uk-UA", Other},
};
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
    return language == Max ? "Max" : InfoOf(language).name;
}

} // namespace Glimmerax::Algebra
