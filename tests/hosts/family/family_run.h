#pragma once

#include "app/program.h"
#include "engine/application.h"
#include "engine/scenes/scene_manager.h"
#include "engine/ui/controls.h"
#include "family/app/family_manager.h"
#include "family/app/family_scenes.h"
#include "family/profiles/profile_system_installer.h"
#include "family/screens/profile_create_scene.h"
#include "foundation/signin/redirect.h"
#include "game/cloud/profile_state_manager.h"
#include "game/progression/progression_manager.h"
#include "levels/commands.h"
#include "platform/headless/headless_session.h"
#include "profiles/cloudstorage/cloud_storage_service.h"
#include "profiles/profile_sync/profile_synchronizers.h"
#include "replay/play_through.h"
#include "tests/hosts/shared/course_play.h"
#include "tests/support/local_services.h"
#include "tests/support/newest_dialog.h"
#include "tests/support/plain_browser.h"
#include "tests/support/real_time.h"
#include "tests/support/screens.h"
#include "tests/support/wiretap.h"

#include <gmock/gmock.h>

namespace Hosts {

using Glimmerax::Testing::ScreenOf;

/// One run of the whole program under the family host against the local services, on saves that outlive it.
struct FamilyRun {
    /// The device-wide login list of the maker's apps lies beside the data folder, so that it outlives the run too;
    /// another app of the same device has a data folder of its own and the device's folder. `prepare` readies the
    /// device, such as its clock, before the program starts.
    explicit FamilyRun(const Glimmerax::Platform::TemporaryFolder& data,
                       std::optional<std::filesystem::path> device = {},
                       const std::function<void(Glimmerax::Platform::HeadlessSession&)>& prepare = {})
        : FamilyRun(data.Path(), std::move(device), prepare)
    {}

    /// The same on a data folder that another process made, such as the first of two apps running side by side.
    explicit FamilyRun(const std::filesystem::path& data, std::optional<std::filesystem::path> device,
                       const std::function<void(Glimmerax::Platform::HeadlessSession&)>& prepare)
        : session({.runtime = {.dataFolder = data}, .http = &network})
    {
        if (prepare)
            prepare(session);
        setenv("XDG_DATA_HOME", device.value_or(data / "device").c_str(), 1);
        session.networkPace = std::chrono::milliseconds{5};
        Glimmerax::App::StartProgram({}, Glimmerax::Testing::LocalServices::Settings(),
                                     Glimmerax::App::CommandLine::Host::Family);
    }

    testing::AssertionResult Reaches(std::string_view scene, double seconds = 60)
    {
        auto reached = Glimmerax::Testing::Reaches(session, scene, seconds);
        if (!reached) {
            reached << "; the log:";
            for (const auto& line : session.log)
                reached << "\n" << line.text;
        }
        return reached;
    }

    /// The onboarding's wizard: a name, an age and an avatar.
    void MakeTheFirstChild()
    {
        ASSERT_TRUE(Reaches(Family::SceneNames::OnboardingProfile));
        // The sign-in's spinner is still fading, and takes the taps meanwhile.
        session.RunFor(1);
        session.Click(ScreenOf("Onboarding").Find<Glimmerax::Engine::Button>("create"));
        ASSERT_TRUE(session.RunUntil([] { return Family::ProfileCreateSceneView::Find() != nullptr; }, 5));
        session.StepFrames(2);
        GoThroughTheWizard("Ann");
    }

    /// The profile creation's steps, from its first: a name, an age and an avatar, after which the child is made.
    void GoThroughTheWizard(const std::string& name)
    {
        const auto& wizard = ScreenOf("ProfileCreate");
        wizard.Find("nameField").Set("text", name);
        session.Click(wizard.Find<Glimmerax::Engine::Button>("nameNext"));
        session.StepFrames(2);
        wizard.Find("ageField").Set("text", std::string{"7"});
        session.Click(wizard.Find<Glimmerax::Engine::Button>("ageNext"));
        session.StepFrames(2);
        session.Click(
            wizard.Find<Glimmerax::Engine::List>("avatars").At(3).Entry().Find<Glimmerax::Engine::Button>("button"));
    }

