// The account host under the endurance tool: a student signs in, gets a profile of their own as the login scene gives
// one, and plays.
#include "account/app/account_scenes.h"
#include "account/app/host_storage.h"
#include "account/backend/user_info.h"
#include "account/play/user_play_session_manager.h"
#include "account/session/login_access_controller.h"
#include "account/session/user_type_manager.h"
#include "app/program.h"
#include "endurance/endurance.h"
#include "engine/application.h"
#include "engine/json.h"
#include "game/scene_names.h"
#include "profiles/profile_sync/sync_profile_manager.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <thread>
#include <utility>

namespace Glimmerax::Endurance {

namespace {

using Account::LoginAccess::ILoginAccessController;
using Brimlo::Profiles::Synchronization::ISyncProfileManager;

template <class T>
T& Host()
{
    return Engine::Application::Services().Resolve<T>();
}

/// A pupil of the services' fixtures for each lane of the kill script (ENDURANCE_LANE, from 1), so that no two
/// lanes save the same pupil's progress to the cloud at once, as no pupil plays on four devices at the same moment.
std::pair<const char*, const char*> PupilOfTheLane()
{
    constexpr std::pair<const char*, const char*> pupils[] = {
        {"noor", "wooden-box-x"}, {"ria", "paper-boat-1"},  {"tomas", "green-kite-2"}, {"kofi", "round-moon-3"},
        {"elin", "tall-tree-4"},  {"juno", "blue-shell-5"}, {"pim", "warm-bread-6"},   {"wren", "soft-wool-7"}};
    std::size_t number = 1;
    if (const char* lane = std::getenv("ENDURANCE_LANE"))
        std::from_chars(lane, lane + std::strlen(lane), number);
    return pupils[(number > 0 ? number - 1 : 0) % std::size(pupils)];
}

void StartAccountHost(const Run& run)
{
    auto services = run.services;
    // The pupil signs in, in a browser that fills in the sign-in page as a person would.
    if (run.onServices && services.browser.empty()) {
        const auto [username, password] = PupilOfTheLane();
        services.browser = {"node", GLIMMERAX_SOURCE_DIR "/tools/services/sign_in_with_chromium.js", username,
                            password};
    }
    App::StartProgram({}, std::move(services), App::CommandLine::Host::Account, run.onServices ? "full" : "offline");
}

/// The user of the session that the host's store on the disk holds, read as the next start reads it; empty when it
/// holds none or cannot be read.
std::string SignedInOnDisk()
{
    try {
        Account::AccountDataStorage store{Engine::Application::PersistentDataPath() / "account" / "account.json"};
        store.Load();
        if (!store.HasKey(Account::LoginAccess::LoginAccessController::SaveKey))
            return {};
        const auto state = Account::LoginAccess::LoginAccessStateFromJson(
            Engine::ParseJson(store.GetString(Account::LoginAccess::LoginAccessController::SaveKey)));
        return state.userInfo ? state.userInfo->Id() : "";
    } catch (const std::exception&) {
        return {};
    }
}

/// Signs the student in: in the offline mode at once, else through the browser, for which the frames wait in real
/// time.
bool SignIn(Platform::HeadlessSession& session)
{
    constexpr auto BrowserTime = std::chrono::seconds{60};
    Host<Account::IUserTypeManager>().SetUserType(Account::UserType::Student);
    const auto signedIn = Host<ILoginAccessController>().Login({});
    for (const auto until = std::chrono::steady_clock::now() + BrowserTime;
         !signedIn.IsDone() && std::chrono::steady_clock::now() < until;) {
        session.Step(0.005);
        std::this_thread::sleep_for(std::chrono::milliseconds{1});
    }
    try {
        return signedIn.IsDone() && signedIn.Result() != nullptr;
    } catch (const std::exception& error) {
        std::cout << "the sign-in failed: " << error.what() << '\n';
        return false;
    }
}

/// Gives the signed-in student their profile, as the login scene does, and enters the game; false when the title
/// page does not show.
bool EnterTheGame(Platform::HeadlessSession& session)
{
    const auto& user = *Host<ILoginAccessController>().CurrentUser();
    auto& profiles = Host<ISyncProfileManager>();
    if (const auto current = profiles.Current(); !current || current->Id() != user.Id())
        session.Await(
            profiles.SynchronizedAddAndSelect(std::make_shared<Brimlo::Profiles::Profile>(user.Id(), user.UserName())));
    session.Await(Host<Account::IUserPlaySessionManager>().Start());
    return Reaches(session, Algebra::SceneNames::Title);
}

} // namespace

int PlayUnderAccountHost(const Run& run)
{
    return InSession(run, [&](Platform::HeadlessSession& session) {
        StartAccountHost(run);
        if (!Reaches(session, Account::SceneNames::LoginAccess))
            return Failure(session, "the login scene does not show");
        auto& login = Host<ILoginAccessController>();
        if (!login.LoggedIn() && !SignIn(session))
            return Failure(session, "the student cannot sign in");
        if (!EnterTheGame(session))
            return Failure(session, "the title page does not show");
        // The session is written with the first win's save.
        PlayForever(session, login.CurrentUser()->Id(), SignedInOnDisk);
    });
}

int CheckUnderAccountHost(const Run& run)
{
    return InSession(run, [&](Platform::HeadlessSession& session) {
        StartAccountHost(run);
        if (!Reaches(session, Account::SceneNames::LoginAccess))
            return Failure(session, "the login scene does not show");
        auto& login = Host<ILoginAccessController>();
        std::cout << "user " << (login.LoggedIn() ? login.CurrentUser()->Id() : "none") << '\n';
        // A session comes back with the student's own profile, or, when the kill came between the sign-in and the
        // profile's first save, with none: then the login scene asks who plays, and the student gets it again.
        const auto profile = Host<ISyncProfileManager>().Current();
        if (login.LoggedIn() && profile && profile->Id() != login.CurrentUser()->Id())
            return Failure(session, "the session came back with another student's profile");
        // Signed out, the student signs in again and finds what they had won.
        if (!login.LoggedIn() && !SignIn(session))
            return Failure(session, "the student cannot sign in again");
        if (!EnterTheGame(session))
            return Failure(session, "the title page does not show");
        PrintProblems(session);
        std::cout << "stars " << StarsInPlay() << '\n';
        return EXIT_SUCCESS;
    });
}

} // namespace Glimmerax::Endurance
