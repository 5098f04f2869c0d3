#include "hosts/family/locale_filter.h"

#include "engine/text.h"
#include "game/texts/language.h"

namespace Hosts {

bool GlimmeraxLocaleFilter::IsSupportedLocale(const std::string& code) const
{
    constexpr std::size_t LanguageLetters = 2;
    const auto language = Engine::ToLower(code.substr(0, LanguageLetters));
    // Only the culture's language counts: "es" is no match for the Spanish country of "eu-ES".
    return std::ranges::any_of(Glimmerax::Algebra::SupportedLanguages(), [&](const auto& info) {
        const std::string culture{info.culture};
        return Engine::ToLower(culture.substr(0, culture.find('-'))) == language;
    });
}

} // namespace Hosts
