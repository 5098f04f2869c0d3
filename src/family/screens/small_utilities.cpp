#include "family/screens/small_utilities.h"

#include "engine/device.h"
#include "engine/text.h"
#include "engine/time.h"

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

namespace StringExtensions {

std::string Truncate(const std::string& value, int maxChars)
{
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
