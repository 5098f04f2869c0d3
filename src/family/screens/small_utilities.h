#pragma once

#include "engine/random.h"
#include "family/family.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Family {

/// One of the maker's apps, as the settings that list them describe it.
struct AppItem {
    std::string iOSBundleId;
    std::string androidPackageName;
    std::string iOSAppId;
    /// Appended to the deep link when switching to the app.
    std::string path;
    /// The address that opens the app; may be empty.
    std::string deepLink;

    /// The package name on Android, the bundle id elsewhere.
    const std::string& CurrentPlatformUri() const;
    /// The configured link, or the platform's id followed by "://".
    std::string DeepLink() const;
    void SetDeepLink(std::string link) { deepLink = std::move(link); }
    /// What the platform's check of whether the app is installed takes: the package name on Android, elsewhere the
    /// link's scheme.
    std::string AppInstalledComparisonString() const;
};

/// Whether the family's services can be reached, asked afresh on every read.
class InternetReachabilityProvider {
public:
    explicit InternetReachabilityProvider(std::function<bool()> reachable) : m_reachable(std::move(reachable)) {}
    bool IsInternetReachable() const { return m_reachable(); }

private:
    std::function<bool()> m_reachable;
};

class BrimloFamilyManager;

/// Whether a family is signed in, and whether on the device's anonymous account, asked afresh on every read.
class LoggedInStatusProvider {
public:
    explicit LoggedInStatusProvider(const BrimloFamilyManager& manager) : m_manager(manager) {}
    /// What the manager's login access controller says; false without one.
    bool IsUserLoggedIn() const;
    /// What the session's account says; false without a session.
    bool IsStubUser() const;

private:
    const BrimloFamilyManager& m_manager;
};

/// The measures by which the launchpad's screens place and size their elements; the screens' layout applies them.
namespace LayoutHelpers {

/// An element drawn for an ideal size scales to fit its parent, once the parent has a size in both directions, and
/// again only after it is enabled anew.
class ParentFitter {
public:
    ParentFitter(float idealWidth, float idealHeight) : m_idealWidth(idealWidth), m_idealHeight(idealHeight) {}

    void Enable() { m_needResize = true; }
    /// Once a frame: the uniform scale to take now, or nothing.
    std::optional<float> Step(float parentWidth, float parentHeight);

private:
    float m_idealWidth;
    float m_idealHeight;
    bool m_needResize = false;
};

/// The padding on each side of one direction that keeps an element's content within its maximum.
int MaxSizePadding(float size, float maximum);

/// How far a rectangle's top and bottom edges stay inside a safe area, given the paddings wanted there, its anchors
/// (0 at the bottom, 1 at the top) and its height.
struct VerticalInsets {
    float top = 0;
    float bottom = 0;
    bool operator==(const VerticalInsets&) const = default;
};
VerticalInsets SafeAreaInsets(float topPadding, float bottomPadding, float lowerAnchor, float upperAnchor,
                              float height);

} // namespace LayoutHelpers

namespace StringExtensions {
/// The first `maxChars` characters followed by "…" when the text is longer; otherwise the text itself. Characters
/// are counted as code points, so that a letter is never cut in two.
std::string Truncate(const std::string& value, int maxChars);
} // namespace StringExtensions

namespace ListExtensions {

template <class T>
const T& GetRandomElement(const std::vector<T>& list)
{
    return list.at(static_cast<std::size_t>(Engine::Random::Between(0, static_cast<int>(list.size()) - 1)));
}

/// In place, from the end, each element swapped with one drawn from those not yet placed.
template <class T>
void Shuffle(std::vector<T>& list)
{
    for (auto n = list.size(); n > 1;) {
        const auto k = static_cast<std::size_t>(Engine::Random::Between(0, static_cast<int>(n) - 1));
        --n;
        std::swap(list[k], list[n]);
    }
}

} // namespace ListExtensions

namespace DateTimeExtensions {
/// Milliseconds since 1970-01-01 00:00:00 UTC, the fraction cut off.
std::int64_t ToUnixTimestampMilliseconds(std::chrono::sys_time<std::chrono::microseconds> date);
/// The device's local time at that many milliseconds after 1970-01-01 00:00:00 UTC.
std::chrono::local_time<std::chrono::milliseconds> UnixTimeStampToDateTime(std::int64_t milliseconds);
} // namespace DateTimeExtensions

} // namespace Family
