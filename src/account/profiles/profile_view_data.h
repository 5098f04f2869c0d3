#pragma once

#include "account/account.h"
#include "engine/resources.h"

#include <functional>
#include <string>
#include <vector>

namespace Account::Views {

/// What every profile view shows of one profile: a value, made afresh for each showing.
struct ProfileViewData {
    /// One of the profile's classes.
    struct Group {
        std::string id;
        std::string name;
        std::string code;

        bool operator==(const Group&) const = default;
    };

    std::string id;
    std::string name;
    /// Null when the profile's avatar is none of the bundle's.
    const Engine::Picture* avatar = nullptr;
    bool selected = false;
    bool interactable = true;
    std::vector<Group> groups;

    bool operator==(const ProfileViewData&) const = default;
};

/// Tells whether one name comes before another.
using NameOrder = std::function<bool(const std::string&, const std::string&)>;
/// The order in which names are sorted where the culture ("de-DE") that the function gives at each comparison is
/// spoken, so that lists follow the interface language; case and accents come after the letters themselves.
NameOrder CultureOrder(std::function<std::string()> culture);

} // namespace Account::Views