    void WinTheFirstLevel()
    {
        const Glimmerax::Levels::Course course = Glimmerax::Levels::ReadCourse(GLIMMERAX_LEVELS_ASSETS);
        const auto& first =
            *std::ranges::find(course.entries, "LevelAppStore/Chapter1/00", &Glimmerax::Levels::CourseEntry::name);
        // The family's cover and the title page's fade are still going, and take the taps meanwhile.
        session.RunFor(1);
        Glimmerax::Autoplay::PlayThrough player{session};
        player.EnterBundle(Glimmerax::Levels::MainBundle);
        player.EnterChapter(0);
        player.WinLevel(first, Glimmerax::Levels::Prove(*first.level));
    }

    /// From the title page, the next level of the course that the child has not won yet, won.
    void WinTheNextLevel() { Hosts::WinTheNextLevel(session); }

    /// Steps the program while the network answers in real time, until `done` holds.
    bool InRealTime(const std::function<bool()>& done, int seconds = 60)
    {
        return Glimmerax::Testing::StepInRealTime(session, done, seconds);
    }

    /// Taps a button that opens the web login, and fills in the page that the browser opens at, a sign-up or a
    /// sign-in as the button asked for.
    testing::AssertionResult ThroughTheBrowser(const Glimmerax::Engine::Button& button, const std::string& username)
    {
        const auto opened = session.device.openedUrls.size();
        session.Click(button);
        if (!InRealTime([&] { return session.device.openedUrls.size() > opened; }))
            return testing::AssertionFailure() << "no browser opened";
        const std::string page = session.device.openedUrls.back();
        Glimmerax::Testing::PlainBrowser person{session};
        const auto redirect = Glimmerax::Engine::FindField(
                                  Glimmerax::SignIn::ParseQuery(Glimmerax::SignIn::QueryOf(page)), "redirect_uri")
                                  .value_or("");
        const auto back = person.SignIn(page, redirect, username, ParentPassword);
        browsed.push_back(page);
        browsed.push_back(back);
        listenerPages.push_back(person.Send({.url = back}).body);
        return testing::AssertionSuccess();
    }

    bool SignedInAs(const std::string& uuid) const
    {
        const auto& data = Manager().session->Data;
        return Manager().LoginAccessController->LoggedIn() && data.userData && data.userData->user &&
               data.userData->user->uuid == uuid && !data.IsStubUser();
    }

    /// The parents' settings page, through its gate.
    void OpenSettings()
    {
        Manager().GoToSettings(0);
        session.RunFor(0.5);
        Glimmerax::Testing::NewestDialog().Find("input").Set("text", std::string{"1980"});
    }

    static constexpr const char* ParentPassword = "kitchen-garden";

    static Family::BrimloFamilyManager& Manager() { return *Family::BrimloFamilyManager::Instance; }
    static int LevelsWon() { return Hosts::LevelsWon(); }

    /// How many levels the family's cloud holds as won in the child's save; -1 when it holds no save of the child.
    int LevelsWonInTheCloud(const Brimlo::Profiles::IProfile& child)
    {
        const auto path =
            Brimlo::Profiles::Synchronization::ProfileCloudStorageExtensions::GetCloudResourcePath(child, "state");
        const auto found = session.Await(Brimlo::CloudStorage::CloudStorageServiceExtensions::FindMetadata(
            Manager().ProfileSystemInstaller->ResolveProfileCloudStorageService(), path));
        if (!found)
            return -1;
        const auto* progression =
            found->Metadata().Find(Glimmerax::Algebra::ProfileStateManager::Commit::ProgressionKey);
        if (!progression || !*progression)
            return 0;
        return Glimmerax::Engine::ParseJson(**progression).get<Glimmerax::Algebra::ProfileProgression>().levelsComplete;
    }

    /// What the program sent and got over the network.
    Glimmerax::Testing::Wiretap network{[this]() -> Glimmerax::Engine::IHttpClient& { return session.Network(); }};
    Glimmerax::Platform::HeadlessSession session;
    /// The addresses that the person's browser went to from the program: sign-in pages and the redirects.
    std::vector<std::string> browsed;
    /// The pages with which the sign-in's listener answered the browser.
    std::vector<std::string> listenerPages;
};

} // namespace Hosts
