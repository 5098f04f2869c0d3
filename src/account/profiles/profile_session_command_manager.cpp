/*
 * Runs a profile's play sessions through the host's commands, and prepares the profile and session
 * that a game scene resolves. Starting and reloading share a helper that sets up a play session
 * inside a transition, runs the command and tears the session down again if that fails. Quitting
 * goes the other way: it persists changes, tears down and pauses the play session, and only then
 * runs its command. The scene installer settles on a profile and ensures a current session before
 * binding them.
 */
#include "account/profiles/profile_session_command_manager.h"

#include "account/app/account_scenes.h"
#include "engine/application.h"
#include "engine/log.h"
#include "engine/tasks/waiting.h"
#include "foundation/scenes/scene_context_loader.h"
#include "foundation/storage/object_file_storer.h"

namespace Account::Profiles {

using namespace Engine;
using Brimlo::Profiles::IProfile;

// ---- ProfileSessionCommandManager::Session

ProfileSessionCommandManager::Session::Session(ProfilePtr profile, std::shared_ptr<const Settings> settings,
                                               Glimmerax::Transitions::ITransitionerManager& transitionerManager,
                                               Glimmerax::AccountServices::Storage::IDataStorageManager* dataStorage)
    : ProfileSession(std::move(profile)),
      m_settings(std::move(settings)),
      m_transitionerManager(transitionerManager),
      m_dataStorage(dataStorage)
{}

Task<> ProfileSessionCommandManager::Session::RunInTransition(std::shared_ptr<Glimmerax::Commands::ICommand> command,
                                                              bool newPlaySession)
{
    const bool shown = m_settings->transitionEnabled;
    // `Settle` hands back a failure as a value instead of throwing. The clean-up below has to
    // `co_await`, which C++ does not allow inside a `catch` block.
    const auto outcome = co_await Settle(m_transitionerManager.Transition(
        [this, command, newPlaySession](CancellationToken) {
            // The play session is set up before the command runs, so the command can already find
            // it. A null command counts as finished at once, so a start without one still gives a
            // play session.
            if (newPlaySession)
                Setup();
            return command ? command->Execute() : CompletedTask();
        },
        {}, {.intro = shown, .outro = shown}));
    if (outcome.error) {
        Log::Exception(outcome.error);
        // A game that did not start does not play: the profile is free for the next launch.
        if (newPlaySession) {
            // The base class's version is named on purpose: the override would also run the host's
            // tear-down command, here for a game that never started. The result can be null, hence
            // the test.
            if (const auto playSession = co_await ProfileSession::TearDown())
                playSession->End();
        }
        std::rethrow_exception(outcome.error);
    }
}

Task<PlaySessionPtr> ProfileSessionCommandManager::Session::Start()
{
    co_await RunInTransition(m_settings->start, true);
    co_return PlaySession();
}

Task<PlaySessionPtr> ProfileSessionCommandManager::Session::Reload()
{
    // Checked before the transition begins, so a call without a play session shows nothing on
    // screen.
    if (!PlaySession())
        throw InvalidOperationException{"no play session for profile " + Profile()->ToString()};
    co_await RunInTransition(m_settings->reload, true);
    co_return PlaySession();
}

Task<PlaySessionPtr> ProfileSessionCommandManager::Session::Quit()
{
    if (!PlaySession())
        throw InvalidOperationException{"no play session for profile " + Profile()->ToString()};
    // What the player did last is written while the profile still counts as playing.
    if (m_dataStorage)
        m_dataStorage->PersistChanges();
    // Taken down before the quit command, so that the host's screens load with no play session on
    // this profile. The local pointer keeps it alive for the caller. Passing `false` below means
    // that a failing command is only logged and rethrown, with no second tear-down.
    PlaySessionPtr playSession = co_await ProfileSession::TearDown();
    playSession->Pause();
    co_await RunInTransition(m_settings->quit, false);
    co_return playSession;
}

Task<PlaySessionPtr> ProfileSessionCommandManager::Session::TearDown()
{
    // The host's command comes first, while the play session still exists for it to use.
    if (m_settings->tearDown)
        co_await m_settings->tearDown->Execute();
    co_return co_await ProfileSession::TearDown();
}

// ---- ProfileSessionCommandManager

ProfileSessionCommandManager::ProfileSessionCommandManager(const Brimlo::Profiles::IProfileManager& profileManager,
                                                           Factory factory)
    : m_factory(std::move(factory))
{
    // Called in the constructor's body, when `m_factory` is already set, because
    // `CreateProfileContext` relies on it.
    Follow(profileManager);
}

// ---- ProfileSessionQuitCommand

Task<> ProfileSessionQuitCommand::Execute(CancellationToken, Glimmerax::Commands::Progress)
{
    // The token and the progress are left unnamed and unused, so a caller cannot cancel the scene
    // change through them.
    auto& userTypes = m_userTypeManager ? *m_userTypeManager : Application::Services().Resolve<IUserTypeManager>();
    const auto scene = userTypes.GetUserType() == UserType::Teacher ? SceneNames::MainMenu : SceneNames::LoginAccess;
    co_await Application::Services().Resolve<Glimmerax::SceneContexts::ISceneContextLoader>().LoadSceneAsync(
        scene, LoadSceneMode::Single, Glimmerax::SceneContexts::SceneContextRelationship::None);
}

// ---- ProfileStorageUtility

std::filesystem::path ProfileStorageUtility::ProfileStoragePath(const IProfile& profile, const std::string& product)
{
    // For the product "Game" and the id "7" this gives "Game/profile_7.json" under the persistent
    // data folder.
    return Application::PersistentDataPath() / Yarv::Persistence::EscapeForFileName(product) /
           ("profile_" + Yarv::Persistence::EscapeForFileName(profile.Id()) + ".json");
}

// ---- ProfileSessionInstaller

void ProfileSessionInstaller::Install(Container& container)
{
    Log::Info("Installing profile context");
    auto& sessions = container.Resolve<Brimlo::Profiles::Session::IProfileSessionManager>();
    ProfilePtr profile;
    if (container.Has<IProfile>())
        profile = container.ResolveShared<IProfile>();
    if (!profile) {
        if (const auto current = sessions.GetCurrent())
            profile = current->Profile();
    }
    if (!profile)
        profile = container.Resolve<Brimlo::Profiles::Synchronization::ISyncProfileManager>().Current();
    if (!profile) {
        // The fixed default id means that every launch without a profile plays under the same id.
        // An avatar is set only when a bundle is bound and not empty, since one is picked from it
        // at random.
        auto automatic = std::make_shared<Brimlo::Profiles::Profile>(Brimlo::Profiles::Profile::DefaultId, "Auto");
        ProfileExtensions::AddLocalGroup(*automatic);
        if (auto* avatars = container.TryResolve<ProfileAvatarBundle>(); avatars && !avatars->Avatars().empty())
            ProfileExtensions::SetAvatar(*automatic, ProfileAvatarBundle::NameOf(avatars->GetRandomAvatar()));
        profile = automatic;
    }
    // A session that is already current is left as it is. Otherwise one is set up now, because the
    // binding at the end takes whatever `GetCurrent` returns.
    if (!sessions.GetCurrent())
        sessions.GetOrCreate(profile)->Setup();
    if (!container.Has<IProfile>())
        container.BindInstance(profile).As<IProfile>();
    container.BindInstance(sessions.GetCurrent()).As<Brimlo::Profiles::Session::IProfileSession>();
}

} // namespace Account::Profiles
