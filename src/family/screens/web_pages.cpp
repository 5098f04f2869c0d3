/*
 * Turns a page of the configured site, or a whole web address, into what the system browser opens.
 * Address reports a bad request by throwing, while Open logs it and returns, so buttons can call
 * Open without handling errors.
 */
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
    // The prefixes are compared exactly, so a scheme in capitals is refused too.
    if (!page.starts_with("https://") && !page.starts_with("http://"))
        throw ArgumentException{"Only web addresses open in the browser: " + page};
    return page;
}

void Open(const std::string& page)
{
    // As shipped, the product names no web site: its pages are then not offered, which is no failure.
    if (page.starts_with("/") &&
        (!BrimloFamilyManager::Instance || BrimloFamilyManager::Instance->GetBackendSettings().webSite.empty())) {
        Log::Warning("No web site is set for the page " + page);
        return;
    }
    // Covers both a refused address and a standard exception from the device's own call.
    try {
        Device().OpenUrl(Address(page));
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
}

} // namespace Family::WebPages
