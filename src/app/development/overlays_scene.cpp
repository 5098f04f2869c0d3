#include "app/development/overlays_scene.h"

#include "app/scene_names.h"
#include "engine/tasks/waiting.h"
#include "foundation/accessibility/screen_reader.h"
#include "foundation/appversion/app_version_displayer.h"
#include "foundation/dialogs/account_dialogs.h"
#include "foundation/dialogs/family_dialogs.h"
#include "foundation/transitions/scene_transitioner.h"
#include "foundation/transitions/transitioner_manager.h"
#include "foundation/views/spinner.h"

namespace Glimmerax::App {

using namespace Engine;

namespace {

namespace Account = AccountServices::UserDialog;
namespace Family = Brimlo::Family::UserDialogSystem;
namespace Templates = Transitions::TransitionTemplates;

constexpr double PretendedWorkSeconds = 1.5;

class OverlayGallery : public Component {
public:
    OverlayGallery(const ControlScreen& screen, SceneObject& root)
        : m_screen(screen.Root()),
          m_account(Account::UserDialogManager::Create(root)),
          m_family(Family::UserDialogManager::Create(root)),
          m_spinner(Views::Spinners::SpinnerView::Create(root)),
          m_reader(root.CreateChild("Reader").AddComponent<Accessibility::DesktopScreenReader>())
    {
        m_reader.saveEnabledState = false;
        OfferDialogs();
        OnClick("spinner", [this] { ShowSpinner(); });
        OnClick("reader", [this] { m_reader.EnableAccessibility(!m_reader.IsEnabled()); });
        OnClick("fade", [this] { PlayTransition(Templates::Fade); });
        OnClick("clouds", [this] { PlayTransition(Templates::Clouds); });
        OnClick("wall", [this] { PlayTransition(Templates::Wall); });
    }

private:
    void OnClick(const std::string& button, std::function<void()> handler)
    {
        m_clicks.push_back(m_screen.Find<Button>(button).OnClick(std::move(handler)));
    }

    void OfferDialogs()
    {
        using Account::Choice::UserChoiceDialogExtension::RequestChoice;
        namespace FamilyChoice = Family::UserChoiceDialogExtension;
        OnClick("accountChoice", [this] {
            ShowAnswer(
                RequestChoice(m_account, "Leave the island?", "Your Zalmor will wait for you here.", "Leave", "Stay"));
        });
        OnClick("accountProgress", [this] {
            ShowAnswer(RequestChoice(m_account, "", "Waiting for your class to come aboard.", "Go on alone", "", true));
        });
        OnClick("familyAlert", [this] {
            ShowAnswer(FamilyChoice::RequestCancellableAlert(m_family, "The fireflies cannot find the internet.",
                                                             "Try again"));
        });
        OnClick("familyDestructive", [this] {
            ShowAnswer(FamilyChoice::RequestChoice(m_family, "Start over?",
                                                   "All the stars of this player will be lost.", "Start over",
                                                   "Keep them", {.isDestructive = true}));
        });
    }

    Task<> ShowAnswer(Task<bool> answer)
    {
        const bool confirmed = co_await answer;
        m_screen.Find<Text>("answer").SetValue(confirmed ? "Confirmed" : "Cancelled");
    }

    Task<> ShowSpinner()
    {
        m_spinner.SetVisible(true, this);
        co_await Delay(2 * PretendedWorkSeconds);
        m_spinner.SetVisible(false, this);
    }

    void PlayTransition(const char* resourcePath)
    {
        using Transitions::SceneTransitioner;
        m_transitions.Transition(
            std::make_shared<SceneTransitioner>(SceneTransitioner::Settings{resourcePath}),
            [](CancellationToken cancellation) { return Delay(PretendedWorkSeconds, cancellation); });
    }

    void OnDestroy() override { m_transitions.EndTasks(); }

    Control m_screen;
    Account::UserDialogManager& m_account;
    Family::UserDialogManager& m_family;
    Views::Spinners::SpinnerView& m_spinner;
    Accessibility::DesktopScreenReader& m_reader;
    Transitions::TransitionerManager m_transitions{nullptr};
    std::vector<Subscription> m_clicks;
};

void Build(Scene& scene)
{
    auto& gallery = scene.CreateObject("Gallery");
    const auto& screen = gallery.AddComponent<ControlScreen>("Development/Overlays");
    gallery.AddComponent<AccountServices::AppVersion::VersionDisplayer::AppVersionDisplayer>(
        screen.Find<Text>("version"));
    gallery.AddComponent<OverlayGallery>(screen, scene.Root());
}

} // namespace

SceneDefinition OverlaysSceneDefinition()
{
    return {.name = SceneNames::Overlays, .build = Build};
}

} // namespace Glimmerax::App
