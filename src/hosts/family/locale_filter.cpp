#include "hosts/family/locale_filter.h"

#include "engine/text.h"
#include "game/texts/language.h"

namespace Hosts {

bool GlimmeraxLocaleFilter::IsSupportedLocale(const std::string& code) const
{
    constexpr std::size_t LanguageLetters = 2;
    const auto language = Engine::ToLower(code.substr(0, LanguageLetters));
    return std::ranges::any_of(Glimmerax::Algebra::SupportedLanguages(), [&](const auto& info) {
        return Engine::ToLower(info.culture).find(language) != std::string::npos;
    });
}

} // namespace Hosts
