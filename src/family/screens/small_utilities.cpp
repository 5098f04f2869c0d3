/*
 * Small helpers for the family screens: app links and ids, sign-in state, layout measures, text
 * shortening and time conversion. Apart from ParentFitter, which remembers whether a resize is
 * due, they keep no state between calls. The app's id, link and installed check build on one
 * another, so a change to the link also changes the check outside Android.
 */
#include "family/screens/small_utilities.h"

#include "engine/device.h"
#include "engine/text.h"
#include "engine/time.h"
#include "family/app/family_manager.h"

#include <cmath>

namespace Family {

using namespace std::chrono;

namespace {

bool OnAndroid()
{
    return Engine::Device().Android() != nullptr;
}

} // namespace

const std::string& AppItem::CurrentPlatformUri() const
{
    return OnAndroid() ? androidPackageName : iOSBundleId;
}

std::string AppItem::DeepLink() const
{
    return deepLink.empty() ? CurrentPlatformUri() + "://" : deepLink;
}

std::string AppItem::AppInstalledComparisonString() const
{
    if (OnAndroid())
        return androidPackageName;
    const auto link = DeepLink();
    return link.substr(0, link.find("://"));
}

bool LoggedInStatusProvider::IsUserLoggedIn() const
{
    return m_manager.LoginAccessController && m_manager.LoginAccessController->LoggedIn();
}

bool LoggedInStatusProvider::IsStubUser() const
{
    return m_manager.session && m_manager.session->Data.IsStubUser();
}

namespace LayoutHelpers {

std::optional<float> ParentFitter::Step(float parentWidth, float parentHeight)
{
    // A parent without a size leaves the request standing, so a later frame can still answer it.
    if (!m_needResize || parentWidth == 0 || parentHeight == 0 || m_idealWidth <= 0 || m_idealHeight <= 0)
        return std::nullopt;
    m_needResize = false;
    // The smaller ratio keeps both directions inside the parent: an ideal 100 by 50 in a parent of
    // 300 by 100 gives min(3, 2) = 2.
    return std::min(parentWidth / m_idealWidth, parentHeight / m_idealHeight);
}

int MaxSizePadding(float size, float maximum)
{
    // Half the excess goes to each side, rounded up so that the content never exceeds the maximum:
    // 105 against 100 gives 3.
    return size > maximum ? static_cast<int>(std::ceil((size - maximum) * 0.5f)) : 0;
}

VerticalInsets SafeAreaInsets(float topPadding, float bottomPadding, float lowerAnchor, float upperAnchor, float height)
{
    // The distance the anchor already keeps from the edge counts towards the padding: 40 wanted,
    // upper anchor 0.75 and height 100 leave 40 - 25 = 15.
    return {std::max(0.0f, topPadding - (1 - upperAnchor) * height),
            std::max(0.0f, bottomPadding - lowerAnchor * height)};
}

} // namespace LayoutHelpers

namespace StringExtensions {

std::string Truncate(const std::string& value, int maxChars)
{
    // A negative limit counts as 0, which turns any non-empty text into the ellipsis alone.
    const auto count = static_cast<std::size_t>(std::max(0, maxChars));
    if (Engine::CharacterCount(value) <= count)
        return value;
    return std::string{Engine::FirstCharacters(value, count)} + "\u2026";
}

} // namespace StringExtensions

namespace DateTimeExtensions {

std::int64_t ToUnixTimestampMilliseconds(sys_time<microseconds> date)
{
    return duration_cast<milliseconds>(date.time_since_epoch()).count();
}

local_time<milliseconds> UnixTimeStampToDateTime(std::int64_t ms)
{
    return local_time<milliseconds>{milliseconds{ms} + duration_cast<milliseconds>(Engine::Time::LocalOffset())};
}

} // namespace DateTimeExtensions

} // namespace Family
