#pragma once

#include "family/family.h"
#include "profiles/model/profile.h"

#include <chrono>

namespace Family {

/// A child's avatar and birthday, kept with the profile in the family's list. The birthday is the year, the month
/// counted from 0 and the day of the month, or empty.
class BrimloProfileMetadata : public Brimlo::Profiles::IProfileMetadata {
public:
    /// The name under which the record is stored with a profile.
    static constexpr const char* StoredName = "BrimloProfileMetadata";

    BrimloProfileMetadata() = default;
    BrimloProfileMetadata(std::string emoteId, std::vector<int> birthday)
        : emoteId(std::move(emoteId)), birthday(std::move(birthday))
    {}

    bool Equals(const Brimlo::Profiles::IProfileMetadata& other) const override;

    std::string emoteId;
    std::vector<int> birthday;
};

void to_json(Engine::Json& json, const BrimloProfileMetadata& record);
void from_json(const Engine::Json& json, BrimloProfileMetadata& record);

/// Lets the family's profile list store the record; once per process is enough.
void RegisterProfileMetadata();

/// The family's avatar and age of a profile, over its `BrimloProfileMetadata`. Each change raises the profile's
/// internal update, which its synchronisers follow.
namespace Runtime::ProfileExtensions {

void SetAvatar(Brimlo::Profiles::IProfile& profile, std::string emoteId);
std::string GetEmoteId(Brimlo::Profiles::IProfile& profile);
void SetBirthday(Brimlo::Profiles::IProfile& profile, std::vector<int> birthday);
std::vector<int> GetBirthday(Brimlo::Profiles::IProfile& profile);
/// Whole days since the birthday, divided by 365; 0 without a birthday of three values.
int GetAge(Brimlo::Profiles::IProfile& profile);
/// Today's local date less that many years. A day that the month lacks, as 29 February in another year, becomes the
/// month's last.
void SetAge(Brimlo::Profiles::IProfile& profile, int newAge);

/// The device's local date.
std::chrono::year_month_day Today();

} // namespace Runtime::ProfileExtensions

} // namespace Family
