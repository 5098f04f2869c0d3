#pragma once

#include "family/localisation/project_locale_filter.h"
#include "hosts/hosts.h"

namespace Hosts {

/// Offers the family host's languages that the game speaks: those whose language occurs among the game's cultures.
class GlimmeraxLocaleFilter : public Family::ProjectLocaleFilter {
public:
    bool IsSupportedLocale(const std::string& code) const override;
};

} // namespace Hosts
