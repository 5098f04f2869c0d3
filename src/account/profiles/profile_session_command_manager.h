#pragma once

#include "account/profiles/profile_settings.h"
#include "account/session/user_type_manager.h"
#include "foundation/scenes/commands.h"
#include "foundation/storage/data_storage_manager.h"
#include "foundation/transitions/transitioner_manager.h"
#include "profiles/model/profile_manager_storer.h"
#include "profiles/session/profile_session_manager.h"

#include <filesystem>

namespace Account::Profiles {

using Brimlo::Profiles::ProfilePtr;
using Brimlo::Profiles::Session::PlaySessionPtr;

/// Gives each account profile a session whose start, reload and quit run the host's commands inside a transition:
/// starting goes into the game, quitting back to the host's screens.
class ProfileSessionCommandManager : public Brimlo::Profiles::Session::ProfileSessionManager {
public:
    class Session : public Brimlo::Profiles::Session::ProfileSession {
    public:
        /// Shared by every session.
        struct Settings {
            std::shared_ptr<Glimmerax::Commands::ICommand> start;
            std::shared_ptr<Glimmerax::Commands::ICommand> reload;
            std::shared_ptr<Glimmerax::Commands::ICommand> quit;
            /// May be absent.
            std::shared_ptr<Glimmerax::Commands::ICommand> tearDown;
            /// Whether the transitions show their intro and outro.
            bool transitionEnabled = true;
        };

        /// With a storage manager, quitting writes what changed first.
        Session(ProfilePtr profile, std::shared_ptr<const Settings> settings,
                Glimmerax::Transitions::ITransitionerManager& transitionerManager,
                Glimmerax::AccountServices::Storage::IDataStorageManager* dataStorage = nullptr);

        /// A failing command ends the new play session, and reaches the caller.
        Engine::Task<PlaySessionPtr> Start() override;
        /// Throws `InvalidOperationException` "no play session for profile …" without a play session. A failing
        /// command ends the new play session, as for `Start`.
        Engine::Task<PlaySessionPtr> Reload() override;
        /// Gives the play session that was playing, paused. Throws as `Reload` does.
        Engine::Task<PlaySessionPtr> Quit() override;
        Engine::Task<PlaySessionPtr> TearDown() override;

    private:
        Engine::Task<> RunInTransition(std::shared_ptr<Glimmerax::Commands::ICommand> command, bool newPlaySession);

        std::shared_ptr<const Settings> m_settings;
        Glimmerax::Transitions::ITransitionerManager& m_transitionerManager;
        Glimmerax::AccountServices::Storage::IDataStorageManager* m_dataStorage;
    };

    using Factory = std::function<Brimlo::Profiles::Session::SessionPtr(const ProfilePtr&)>;

    ProfileSessionCommandManager(const Brimlo::Profiles::IProfileManager& profileManager, Factory factory);

private:
    Brimlo::Profiles::Session::SessionPtr CreateProfileContext(const ProfilePtr& profile) override
    {
        return m_factory(profile);
    }

    Factory m_factory;
};

/// Leaves the game: a teacher for the main menu, everybody else for the login scene.
class ProfileSessionQuitCommand : public Glimmerax::Commands::CommandScriptableObject {
public:
    /// Without a manager, the application's is asked at each run.
    explicit ProfileSessionQuitCommand(IUserTypeManager* userTypeManager = nullptr) : m_userTypeManager(userTypeManager)
    {}

    Engine::Task<> Execute(Engine::CancellationToken cancellation = {},
                           Glimmerax::Commands::Progress progress = {}) override;

private:
    IUserTypeManager* m_userTypeManager;
};

/// Marks the command that resets the playing profile's progression; the game supplies it.
class IResetProgressionCommand : public Glimmerax::Commands::ICommand {};

class ResetProgressionCommand : public Glimmerax::Commands::CommandScriptableObject, public IResetProgressionCommand {};

/// Keeps the account's profile list in the host's store, under "profileManagerState".
class ProfileManagerStorer : public Brimlo::Profiles::Storage::ProfileManagerStorer {
public:
    ProfileManagerStorer(Yarv::Core::IStateable<Brimlo::Profiles::Storage::ProfileManagerState>& stateable,
                         Brimlo::Profiles::IObservable<Brimlo::Profiles::Storage::ProfileManagerState>& observable,
                         Yarv::Persistence::IFullDataStorage& storage)
        : Brimlo::Profiles::Storage::ProfileManagerStorer(stateable, observable, storage)
    {}
};

namespace ProfileStorageUtility {

/// The profile's file in the product's folder. The id is percent-encoded, so that no id leaves the folder.
std::filesystem::path ProfileStoragePath(const Brimlo::Profiles::IProfile& profile, const std::string& product);

} // namespace ProfileStorageUtility

/// Which profile a scene of the game plays: the one given, else the playing one, else the current one, else a
/// profile "auto" that stays on this device and out of the list.
namespace ProfileSessionInstaller {

/// Binds `IProfile` (unless bound) and `IProfileSession` in a profile context.
void Install(Engine::Container& container);

} // namespace ProfileSessionInstaller

} // namespace Account::Profiles
