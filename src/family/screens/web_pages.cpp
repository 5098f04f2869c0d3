#include "family/screens/web_pages.h"

#include "engine/device.h"
#include "engine/errors.h"
#include "engine/log.h"
#include "engine/text.h"
#include "family/app/family_manager.h"

namespace Family::WebPages {

using namespace Engine;

std::string Address(const std::string& page)
{
    if (page.starts_with("/")) {
        const auto* manager = BrimloFamilyManager::Instance;
        const std::string site = manager ? manager->GetBackendSettings().webSite : "";
        if (site.empty())
            throw ArgumentException{"No web site is set for the page " + page};
        return site + page;
    }
    if (!page.starts_with("https://") && !page.starts_with("http://"))
        throw ArgumentException{"Only web addresses open in the browser: " + page};
    return page;
}

void Open(const std::string& page)
{
    try {
        Device().OpenUrl(Address(page));
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

} // namespace Family::WebPages
