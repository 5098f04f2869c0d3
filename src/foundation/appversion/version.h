#pragma once

#include <compare>
#include <string>
#include <vector>

namespace Glimmerax::AccountServices::AppVersion {

/// Two to four numbers with dots between. A missing number is lower than any that is present: 1.2 < 1.2.0.
class Version {
public:
    Version() = default;
    /// Throws `FormatException`.
    static Version Parse(std::string_view text);

    std::string ToString() const;
    auto operator<=>(const Version&) const = default;

private:
    std::vector<int> m_components{0, 0};
};

} // namespace Glimmerax::AccountServices::AppVersion
