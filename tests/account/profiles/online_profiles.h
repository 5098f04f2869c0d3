#pragma once

#include "account/profiles/profile_online_manager_installer.h"
#include "tests/account/account_host.h"
#include "tests/account/profiles/play_state.h"

namespace Account::Profiles::Testing {

/// Changes the online installer before it installs.
using OnlineInstallerSettings = std::function<void(ProfileOnlineManagerInstaller&)>;

/// The online profile stack as the host installs it, on the ground of the tests' profiles, with play states that the
/// test holds; the container's backend is bound already.
inline std::shared_ptr<PlayStates> InstallOnlineProfiles(Engine::Container& container,
                                                         const OnlineInstallerSettings& configure = {},
                                                         ProfileSessionCommandManager::Session::Settings sessions = {})
{
    Account::Testing::InstallProfileGround(container, std::move(sessions));
    ProfileOnlineManagerInstaller profiles;
    profiles.profileAvatarBundle = Account::Testing::TestAvatars();
    if (configure)
        configure(profiles);
    profiles.Install(container);
    auto states = std::make_shared<PlayStates>(container);
    container.BindInstance(states).As<ProfileSync::IProfileStateManagerFactory>();
    return states;
}

} // namespace Account::Profiles::Testing
