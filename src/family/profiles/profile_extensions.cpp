#include "family/profiles/profile_extensions.h"

#include "engine/time.h"

#include <mutex>

namespace Family {

using Brimlo::Profiles::IProfile;
using namespace std::chrono;

bool BrimloProfileMetadata::Equals(const Brimlo::Profiles::IProfileMetadata& other) const
{
    const auto* record = dynamic_cast<const BrimloProfileMetadata*>(&other);
    return record && record->emoteId == emoteId && record->birthday == birthday;
}

void to_json(Engine::Json& json, const BrimloProfileMetadata& record)
{
    json = {{"emoteId", record.emoteId}, {"birthday", record.birthday}};
}

void from_json(const Engine::Json& json, BrimloProfileMetadata& record)
{
    record = {};
    if (const auto id = json.find("emoteId"); id != json.end() && id->is_string())
        record.emoteId = id->get<std::string>();
    const auto birthday = json.find("birthday");
    if (birthday == json.end() || !birthday->is_array())
        return;
    for (const auto& value : *birthday) {
        if (!value.is_number_integer())
            return record.birthday.clear();
        record.birthday.push_back(value.get<int>());
    }
}

void RegisterProfileMetadata()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        Brimlo::Profiles::ProfileMetadataTypes::Register<BrimloProfileMetadata>(BrimloProfileMetadata::StoredName);
    });
}

namespace Runtime::ProfileExtensions {

namespace {

BrimloProfileMetadata& Record(IProfile& profile)
{
    return *Brimlo::ProfileExtensions::GetOrCreate<BrimloProfileMetadata>(profile);
}

constexpr int DaysPerYear = 365;

} // namespace

void SetAvatar(IProfile& profile, std::string emoteId)
{
    Record(profile).emoteId = std::move(emoteId);
    profile.InternalUpdate();
}

std::string GetEmoteId(IProfile& profile)
{
    return Record(profile).emoteId;
}

void SetBirthday(IProfile& profile, std::vector<int> birthday)
{
    Record(profile).birthday = std::move(birthday);
    profile.InternalUpdate();
}

std::vector<int> GetBirthday(IProfile& profile)
{
    return Record(profile).birthday;
}

year_month_day Today()
{
    const auto local = Engine::Time::UtcNow() + Engine::Time::LocalOffset();
    return year_month_day{floor<days>(local)};
}

int GetAge(IProfile& profile)
{
    const auto birthday = GetBirthday(profile);
    if (birthday.size() != 3)
        return 0;
    const auto month = std::clamp(birthday[1] + 1, 1, 12);
    const year_month birthMonth{year{birthday[0]}, std::chrono::month(static_cast<unsigned>(month))};
    // A day that the month lacks counts as its last, so that 30 February is the end of February.
    const auto lastDay = static_cast<int>(static_cast<unsigned>(year_month_day_last{birthMonth / last}.day()));
    const auto day = std::clamp(birthday[2], 1, lastDay);
    const sys_days born = birthMonth / std::chrono::day(static_cast<unsigned>(day));
    const auto elapsed = (sys_days{Today()} - born).count();
    return static_cast<int>(elapsed / DaysPerYear);
}

void SetAge(IProfile& profile, int newAge)
{
    const auto today = Today();
    auto date = today.year() / today.month() / today.day() - years{newAge};
    if (!date.ok())
        date = year_month_day{date.year() / date.month() / last};
    SetBirthday(profile, {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())) - 1,
                          static_cast<int>(static_cast<unsigned>(date.day()))});
}

} // namespace Runtime::ProfileExtensions

} // namespace Family
