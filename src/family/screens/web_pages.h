#pragma once

#include "family/family.h"

#include <string>

/// The pages of the maker's web site that the family screens link to, opened in the system browser.
namespace Family::WebPages {

/// A page of the site, such as "/privacy-policy/?lang=de", or a whole http or https address as it stands. Throws
/// `ArgumentException` for any other address, and for a page while no site is set.
std::string Address(const std::string& page);
/// Opens the page's address; what goes wrong is logged, and nothing opens.
void Open(const std::string& page);

} // namespace Family::WebPages
