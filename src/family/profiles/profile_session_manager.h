#pragma once

#include "family/family.h"
#include "foundation/scenes/commands.h"
#include "profiles/session/profile_session_manager.h"

namespace Family::Profiles {

/// The game's commands that a profile session runs.
struct ProfileSessionCommands {
    std::shared_ptr<Glimmerax::Commands::ICommand> start;
    std::shared_ptr<Glimmerax::Commands::ICommand> quit;
    std::shared_ptr<Glimmerax::Commands::ICommand> reload;
    /// May be absent.
    std::shared_ptr<Glimmerax::Commands::ICommand> teardown;
};

/// Gives each family profile a session whose start, reload, quit and tear-down run the game's commands around the
/// play-session bookkeeping.
class ProfileSessionManager : public Brimlo::Profiles::Session::ProfileSessionManager {
public:
    /// Throws `ArgumentNullException` when the start, quit or reload command is missing.
    ProfileSessionManager(const Brimlo::Profiles::IProfileManager& profileManager, ProfileSessionCommands commands);

    class Session : public Brimlo::Profiles::Session::ProfileSession {
    public:
        Session(Brimlo::Profiles::ProfilePtr profile, ProfileSessionCommands commands)
            : ProfileSession(std::move(profile)), m_commands(std::move(commands))
        {}

        /// A failing command leaves the new play session in place.
        Engine::Task<Brimlo::Profiles::Session::PlaySessionPtr> Start() override;
        /// Throws `InvalidOperationException` without a play session.
        Engine::Task<Brimlo::Profiles::Session::PlaySessionPtr> Reload() override;
        Engine::Task<Brimlo::Profiles::Session::PlaySessionPtr> Quit() override;
        Engine::Task<Brimlo::Profiles::Session::PlaySessionPtr> TearDown() override;

    private:
        ProfileSessionCommands m_commands;
    };

private:
    Brimlo::Profiles::Session::SessionPtr CreateProfileContext(const Brimlo::Profiles::ProfilePtr& profile) override
    {
        return std::make_shared<Session>(profile, m_commands);
    }

    ProfileSessionCommands m_commands;
};

} // namespace Family::Profiles
