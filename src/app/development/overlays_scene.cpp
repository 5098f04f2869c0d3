/*
 * Builds a screen whose buttons show overlays with made-up content or switch the screen reader.
 * OverlayGallery creates the dialog managers, the spinner and the reader from the scene's root,
 * keeps references to them and connects the buttons in its constructor. A dialog button passes the
 * pending answer to ShowAnswer, which writes the result to one shared label. Transitions go
 * through a manager that the gallery owns and whose tasks it ends when it is destroyed.
 */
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

// The spinner waits twice this long, 3 seconds; a transition waits it once.
constexpr double PretendedWorkSeconds = 1.5;

constexpr std::string_view GalleryScreen = "Development/Overlays";
constexpr ScreenPart<Text> AnswerPart{"answer"};
constexpr ScreenPart<Text> VersionPart{"version"};
constexpr ScreenPart<Button> AccountChoicePart{"accountChoice"};
constexpr ScreenPart<Button> AccountProgressPart{"accountProgress"};
constexpr ScreenPart<Button> FamilyAlertPart{"familyAlert"};
constexpr ScreenPart<Button> FamilyDestructivePart{"familyDestructive"};
constexpr ScreenPart<Button> SpinnerPart{"spinner"};
constexpr ScreenPart<Button> ReaderPart{"reader"};
constexpr ScreenPart<Button> FadePart{"fade"};
constexpr ScreenPart<Button> CloudsPart{"clouds"};
constexpr ScreenPart<Button> WallPart{"wall"};

class OverlayGallery : public Component {
public:
    OverlayGallery(const ControlScreen& screen, SceneObject& root)
        : m_screen(screen.Root()),
          m_account(Account::UserDialogManager::Create(root)),
          m_family(Family::UserDialogManager::Create(root)),
          m_spinner(Views::Spinners::SpinnerView::Create(root)),
          m_reader(root.CreateChild("Reader").AddComponent<Accessibility::DesktopScreenReader>())
    {
        // Keeps a switch made in this gallery from being saved.
        m_reader.saveEnabledState = false;
        OfferDialogs();
        OnClick(SpinnerPart, [this] { ShowSpinner(); });
        // Asks the reader for its state at each click, so the button also works after something
        // else has switched it.
        OnClick(ReaderPart, [this] { m_reader.EnableAccessibility(!m_reader.IsEnabled()); });
        OnClick(FadePart, [this] { PlayTransition(Templates::Fade); });
        OnClick(CloudsPart, [this] { PlayTransition(Templates::Clouds); });
        OnClick(WallPart, [this] { PlayTransition(Templates::Wall); });
    }

private:
    void OnClick(const ScreenPart<Button>& button, std::function<void()> handler)
    {
        m_clicks.push_back(m_screen.Find<Button>(button).OnClick(std::move(handler)));
    }

    void OfferDialogs()
    {
        using Account::Choice::UserChoiceDialogExtension::RequestChoice;
        namespace FamilyChoice = Family::UserChoiceDialogExtension;
        OnClick(AccountChoicePart, [this] {
            ShowAnswer(
                RequestChoice(m_account, "Leave the island?", "Your Zalmor will wait for you here.", "Leave", "Stay"));
        });
        OnClick(AccountProgressPart, [this] {
            // Unlike the choice above, this one has an empty title and an empty second label, and
            // sets the last argument that the other leaves at its default.
            ShowAnswer(RequestChoice(m_account, "", "Waiting for your class to come aboard.", "Go on alone", "", true));
        });
        // An alert with one label still yields a bool, so its answer is shown in the same way as
        // that of a choice.
        OnClick(FamilyAlertPart, [this] {
            ShowAnswer(FamilyChoice::RequestCancellableAlert(m_family, "The fireflies cannot find the internet.",
                                                             "Try again"));
        });
        OnClick(FamilyDestructivePart, [this] {
            ShowAnswer(FamilyChoice::RequestChoice(m_family, "Start over?",
                                                   "All the stars of this player will be lost.", "Start over",
                                                   "Keep them", {.isDestructive = true}));
        });
    }

    // Takes the task by value, so that it lives in the coroutine while the dialog is open. The
    // label is looked up only after the answer, so the gallery has to exist until then. A later
    // answer replaces the earlier one.
    Task<> ShowAnswer(Task<bool> answer)
    {
        const bool confirmed = co_await answer;
        m_screen.Find(AnswerPart).SetValue(confirmed ? "Confirmed" : "Cancelled");
    }

    Task<> ShowSpinner()
    {
        // The gallery names itself both when it shows and when it hides the spinner, so the two
        // calls belong together.
        m_spinner.SetVisible(true, this);
        co_await Delay(2 * PretendedWorkSeconds);
        m_spinner.SetVisible(false, this);
    }

    void PlayTransition(const char* resourcePath)
    {
        using Transitions::SceneTransitioner;
        // No scene is loaded: the delay stands for the work that a transition covers. It takes the
        // token it is handed, so that the wait can be cancelled early.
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
    // The last member, and so the first to be destroyed, before the members that the handlers use.
    std::vector<Subscription> m_clicks;
};

void Build(Scene& scene)
{
    auto& gallery = scene.CreateObject("Gallery");
    const auto& screen = gallery.AddComponent<ControlScreen>(GalleryScreen);
    gallery.AddComponent<AccountServices::AppVersion::VersionDisplayer::AppVersionDisplayer>(screen.Find(VersionPart));
    gallery.AddComponent<OverlayGallery>(screen, scene.Root());
}

} // namespace

ScreenContract OverlayGalleryContract()
{
    return {GalleryScreen,
            {AnswerPart, VersionPart, AccountChoicePart, AccountProgressPart, FamilyAlertPart, FamilyDestructivePart,
             SpinnerPart, ReaderPart, FadePart, CloudsPart, WallPart}};
}

SceneDefinition OverlaysSceneDefinition()
{
    return {.name = SceneNames::Overlays, .build = Build};
}

} // namespace Glimmerax::App
