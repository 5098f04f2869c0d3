/*
 * Finds a profile's picture by the avatar name in its settings; without settings or a chosen name,
 * the result is null.
 */
#include "hosts/account/account_profile_avatars.h"

namespace Hosts {

const Engine::Picture* AccountProfileAvatars::GetAvatar(const Brimlo::Profiles::IProfile& profile) const
{
    const auto settings = Brimlo::ProfileExtensions::Get<Account::Profiles::ProfileSettings>(profile);
    return settings && settings->avatar ? m_avatars.GetAvatar(*settings->avatar) : nullptr;
}

} // namespace Hosts
