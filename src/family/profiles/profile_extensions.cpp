/*
 * Reads and writes the avatar and birthday in a profile's family metadata, and converts between a
 * birthday and an age. Setters create the metadata when it is missing, while getters answer with
 * empty values and leave the profile as it is. Ages are reckoned from the device's local day, and
 * dates pass through `ValidDay` first, so a day that does not exist still gives a usable date.
 */
#include "family/profiles/profile_extensions.h"

#include "engine/time.h"

#include <chrono>

namespace Family::Runtime::ProfileExtensions {

using namespace std::chrono;
using Brimlo::ProfileExtensions::Get;
using Brimlo::ProfileExtensions::GetOrCreate;
using Profiles::BrimloProfileMetadata;

namespace {

/// The device's calendar day.
year_month_day Today()
{
    // The offset is added before rounding down to a day: 23:30 UTC at one hour ahead is already
    // tomorrow.
    return year_month_day{floor<days>(Engine::Time::UtcNow() + Engine::Time::LocalOffset())};
}

/// A day that its month does not have becomes the month's last, so that 30 February is the end of February.
year_month_day ValidDay(int yearNumber, unsigned monthNumber, unsigned dayNumber)
{
    // The year is held to the range that `std::chrono::year` can represent; the month must already
    // be from 1 to 12.
    const year y{std::clamp(yearNumber, static_cast<int>(year::min()), static_cast<int>(year::max()))};
    const month m{monthNumber};
    const unsigned lastDay = static_cast<unsigned>(year_month_day_last{y / m / last}.day());
    return y / m / day{std::min(dayNumber, lastDay)};
}

} // namespace

void SetAvatar(IProfile& profile, std::string emoteId)
{
    GetOrCreate<BrimloProfileMetadata>(profile)->emoteId = std::move(emoteId);
    profile.InternalUpdate();
}

std::string GetEmoteId(const IProfile& profile)
{
    const auto metadata = Get<BrimloProfileMetadata>(profile);
    return metadata ? metadata->emoteId : std::string{};
}

void SetBirthday(IProfile& profile, Birthday birthday)
{
    GetOrCreate<BrimloProfileMetadata>(profile)->birthday = std::move(birthday);
    profile.InternalUpdate();
}

Birthday GetBirthday(const IProfile& profile)
{
    const auto metadata = Get<BrimloProfileMetadata>(profile);
    return metadata ? metadata->birthday : Birthday{};
}

bool IsComplete(const Birthday& birthday)
{
    return birthday.size() == 3;
}

int GetAge(const IProfile& profile)
{
    const Birthday birthday = GetBirthday(profile);
    // An incomplete birthday gives age 0, the same as a child under one year.
    if (!IsComplete(birthday))
        return 0;
    // The stored month counts from 0 and the calendar's from 1, so {2015, 1, 30} becomes 28
    // February 2015.
    const auto born = ValidDay(birthday[0], static_cast<unsigned>(std::clamp(birthday[1] + 1, 1, 12)),
                               static_cast<unsigned>(std::clamp(birthday[2], 1, 31)));
    constexpr int DaysInAYear = 365;
    // Each full 365 days counts as a year: from 15 June 2014 to 15 June 2024 is 3653 days, which
    // gives 10.
    return static_cast<int>((sys_days{Today()} - sys_days{born}).count() / DaysInAYear);
}

void SetAge(IProfile& profile, int newAge)
{
    const auto today = Today();
    // On 29 February 2024 an age of 1 gives 28 February 2023.
    const auto born = ValidDay(static_cast<int>(today.year()) - newAge, static_cast<unsigned>(today.month()),
                               static_cast<unsigned>(today.day()));
    // The month goes back to counting from 0, as `GetAge` expects it: June is stored as 5.
    SetBirthday(profile, {static_cast<int>(born.year()), static_cast<int>(static_cast<unsigned>(born.month())) - 1,
                          static_cast<int>(static_cast<unsigned>(born.day()))});
}

} // namespace Family::Runtime::ProfileExtensions
