// The family host under the endurance tool: a first start makes the family's first child in the onboarding's wizard,
// and each start after it plays that child.
#include "app/program.h"
#include "endurance/endurance.h"
#include "engine/application.h"
#include "engine/io/files.h"
#include "engine/json.h"
#include "engine/scenes/scene_manager.h"
#include "engine/ui/controls.h"
#include "family/app/family_manager.h"
#include "family/app/family_scenes.h"
#include "family/login/login_menu.h"
#include "family/screens/profile_create_scene.h"
#include "family/session/session.h"
#include "family/support/rate_app.h"
#include "game/app/profile_context.h"
#include "game/scene_names.h"

#include <cstdlib>
#include <iostream>

namespace Glimmerax::Endurance {

namespace {

/// Against the servers, the sign-in's answers take real time, which the frames wait for in small steps.
constexpr std::chrono::milliseconds NetworkPace{5};
constexpr double LaunchSeconds = 60;

Family::BrimloFamilyManager& Manager()
{
    return *Family::BrimloFamilyManager::Instance;
}

void StartFamilyHost(const Run& run, Platform::HeadlessSession& session)
{
    // The maker's apps share a list of the device's logins in the user's data folder: this run's device is its own.
    setenv("XDG_DATA_HOME", (run.dataFolder / "device").c_str(), 1);
    if (run.onServices)
        session.networkPace = NetworkPace;
    App::StartProgram({}, run.onServices ? run.services : ServiceSettings{}, App::CommandLine::Host::Family);
}

/// Where a start comes to rest: the game, the islands overview or the launchpad, the onboarding of a family without
/// children, or the login menu.
std::string WhereTheStartRests(Platform::HeadlessSession& session)
{
    const auto resting = [] {
        const auto& scene = Engine::Scenes().Active().Name();
        return scene == Algebra::SceneNames::Title || scene == Family::SceneNames::IslandsOverview ||
               scene == Family::SceneNames::Launchpad || scene == Family::SceneNames::OnboardingProfile ||
               scene == Family::LoginMenu::SceneName;
    };
    if (!session.RunUntil(resting, LaunchSeconds))
        return {};
    session.StepFrames(2);
    return Engine::Scenes().Active().Name();
}

/// The screen of a host's scene object, once its pictures have come in; null when the host has left it meanwhile.
const Engine::ControlScreen* ShownScreen(Platform::HeadlessSession& session, std::string_view object, double wait = 1)
{
    session.RunFor(wait);
    const auto found = Engine::Scenes().FindObject(object);
    return found ? found->GetComponent<Engine::ControlScreen>() : nullptr;
}

/// The onboarding's wizard: a name, an age and an avatar.
void MakeTheFirstChild(Platform::HeadlessSession& session)
{
    // The sign-in's spinner is still fading, and takes the taps meanwhile.
    const auto* onboarding = ShownScreen(session, "Onboarding");
    if (!onboarding)
        return;
    session.Click(onboarding->Find<Engine::Button>("create"));
    if (!session.RunUntil([] { return Family::ProfileCreateSceneView::Find() != nullptr; }, 5))
        return;
    const auto* wizard = ShownScreen(session, "ProfileCreate", 2 * Platform::HeadlessSession::FrameLength);
    if (!wizard)
        return;
    wizard->Find("nameField").Set("text", std::string{"Ann"});
    session.Click(wizard->Find<Engine::Button>("nameNext"));
    session.StepFrames(2);
    wizard->Find("ageField").Set("text", std::string{"7"});
    session.Click(wizard->Find<Engine::Button>("ageNext"));
    session.StepFrames(2);
    session.Click(wizard->Find<Engine::List>("avatars").At(3).Entry().Find<Engine::Button>("button"));
}

/// Taps a button of a host's screen once its pictures have come in, unless the host has left the screen meanwhile.
void TapWhenShown(Platform::HeadlessSession& session, std::string_view object, const std::string& button)
{
    if (const auto* screen = ShownScreen(session, object))
        session.Click(screen->Find<Engine::Button>(button));
}

/// From where the start rests into the game, making the first child if there is none, or through the islands
/// overview and the launchpad of the maker's apps; false when the title page does not show. The host may move on
/// by itself meanwhile.
bool EnterTheGame(Platform::HeadlessSession& session)
{
    bool childMade = false;
    for (const auto until = session.clock.Monotonic() + LaunchSeconds; session.clock.Monotonic() < until;) {
        const std::string scene = Engine::Scenes().Active().Name();
        if (scene == Algebra::SceneNames::Title)
            return Reaches(session, scene);
        // Once: the new child's profile is made at the service while the onboarding still shows.
        if (scene == Family::SceneNames::OnboardingProfile && !std::exchange(childMade, true))
            MakeTheFirstChild(session);
        else if (scene == Family::SceneNames::IslandsOverview)
            TapWhenShown(session, "IslandsOverview", "play");
        else if (scene == Family::SceneNames::Launchpad)
            TapWhenShown(session, "Launchpad", "play");
        else
            session.RunFor(0.1);
    }
    return false;
}

/// After the first chapter the host asks whether the family likes the game, over the chapter's victory: the tool
/// closes the question, as a player who would rather play on does.
void CloseTheRateQuestion()
{
    const auto closeIn = [](const Engine::Scene& scene) {
        for (auto* dialog : scene.Root().GetComponentsInChildren<Family::RateApp::RateAppDialog>()) {
            const auto close = dialog->Object().GetComponent<Engine::ControlScreen>()->Find(
                Family::RateApp::RateAppDialog::CloseRatePart);
            if (dialog->IsWaitingForUser() && close.Visible() && close.Interactable())
                close.Item().Invoke("clicked");
        }
    };
    for (const auto& scene : Engine::Scenes().Loaded())
        closeIn(*scene);
    closeIn(Engine::Scenes().Persistent());
}

/// The family account that the running host is signed in as; empty when none.
std::string SignedInAccount()
{
    const auto& data = Manager().session->Data;
    return Manager().LoginAccessController->LoggedIn() ? data.UserId().value_or("") : "";
}

/// The account of the family session that the preferences on the disk hold, read as the next start reads it; empty
/// when they hold none or it cannot be read.
std::string SignedInOnDisk()
{
    try {
        const auto stored =
            Engine::ParseJson(Engine::Files().Read(Engine::Application::PersistentDataPath() / "preferences.json"));
        const auto session = stored.find(std::string{"BrimloFamily"} + Family::Session::StorageKey);
        if (session == stored.end() || !session->is_string())
            return {};
        return Engine::ParseJson(session->get<std::string>()).get<Family::SessionData>().UserId().value_or("");
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

int PlayUnderFamilyHost(const Run& run)
{
    return InSession(run, [&](Platform::HeadlessSession& session) {
        StartFamilyHost(run, session);
        if (WhereTheStartRests(session).empty() || !EnterTheGame(session))
            return Failure(session, "the title page does not show");
        const auto closing = session.frameTook.Subscribe([](std::chrono::nanoseconds) { CloseTheRateQuestion(); });
        PlayForever(session, Algebra::ProfileContext::Instance()->Profile().Id(), SignedInOnDisk);
    });
}

int CheckUnderFamilyHost(const Run& run)
{
    return InSession(run, [&](Platform::HeadlessSession& session) {
        StartFamilyHost(run, session);
        const std::string rest = WhereTheStartRests(session);
        if (rest.empty())
            return Failure(session, "the start does not come to rest");
        PrintProblems(session);
        const std::string account = SignedInAccount();
        std::cout << "user " << (account.empty() ? "none" : account) << '\n';
        // A family without children has won nothing yet.
        if (rest == Family::SceneNames::OnboardingProfile || rest == Family::LoginMenu::SceneName) {
            std::cout << "stars 0\n";
            return EXIT_SUCCESS;
        }
        if (!EnterTheGame(session))
            return Failure(session, "the title page does not show");
        PrintProblems(session);
        std::cout << "stars " << StarsInPlay() << '\n';
        return EXIT_SUCCESS;
    });
}

} // namespace Glimmerax::Endurance
