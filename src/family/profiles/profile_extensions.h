#pragma once

#include "family/profiles/brimlo_profile_metadata.h"
#include "profiles/model/profile.h"

namespace Family::Runtime::ProfileExtensions {

using Brimlo::Profiles::IProfile;
using Profiles::Birthday;

/// Stores the avatar in the profile's family record, and announces the change as the profile's internal update.
void SetAvatar(IProfile& profile, std::string emoteId);
/// Empty when the profile has none.
std::string GetEmoteId(const IProfile& profile);
/// Stores the birthday as it is given, and announces the change.
void SetBirthday(IProfile& profile, Birthday birthday);
/// Empty when the profile has none.
Birthday GetBirthday(const IProfile& profile);

/// Whole days since the birthday, on the device's local date, divided by 365; 0 without a birthday. A day that its
/// month does not have counts as the month's last. A birthday in the future gives 0 or less.
int GetAge(const IProfile& profile);
/// The birthday becomes today's local date, that many years back.
void SetAge(IProfile& profile, int newAge);

/// Whether the birthday has its three values.
bool IsComplete(const Birthday& birthday);

} // namespace Family::Runtime::ProfileExtensions
