#pragma once

#include "family/family.h"

#include <string>

namespace Family {

/// Which of the family host's languages a product offers; the game supplies it.
class ProjectLocaleFilter {
public:
    virtual ~ProjectLocaleFilter() = default;
    /// For a code such as "pt-BR".
    virtual bool IsSupportedLocale(const std::string& code) const = 0;
};

} // namespace Family
