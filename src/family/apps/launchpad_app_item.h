#pragma once

#include "engine/json.h"
#include "family/screens/small_utilities.h"

#include <string>
#include <vector>

namespace Family {

/// One of the maker's apps as the launchpad and the apps hub show it: the switch details of `AppItem`, with the
/// pictures and facts that its place on the reel and its learn-more drawer need.
struct LaunchpadAppItem : AppItem {
    /// "#rrggbb", the colour of the app's learn-more button on the reel.
    std::string learnMoreButtonColor;
    /// Picture resources.
    std::string logo;
    std::string island;
    std::string appIcon;
    /// Put into "launchpad_menu_age", such as "5–10".
    std::string ageSpan;
    /// The app's screenshots on the content network, in the order in which they show.
    std::vector<std::string> screenshotIds;

    /// The app's name in the family string table up to its first " by", or the maker's own app's name when the table
    /// has none.
    std::string GetDisplayName() const;
    /// The family string table's key of one of the app's texts: "launchpad_menu_" + bundle id + "_" + what.
    std::string TextKey(const std::string& what) const;
};

namespace LaunchpadApps {

/// The name that an app without one of its own is shown with.
inline constexpr const char* FallbackDisplayName = "Glimmerax Algebra";

/// The maker's apps in the order in which the product lists them, from "BrimloFamily/Apps" among the assets. Throws
/// `FileNotFoundException` when there is none and `FormatException` for one that does not hold them.
std::vector<LaunchpadAppItem> Read();
/// The apps of such a list. A picture that the assets lack is named in the log; its app stays, and shows without it.
std::vector<LaunchpadAppItem> FromJson(const Engine::Json& list);

/// The first app whose platform identifier is the running app's, or -1.
int IndexOfRunningApp(const std::vector<LaunchpadAppItem>& apps);

/// The apps turned round so that the running app comes first, the others keeping their cyclic order; unchanged when
/// the running app is not among them.
std::vector<LaunchpadAppItem> StartingWithRunningApp(std::vector<LaunchpadAppItem> apps);

} // namespace LaunchpadApps
} // namespace Family
