/*
 * Gives a locale its culture data and its link to a base locale, and lists the cultures that the
 * device knows. The base links form chains that end at a locale without a base. SetBaseLocale
 * refuses a link that would close a circle, so FallbackChain can follow them until null with no
 * guard of its own.
 */
#include "localisation/locales/glocale.h"

#include "engine/errors.h"
#include "localisation/glocalization_utils.h"

namespace Yarv::Glocalization {

Glocale::Glocale(std::string assetName, std::string cultureName)
    : Asset(std::move(assetName)), m_cultureName(std::move(cultureName))
{}

const Engine::Culture& Glocale::CultureInfo() const
{
    // Looked up on the first call and kept, so later calls return the same object. The fallback
    // uses the culture name as display name too.
    if (!m_cultureInfo)
        m_cultureInfo =
            Engine::Device().FindCulture(m_cultureName).value_or(Engine::Culture{m_cultureName, m_cultureName});
    return *m_cultureInfo;
}

void Glocale::SetBaseLocale(GlocalePtr baseLocale)
{
    // Checked before the assignment, so a refused base leaves the present link as it was.
    if (GlocalizationUtils::HasCircularDependencies(*this, baseLocale)) {
        std::string circle = m_cultureName;
        // Relies on the check having found this locale on the path, as the walk stops only there.
        // If "de" has the base "en" and "en" is now given the base "de", the text becomes "en ->
        // de -> en".
        for (const Glocale* link = baseLocale.get(); link != this; link = link->BaseLocale().get())
            circle += " -> " + link->CultureName();
        throw Engine::ArgumentException{"The base locales form a circle: " + circle + " -> " + m_cultureName};
    }
    m_baseLocale = std::move(baseLocale);
}

std::vector<GlocalePtr> FallbackChain(GlocalePtr locale)
{
    std::vector<GlocalePtr> chain;
    // A null locale gives an empty chain; otherwise the locale itself comes first.
    for (; locale; locale = locale->BaseLocale())
        chain.push_back(locale);
    return chain;
}

namespace CultureInfoUtils {
namespace {

struct CultureLists {
    CultureLists()
    {
        std::vector<Engine::Culture> specific;
        for (auto& culture : Engine::Device().AllCultures()) {
            // A hyphen marks a specific culture: "de" is neutral, "de-AT" is specific. Neutral
            // names keep the device's order.
            if (culture.name.find('-') == std::string::npos)
                neutralNames.push_back(culture.name);
            else
                specific.push_back(std::move(culture));
        }
        // Sorted while name and display name are still together, so that one index means the same
        // culture in both lists.
        std::ranges::sort(specific, {}, &Engine::Culture::name);
        for (const auto& culture : specific) {
            specificNames.push_back(culture.name);
            specificDisplayNames.push_back(culture.displayName);
        }
    }

    std::vector<std::string> specificNames;
    std::vector<std::string> specificDisplayNames;
    std::vector<std::string> neutralNames;
};

CultureLists& Lists()
{
    // Built on the first call and shared from then on. The accessors return references into it, so
    // a caller's change is seen by later callers.
    static CultureLists lists;
    return lists;
}

} // namespace

std::vector<std::string>& AvailableSpecificCultureNames()
{
    return Lists().specificNames;
}

std::vector<std::string>& AvailableSpecificCultureDisplayNames()
{
    return Lists().specificDisplayNames;
}

std::vector<std::string>& AvailableNeutralCultureNames()
{
    return Lists().neutralNames;
}

} // namespace CultureInfoUtils
} // namespace Yarv::Glocalization
