#include "family/screens/small_utilities.h"

#include "engine/device.h"
#include "engine/time.h"

namespace Family {

using namespace std::chrono;

namespace {

bool OnAndroid()
{
    return Engine::Device().Android() != nullptr;
}

bool StartsCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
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

int CharacterCount(const std::string& value)
{
    return static_cast<int>(std::ranges::count_if(value, StartsCharacter));
}

std::string Truncate(const std::string& value, int maxChars)
{
    int seen = 0;
    for (std::size_t at = 0; at < value.size(); ++at) {
        if (StartsCharacter(value[at]) && seen++ == maxChars)
            return value.substr(0, at) + "\u2026";
    }
    return value;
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
