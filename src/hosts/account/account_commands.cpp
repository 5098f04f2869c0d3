/*
 * Holds two host commands, one that starts the game for a profile and one that wipes the
 * progression of the profile now playing. The first passes on the host's language, then hands its
 * context and scene to StartGameCommand and waits for it. The second works inside the container of
 * the profile context scene, so it needs a running session.
 */
#include "hosts/account/account_commands.h"

#include "engine/application.h"
#include "engine/log.h"
#include "foundation/storage/data_storage_manager.h"
#include "game/app/app_status_manager.h"
#include "game/progression/progression_manager.h"
#include "game/texts/text_manager.h"
#include "localisation/locales/glocale.h"
#include "localisation/locales/locale_manager.h"

namespace Hosts {

using namespace Engine;
using Glimmerax::Algebra::AppStatusManager;
using Glimmerax::Algebra::StartGameCommand;
using Glimmerax::Algebra::TextManager;

Task<> ProfileSessionStartCommand::Execute(CancellationToken cancellation, Glimmerax::Commands::Progress progress)
{
    auto& services = Application::Services();
    // The game speaks the language that the host's screens were shown in.
    if (auto* locales = services.TryResolve<Yarv::Glocalization::LocaleManager>();
        locales && locales->CurrentLocaleUI())
        services.Resolve<AppStatusManager>().SetCurrentLanguage(
            TextManager::GetLanguageFromCultureInfo(locales->CurrentLocaleUI()->CultureName()));
    StartGameCommand start;
    start.profileContext = profileContext;
    start.landing = scene;
    start.parameters.extraBindings = Account::Profiles::ProfileSessionInstaller::Install;
    co_await start.Execute(std::move(cancellation), std::move(progress));
}

Task<> TessaroResetProgressionCommand::Execute(CancellationToken, Glimmerax::Commands::Progress)
{
    const Handle<Scene> context = Scenes().Find(Glimmerax::Algebra::SceneNames::ProfileContext);
    // The session and progression are resolved from this scene's container, so nothing can be
    // reset without it.
    if (!context)
        throw InvalidOperationException{"Nobody plays: there is no progression to reset"};
    auto& container = context->GetContainer();
    auto& session = container.Resolve<Brimlo::Profiles::Session::IProfileSession>();
    Log::Info("===> Reset progression for profile " + session.Profile()->ToString());
    auto& progression = container.Resolve<Glimmerax::Algebra::ProgressionManager>();
    progression.Reset();
    // The cleared progression is saved and passed to storage before the session reloads, so the
    // reload comes after the reset has been recorded.
    progression.Save();
    auto& storage = container.Resolve<Glimmerax::AccountServices::Storage::IDataStorageManager>();
    storage.SetDirty(session.Profile()->Id(), true);
    storage.PersistChanges();
    co_await session.Reload();
}

} // namespace Hosts
