#include "game/menus/saves_notice.h"

#include "engine/application.h"
#include "engine/scenes/scene_manager.h"
#include "engine/text.h"
#include "foundation/dialogs/account_dialogs.h"
#include "foundation/scenes/scene_context_loader.h"
#include "game/app/app_status_manager.h"
#include "game/scene_names.h"
#include "game/texts/text_manager.h"

namespace Glimmerax::Algebra::SavesNotice {

using namespace Engine;
namespace Dialogs = AccountServices::UserDialog;

namespace {

/// The texts of the player's language: the one chosen, when the application's store could be read, else the system's.
TextManager::Dictionary Texts()
{
    const auto* status = Application::Services().TryResolve<AppStatusManager>();
    const Language language = status ? status->GetCurrentLanguage() : AppStatusManager::DefaultSystemLanguage();
    return TextManager::Parse("Trad_" + TextManager::GetExtension(language));
}

std::string Text(const TextManager::Dictionary& texts, std::string_view key, const std::vector<std::string>& arguments)
{
    const auto found = texts.find(key);
    return FormatText(found == texts.end() ? key : std::string_view{found->second}, arguments);
}

/// Asks for the notice to be read, and ends the program when it has been, or when the window closes.
class Notice : public Component {
public:
    Notice(Dialogs::UserDialogManager& dialogs, Problem problem, std::filesystem::path folder)
        : m_dialogs(dialogs), m_problem(problem), m_folder(std::move(folder))
    {}

private:
    void Start() override { ShowAndQuit(); }

    Task<> ShowAndQuit()
    {
        // The dialog's provider registers itself in the first frame.
        co_await NextFrame();
        const auto texts = Texts();
        co_await Settle(Dialogs::Choice::UserChoiceDialogExtension::RequestChoice(
            *m_dialogs, Text(texts, "AgeGate.Title", {}), Message(m_problem, m_folder), Text(texts, "Quit", {})));
        Application::Quit();
    }

    Handle<Dialogs::UserDialogManager> m_dialogs;
    Problem m_problem;
    std::filesystem::path m_folder;
};

} // namespace

SceneDefinition Definition(Problem problem, std::filesystem::path folder)
{
    return {.name = SceneNames::SavesNotice, .build = [problem, folder = std::move(folder)](Scene& scene) {
                auto& dialogs = Dialogs::UserDialogManager::Create(scene.Root());
                scene.CreateObject("Notice").AddComponent<Notice>(dialogs, problem, folder);
            }};
}

void Show(Problem problem, const std::filesystem::path& folder)
{
    using namespace SceneContexts;
    Scenes().Define(Definition(problem, folder));
    Container& services = Application::Services();
    // The notice may stand in for a program that has not started, or whose start failed before it had a loader.
    if (!services.Has<ISceneContextLoader>())
        SceneContextLoader::Install(services);
    services.Resolve<ISceneContextLoader>().LoadSceneAsync(SceneNames::SavesNotice, LoadSceneMode::Single,
                                                           SceneContextRelationship::None);
}

std::string Message(Problem problem, const std::filesystem::path& folder)
{
    return Text(Texts(), problem == Problem::CannotRead ? "Saves.CannotRead" : "Saves.CannotWrite", {folder.string()});
}

} // namespace Glimmerax::Algebra::SavesNotice
