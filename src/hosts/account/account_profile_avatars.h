#pragma once

#include "account/profiles/profile_settings.h"
#include "game/host/profile_avatars.h"
#include "hosts/hosts.h"

namespace Hosts {

/// The account profiles' avatars as the game's chapter menu shows them: the bundle's picture of the name that the
/// profile keeps.
class AccountProfileAvatars : public Glimmerax::Algebra::IProfileAvatars {
public:
    explicit AccountProfileAvatars(const Account::Profiles::ProfileAvatarBundle& avatars) : m_avatars(avatars) {}

    const Engine::Picture* GetAvatar(const Brimlo::Profiles::IProfile& profile) const override;

private:
    const Account::Profiles::ProfileAvatarBundle& m_avatars;
};

} // namespace Hosts
