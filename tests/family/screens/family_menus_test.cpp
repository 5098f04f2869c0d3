/*
 * Plays through the screens around the game: onboarding, islands overview, launchpad, quick menu,
 * settings buttons and the parents' area. The base fixture defines the common scenes and puts a
 * counting command where the game would start, so a test reads from start->runs whether the game
 * was entered. Fixtures derived from it add the parents gate, a login or helpers for one screen. A
 * test typically adds children, loads a scene and lets session time pass, then looks at the
 * controls, the loaded scenes and the recorded analytics events. Two tests, for the layout choice
 * and the nickname rule, call plain functions and need no fixture.
 */
#include "family/abtesting/ab_test_manager.h"
#include "family/app/family_scenes.h"
#include "family/family_store.h"
#include "family/gates/parents_gate.h"
#include "family/launchpad/launchpad.h"
#include "family/localisation/localization_provider.h"
#include "family/login/login_menu.h"
#include "family/menus/family_menus.h"
#include "family/profiles/profile_session_manager.h"
#include "family/screens/game_profile_screen.h"
#include "family/screens/profile_create_scene.h"
#include "family/screens/profile_sheet.h"
#include "family/screens/settings_page.h"
#include "foundation/scenes/scene_context_loader.h"
#include "foundation/views/spinner.h"
#include "tests/family/stub_environment.h"
#include "tests/support/newest_dialog.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <set>

namespace Family::Testing {
namespace {

using Profiles::ProfilePtr;

/// Counts the times that the game was entered.
class CountingCommand : public Glimmerax::Commands::ICommand {
public:
    // Finishes without any wait, so a test that waits for the game only waits for the count to
    // rise.
    Task<> Execute(CancellationToken = {}, Glimmerax::Commands::Progress = {}) override
    {
        ++runs;
        co_return;
    }
    int runs = 0;
};

class FamilyMenus : public StubEnvironment {
protected:
    FamilyMenus()
    {
        BrimloFamilyManager::Instance = &manager;
        manager.ProfileSynchronizerManager = {std::shared_ptr<void>{}, &synchronizers};
        // Members are initialised before the constructor's body runs, so sessions already exists
        // here.
        manager.ProfileSessionManager = sessions;
        manager.Spinner = &Glimmerax::Views::Spinners::SpinnerView::Create(Root());
        Glimmerax::SceneContexts::SceneContextLoader::Install(Application::Services());
        // The elements of an initializer list are const, so each definition is copied first and
        // the copy is moved into Define. The onboarding, login and game menu scenes are not among
        // these; the tests and fixtures that open them define them first.
        for (auto definition : {IslandsOverviewDefinition(), QuickGameMenuDefinition(), CreateProfileDefinition(),
                                Launchpad::LaunchpadDefinition(), ProfileSheetDefinition()})
            Scenes().Define(std::move(definition));
    }
    ~FamilyMenus() override { BrimloFamilyManager::Instance = nullptr; }

    // Awaits each creation before the next, so the profiles stand in the order of the names. Tests
    // build on that: after Ann, Ben and Cleo, row 1 is Ben.
    void AddChildren(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            session.Await(profiles->SynchronizedCreate(name));
    }
    // The object must belong to a loaded scene, as the pointers on the way are followed without a
    // check. The type of the part decides the type of control that comes back.
    template <class Part>
    static auto Find(std::string_view object, const Part& part)
    {
        return Scenes().FindObject(object)->GetComponent<ControlScreen>()->Find(part);
    }
    /// The one element of the launchpad's reel on the screen while the reel stands.
    static Control ShownElement()
    {
        const auto elements = Find("Launchpad", Launchpad::LaunchpadViewController::ElementsPart);
        std::vector<Control> shown;
        for (int row = 0; row < elements.Count(); ++row)
            if (elements.At(row).Entry().Visible())
                shown.push_back(elements.At(row).Entry());
        // Throws instead of picking one, so a test that looks while two elements pass each other,
        // or while none is there, fails with their number.
        if (shown.size() != 1)
            throw std::runtime_error{std::to_string(shown.size()) + " elements of the reel are shown"};
        return shown.front();
    }
    /// Waits for the launchpad, and plays the app in its middle, this one.
    void PlayOnLaunchpad()
    {
        // A failed ASSERT leaves only this helper, not the test that called it. Both callers
        // therefore go on to assert that the game was entered.
        ASSERT_TRUE(session.RunUntil([] { return Scenes().FindObject("Launchpad") != nullptr; }, 5));
        session.RunFor(0.5);
        session.Click(Find("Launchpad", Launchpad::LaunchpadViewController::PlayPart));
    }
    // A second call loads the scene anew, so the reference from the call before must not be used
    // after it.
    BrimloFamilyIslandsOverview& OpenOverview()
    {
        session.Await(Scenes().Load({SceneNames::IslandsOverview}));
        session.StepFrames(2);
        return *Scenes().FindObject("IslandsOverview")->GetComponent<BrimloFamilyIslandsOverview>();
    }

    // Shared with the session manager below, so the count that a test reads is the one that the
    // manager's commands raise. It is declared first because the initialiser of sessions uses it.
    std::shared_ptr<CountingCommand> start = std::make_shared<CountingCommand>();
    // One command serves as start, quit and reload, so runs rises for each of the three and does
    // not tell which it was.
    std::shared_ptr<Family::Profiles::ProfileSessionManager> sessions =
        std::make_shared<Family::Profiles::ProfileSessionManager>(
            plainProfiles, Family::Profiles::ProfileSessionCommands{.start = start, .quit = start, .reload = start});
};

TEST(IslandsOverviewLayout, FourChildrenTakeThePhonesLargerIslandAndATabletHasOne)
{
    using Overview = BrimloFamilyIslandsOverview;
    // The step lies between three and four children. On a phone the fourth changes the island, the
    // clouds and the list of profiles; on a tablet it changes the clouds alone. No children at all
    // counts as few.
    const struct {
        bool tablet;
        int count;
        std::string_view island;
        std::string_view clouds;
        std::string_view profiles;
    } cases[] = {{false, 0, "islandPhoneFew", "cloudPhoneFew", "phoneFewProfiles"},
                 {false, 3, "islandPhoneFew", "cloudPhoneFew", "phoneFewProfiles"},
                 {false, 4, "islandPhoneMany", "cloudPhoneMany", "phoneManyProfiles"},
                 {true, 1, "islandTablet", "cloudTabletFew", "tabletProfiles"},
                 {true, 3, "islandTablet", "cloudTabletFew", "tabletProfiles"},
                 {true, 4, "islandTablet", "cloudTabletMany", "tabletProfiles"}};
    for (const auto& c : cases) {
        const auto layout = Overview::ChooseLayout(c.tablet, c.count);
        // The message prints the two inputs side by side: "14" is a tablet with four children.
        EXPECT_EQ(layout.island.name, c.island) << c.tablet << c.count;
        EXPECT_EQ(layout.clouds.name, c.clouds) << c.tablet << c.count;
        EXPECT_EQ(layout.profiles.name, c.profiles) << c.tablet << c.count;
    }
}

TEST_F(FamilyMenus, OneChildFliesStraightIntoTheGameInTheFirstSessionsAndLaterWaitsForPlay)
{
    AddChildren({"Ann"});
    // With the limit at 1, session 1 still skips the launchpad and session 2 no longer does. The
    // limit and the count are set before the overview opens.
    manager.Settings->sessionsBeforeShowingAppsHub = 1;
    familySession->Data.sessionCount = 1;
    auto& early = OpenOverview();
    EXPECT_TRUE(early.SkipsLaunchpad());
    EXPECT_FALSE(Find("IslandsOverview", BrimloFamilyIslandsOverview::PlayPart).Visible());
    // Nothing is clicked before this: the overview enters the game by itself, which is also why
    // its play button is hidden.
    ASSERT_TRUE(session.RunUntil([this] { return start->runs == 1; }, 5));

    familySession->Data.sessionCount = 2;
    auto& later = OpenOverview();
    EXPECT_FALSE(later.SkipsLaunchpad());
    // Two seconds without a click must leave the count at 1, or the overview would still be
    // entering the game by itself.
    session.RunFor(2);
    EXPECT_EQ(start->runs, 1) << "the play button waits";
    // From here two presses lead to the game: play on the overview opens the launchpad, and play
    // on the launchpad enters.
    session.Click(Find("IslandsOverview", BrimloFamilyIslandsOverview::PlayPart));
    PlayOnLaunchpad();
    ASSERT_TRUE(session.RunUntil([this] { return start->runs == 2; }, 5));
}

TEST_F(FamilyMenus, AChildsButtonOnTheIslandMakesItCurrentAndTakesItIntoTheGame)
{
    AddChildren({"Ann", "Ben", "Cleo"});
    OpenOverview();
    session.RunFor(1);
    // The tests' screen counts as a tablet, so the children's buttons are looked for in the
    // tablet's list.
    const auto buttons = Find("IslandsOverview", BrimloFamilyIslandsOverview::TabletProfilesPart);
    ASSERT_EQ(buttons.Count(), 3);
    EXPECT_EQ(buttons.At(1).Entry().GetText("label"), "Ben");
    session.Click(buttons.At(1).Entry().Find<Button>("button"));
    PlayOnLaunchpad();
    ASSERT_TRUE(session.RunUntil([this] { return start->runs == 1; }, 5));
    // The button both chooses the child and starts the way into the game, so by now Ben is current
    // without any further choice.
    EXPECT_EQ(profiles->Current()->Nickname(), "Ben");
}

TEST_F(FamilyMenus, TheCloudsDriftAcrossTheSkyByWholePixels)
{
    AddChildren({"Ann", "Ben"});
    OpenOverview();
    const auto clouds = Find("IslandsOverview", BrimloFamilyIslandsOverview::CloudTabletFewPart);
    // Holds each distinct position once. Over 120 frames, more than 10 positions show that the
    // clouds move, and fewer than 120 show that some frames left them where they had been.
    std::set<double> places;
    for (int frame = 0; frame < 120; ++frame) {
        session.Step();
        const double x = clouds.GetNumber("x");
        EXPECT_EQ(x, std::round(x)) << frame;
        places.insert(x);
    }
    // A band that moves by parts of a pixel would be painted again in every frame.
    EXPECT_GT(places.size(), 10U);
    EXPECT_LT(places.size(), 120U);
}

TEST_F(FamilyMenus, TheLaunchpadStartsWithThisAppAndOffersTheOthersToGetWithTheirDrawers)
{
    Localization::LocalizationProvider texts{"BrimloFamily", nullptr};
    texts.SetLocale("en");
    // Gives real English texts for the keys, since the drawer's title and age range are compared
    // word for word below.
    manager.localizedText = [&texts](const std::string& key) { return texts.LocalizeText(key); };
    AddChildren({"Ann"});
    session.Await(Scenes().Load({SceneNames::Launchpad}));
    // Time for the logo to fade in, as its alpha is compared with 1 further down.
    session.RunFor(1.2);
    auto& launchpad = *Scenes().FindObject("Launchpad")->GetComponent<Launchpad::LaunchpadViewController>();
    const auto& apps = launchpad.Reel().Apps();
    ASSERT_EQ(apps.size(), 4u);
    EXPECT_EQ(apps[0].iOSBundleId, "org.glimmerax.algebra");
    EXPECT_TRUE(Find("Launchpad", Launchpad::LaunchpadViewController::PlayPart).Visible());
    EXPECT_NEAR(ShownElement().GetNumber("alpha"), 1, 1e-6) << "the logo has come in";

    // Brings the next app to the middle. The play button belongs to this app, so it gives way to
    // the download button there.
    launchpad.Reel().Right();
    session.RunFor(1.2);
    EXPECT_EQ(launchpad.ClosestAppBundleId(), "org.glimmerax.pathways");
    EXPECT_FALSE(Find("Launchpad", Launchpad::LaunchpadViewController::PlayPart).Visible());
    EXPECT_TRUE(Find("Launchpad", Launchpad::LaunchpadViewController::DownloadPart).Visible());

    // The element is looked up only after the reel has come to rest, because ShownElement accepts
    // exactly one visible element.
    session.Click(ShownElement().Find<Button>("learnMore"));
    session.RunFor(0.6);
    EXPECT_TRUE(launchpad.Drawer().AnimationFinished());
    EXPECT_EQ(Find("Launchpad", Launchpad::LaunchpadViewController::TitlePart).GetText("text"), "Glimmerax Pathways");
    EXPECT_EQ(Find("Launchpad", Launchpad::LaunchpadViewController::AgePart).GetText("text"), "Ages 4–10");
    EXPECT_TRUE(Find("Launchpad", Launchpad::LaunchpadViewController::QuotePart).Visible());
    // The screenshots are in the list only while the drawer is open: two now, and none once it has
    // closed.
    EXPECT_EQ(launchpad.Screenshots().Count(), 2);

    const auto close = Find("Launchpad", Launchpad::LaunchpadViewController::CloseLearnMorePart);
    EXPECT_TRUE(close.Interactable());
    session.Click(close);
    session.RunFor(0.6);
    EXPECT_FALSE(launchpad.Drawer().MenuActive());
    EXPECT_EQ(launchpad.Screenshots().Count(), 0);
    session.Click(Find("Launchpad", Launchpad::LaunchpadViewController::ProfilePart));
    ASSERT_TRUE(session.RunUntil([] { return static_cast<bool>(Scenes().Find(ProfileSheetBehaviour::SceneName)); }, 5));
    // A bundle id that no app has leads to a line in the log and not to an exception.
    launchpad.Play("org.glimmerax.nothing");
    EXPECT_TRUE(session.Logged("Failed to Open or Find app with bundleId org.glimmerax.nothing"));
}

TEST_F(FamilyMenus, TheLaunchpadPaintsEveryAppOfItsReelAheadAndAsLargeAsItIsShown)
{
    constexpr double Ready = 1;
    AddChildren({"Ann"});
    session.Await(Scenes().Load({SceneNames::Launchpad}));
    const auto elements = Find("Launchpad", Launchpad::LaunchpadViewController::ElementsPart);
    ASSERT_EQ(elements.Count(), 4) << "one for each app";
    std::vector<Control> pictures;
    // Gathers eight pictures, two for each of the four apps, in the order of the reel. So
    // pictures[0] is the island of the app in the middle at the start.
    for (int row = 0; row < elements.Count(); ++row)
        for (const char* name : {"island", "logo"})
            pictures.push_back(elements.At(row).Entry().Find<Control>(name));
    // Reads the statuses afresh at each call, so the same check serves for the wait, for the
    // result and for the look after the drag.
    const auto allPainted = [&] {
        return std::ranges::all_of(pictures,
                                   [&](const Control& picture) { return picture.GetNumber("status") == Ready; });
    };
    EXPECT_EQ(pictures[0].GetNumber("status"), Ready) << "the app in the middle is painted before it is first shown";
    // The others are painted on other threads, in real time.
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds{20};
         !allPainted() && std::chrono::steady_clock::now() < until;)
        session.Step();
    ASSERT_TRUE(allPainted()) << "before the reel moves";
    for (const auto& picture : pictures) {
        // As large as fits inside its place, where it is shown, and not as large as would cover it.
        EXPECT_LE(picture.GetNumber("implicitWidth"), picture.GetNumber("width") + 1);
        EXPECT_LE(picture.GetNumber("implicitHeight"), picture.GetNumber("height") + 1);
    }

    const Vector2 size = Screen::Size();
    // Drags leftwards at half the height, from four fifths of the width to one fifth, which brings
    // the next app to the middle.
    session.Drag({size.x * 0.8f, size.y / 2}, {size.x * 0.2f, size.y / 2}, 20);
    session.RunFor(1.5);
    EXPECT_EQ(elements.Count(), 4);
    EXPECT_TRUE(elements.At(1).Entry().Visible()) << "the next app, whose element was there already";
    EXPECT_NEAR(ShownElement().GetNumber("alpha"), 1, 1e-6);
    // These are the same controls as before the drag; one that had to load again would have left
    // the ready status.
    EXPECT_TRUE(allPainted()) << "nothing is painted again as the reel moves on";
}

TEST_F(FamilyMenus, TheQuickMenuOpensOnResumeOnlyOverTheGameOfAFamilyWithSeveralChildren)
{
    auto& launcher = Root().AddComponent<QuickGameProfileMenuLauncher>();
    manager.Settings->quickMenuLauncherUnaffectedScenes = {"ProductsOwnMenu"};
    session.Step();
    // Tells the launcher of a pause (true) or a return (false), and answers whether the quick menu
    // has opened three frames later. An open menu is unloaded again, so that each check starts
    // without one.
    const auto opens = [&](bool paused) {
        launcher.OnApplicationPaused(paused);
        session.StepFrames(3);
        const bool open = static_cast<bool>(Scenes().Find(SceneNames::QuickGameMenu));
        if (open)
            session.Await(Scenes().Unload(SceneNames::QuickGameMenu));
        return open;
    };
    AddChildren({"Ann"});
    manager.Settings->quickGameProfileOnFocusEnabled = true;
    EXPECT_FALSE(opens(false)) << "one child";
    // From here the family has two children, so the refusals that follow have other reasons: the
    // direction of the change, the switch, or the scene on top.
    AddChildren({"Ben"});
    EXPECT_FALSE(opens(true)) << "going to the background";
    manager.Settings->quickGameProfileOnFocusEnabled = false;
    EXPECT_FALSE(opens(false)) << "the product's switch off";
    // Switched on again, so that in the loop below only the loaded scene can keep the menu shut.
    manager.Settings->quickGameProfileOnFocusEnabled = true;
    // Over the family's own screens, and those that the product names, the game is not what the family comes
    // back to.
    Scenes().Define({.name = "ProductsOwnMenu", .build = [](Scene&) {}});
    // Built empty, as there is nothing here but the scene's name for the launcher to go by.
    Scenes().Define({.name = SceneNames::SettingsPage, .build = [](Scene&) {}});
    Scenes().Define(OnboardingDefinition());
    for (const char* scene : {"ProductsOwnMenu", SceneNames::SettingsPage, SceneNames::CreateProfile,
                              SceneNames::OnboardingProfile, SceneNames::IslandsOverview}) {
        // Loaded on top of what is there and unloaded after the check, so that each scene is tried
        // alone.
        session.Await(Scenes().Load({scene, LoadSceneMode::Additive}));
        EXPECT_FALSE(opens(false)) << scene;
        session.Await(Scenes().Unload(scene));
    }
    // With the last of those scenes gone the menu opens. This shows that the refusals in the loop
    // came from the scenes and not from a setting.
    EXPECT_TRUE(opens(false));
}

TEST_F(FamilyMenus, TheOnboardingEndsOnlyOnceAChildHasAProfile)
{
    Scenes().Define(OnboardingDefinition());
    session.Await(Scenes().Load({SceneNames::OnboardingProfile}));
    session.StepFrames(2);
    // Kept for both presses: the onboarding stays loaded while the wizard opens over it and goes
    // again, so the control is still there for the second.
    const auto next = Find("Onboarding", OnboardingProfileController::NextPart);
    session.Click(next);
    ASSERT_TRUE(session.RunUntil([] { return ProfileCreateSceneView::Find() != nullptr; }, 5));
    session.RunFor(1);
    EXPECT_TRUE(Find("ProfileCreate", ProfileCreateSceneView::SkipPart).Visible()) << "first";
    // Back on the wizard's first step is the way out without a profile. The wizard's scene goes,
    // and the onboarding must still be there.
    session.Click(Find("ProfileCreate", ProfileCreateSceneView::BackPart));
    ASSERT_TRUE(session.RunUntil([] { return !Scenes().Find(SceneNames::CreateProfile); }, 5));
    session.RunFor(1);
    EXPECT_TRUE(Scenes().Find(SceneNames::OnboardingProfile)) << "left without a profile, the family stays";
    // Matches on a part of the event, so that it is caught whatever parameters follow its name.
    EXPECT_THAT(analytics->events, testing::Not(testing::Contains(testing::HasSubstr("Add Child Profile"))));

    session.Click(next);
    ASSERT_TRUE(session.RunUntil([] { return ProfileCreateSceneView::Find() != nullptr; }, 5));
    session.RunFor(1);
    EXPECT_TRUE(Find("ProfileCreate", ProfileCreateSceneView::SkipPart).Visible());
    // Skipping makes a default profile, and with a profile there the onboarding may end and lead
    // to the overview.
    session.Click(Find("ProfileCreate", ProfileCreateSceneView::SkipPart));
    ASSERT_TRUE(session.RunUntil([] { return static_cast<bool>(Scenes().Find(SceneNames::IslandsOverview)); }, 10));
    EXPECT_EQ(profiles->Count(), 1);
    EXPECT_THAT(analytics->events,
                testing::Contains("Add Child Profile app_name=Algebra position=Onboarding next clicked"));
    // The family's cover lifts.
    session.RunFor(1);
}

TEST_F(FamilyMenus, TheOnboardingIsDrawnAtOneSizeInEveryLanguageAndEachCaptionFitsInIt)
{
    // The size of a tall phone, set before the first load, so that the page is laid out for it in
    // each language.
    session.ResizeWindow({1080, 2340});
    manager.LocalizationProvider = std::make_shared<Localization::LocalizationProvider>("BrimloFamily", nullptr);
    Scenes().Define(OnboardingDefinition());
    std::optional<double> scale;
    for (const auto& locale : Localization::LocalizationProvider::TableLocales()) {
        // The language is set before the scene is loaded, so that the page is built with its
        // texts.
        manager.LocalizationProvider->SetLocale(locale);
        session.Await(Scenes().Load({SceneNames::OnboardingProfile}));
        session.StepFrames(2);
        const auto& screen = *Scenes().FindObject("Onboarding")->GetComponent<ControlScreen>();
        const auto page = screen.Find<Control>("page");
        // The first language sets the scale and is compared with itself; each later one is
        // compared with that first value.
        scale = scale.value_or(page.GetNumber("scale"));
        EXPECT_DOUBLE_EQ(page.GetNumber("scale"), *scale) << locale;
        // Each text lies inside its item, and each item inside the page.
        const auto fits = [&](const Control& item, const std::string& text) {
            EXPECT_LE(item.GetNumber("width"), page.GetNumber("width"))
                << locale << ": " << item.GetText(text + "text");
            EXPECT_LE(item.GetNumber(text + "contentWidth"), item.GetNumber(text + "width") + 0.5)
                << locale << ": " << item.GetText(text + "text");
        };
        fits(screen.Find(OnboardingProfileController::WelcomePart), "");
        for (const auto& part : {OnboardingProfileController::NextPart, OnboardingProfileController::LoginPart,
                                 OnboardingProfileController::PolicyPart, OnboardingProfileController::TermsPart})
            fits(screen.Find(part), "contentItem.");
    }
    // If there were no language at all, the loop would check nothing; the value 0 then makes this
    // line fail.
    EXPECT_GT(scale.value_or(0), 1.5) << "a tall phone shows the page larger";
}

TEST_F(FamilyMenus, AFamilyInTheSkippingGroupGetsADefaultProfileWithoutTheWizard)
{
    const auto store = OpenFamilyStore();
    // The group is written to the store under the manager's cache key before the manager is built
    // on that store, so that it is there to be read.
    store->SetString(ABTests::ABTestManager::CacheKey,
                     R"({"games.experiments.onboarding_skip_profile_creation":"do_skip"})");
    manager.ABTestManager = std::make_shared<ABTests::ABTestManager>(analytics, store, "", [] { return "device"; });
    Scenes().Define(OnboardingDefinition());
    session.Await(Scenes().Load({SceneNames::OnboardingProfile}));
    session.StepFrames(2);
    session.Click(Find("Onboarding", OnboardingProfileController::NextPart));
    ASSERT_TRUE(session.RunUntil([] { return static_cast<bool>(Scenes().Find(SceneNames::IslandsOverview)); }, 10));
    EXPECT_EQ(profiles->Count(), 1);
    EXPECT_EQ(profiles->All().front()->Nickname(), "default_child_profile_name");
    // The overview would also be reached through the wizard, so the log is searched for the
    // wizard's own line.
    EXPECT_FALSE(session.Logged("Profile Create Scene"));
    session.RunFor(1);
}

/// The onboarding's other buttons: the login for a family with an account, and the pages behind the parents gate.
class OnboardingButtons : public FamilyMenus {
protected:
    OnboardingButtons()
    {
        // The gate gets its own object under the root, not under a scene, so it lasts while the
        // scenes change.
        Root().CreateChild("ParentsGate").AddComponent<ParentsGateDialogProvider>(dialogs);
        for (auto definition : {OnboardingDefinition(), LoginMenu::Definition()})
            Scenes().Define(std::move(definition));
        manager.GetBackendSettings().webSite = "https://www.family.test";
        // Loaded once the definitions and the site's address are in place; each test of this
        // fixture starts on the onboarding.
        session.Await(Scenes().Load({SceneNames::OnboardingProfile}));
        session.StepFrames(2);
    }
    /// A login whose browser never answers, so that the parent can only cancel it, over the anonymous account that the
    /// launch signed in.
    void UseUnansweredLogin()
    {
        struct Unanswered : Login::LoginAccessControllerStub {
            using LoginAccessControllerStub::LoginAccessControllerStub;
            // Does nothing, so the attempt neither succeeds nor fails, and the login goes on
            // waiting until it is cancelled.
            void AttemptAuthenticate() override {}
        };
        auto unanswered = std::make_shared<Unanswered>(sharedLogins, *familySession, stubSettings.token);
        familySession->Data.userData = UserData{User{.uuid = "s-1", .username = "stub_user_1"}};
        unanswered->loggedIn = true;
        // Only the implementation behind the manager's controller is exchanged, so a test can put
        // the usual one back later in the same way.
        manager.LoginAccessController->SetImplementation(unanswered);
    }
    // Asks for the active scene, which is stricter than being loaded: a scene that lies beneath
    // another does not count.
    static bool In(std::string_view scene) { return Scenes().Active().Name() == scene; }
    // Types a year into the newest gate of the active scene and presses no button, as the gate
    // acts on the text itself. The tests use 1980 for a grown-up, who passes, and 2020 for a
    // child, who does not.
    void AnswerGate(const std::string& year)
    {
        session.RunFor(0.5);
        const auto gates = Scenes().Active().Root().GetComponentsInChildren<Glimmerax::Dialogs::DialogView>();
        ASSERT_FALSE(gates.empty());
        gates.back()->Object().GetComponent<ControlScreen>()->Find("input").Set("text", year);
        session.RunFor(0.5);
    }
};

TEST_F(OnboardingButtons, ALoginLeadsToTheOverviewAndACancelledOneBackToTheOnboarding)
{
    UseUnansweredLogin();
    session.Click(Find("Onboarding", OnboardingProfileController::LoginPart));
    ASSERT_TRUE(session.RunUntil([] { return In(LoginMenu::SceneName); }, 5));
    // The login starts once the screen stands upright.
    EXPECT_TRUE(session.RunUntil(
        [&] { return std::ranges::count(analytics->events, "Authenticate Popup Choice authentication_action=Log In"); },
        2));
    // The login still has no answer after this time, so the cancel button is the only way on.
    session.RunFor(5);
    session.Click(Find("LoginMenu", ScreenPart<Button>{"cancelButton"}));
    ASSERT_TRUE(session.RunUntil([] { return In(SceneNames::OnboardingProfile); }, 5));
    EXPECT_TRUE(session.Logged("Login failed"));
    session.StepFrames(2);

    // Puts back the controller that answers, so the same button now leads through to the overview.
    manager.LoginAccessController->SetImplementation(controller);
    session.Click(Find("Onboarding", OnboardingProfileController::LoginPart));
    ASSERT_TRUE(session.RunUntil([] { return In(SceneNames::IslandsOverview); }, 10));
    EXPECT_EQ(profiles->Count(), 0) << "a login makes no profile";
    session.RunFor(1);
}

TEST_F(OnboardingButtons, ThePolicyAndTheTermsOpenInTheLanguageShownOnceTheGateIsPassed)
{
    session.Click(Find("Onboarding", OnboardingProfileController::PolicyPart));
    AnswerGate("2020");
    EXPECT_THAT(session.device.openedUrls, testing::IsEmpty()) << "a child's year keeps the page shut";

    // The button must work again after a refusal, so the policy is asked for a second time.
    session.Click(Find("Onboarding", OnboardingProfileController::PolicyPart));
    AnswerGate("1980");
    session.Click(Find("Onboarding", OnboardingProfileController::TermsPart));
    AnswerGate("1980");
    // Names the whole list in order, so neither the refused attempt nor a double opening could
    // hide in it. The language shown is added to each address.
    EXPECT_THAT(session.device.openedUrls,
                testing::ElementsAre("https://www.family.test/privacy-policy/?lang=en",
                                     "https://www.family.test/terms-and-conditions/?lang=en"));
    EXPECT_TRUE(In(SceneNames::OnboardingProfile));
}

/// The settings buttons of the islands overview and of the launchpad, which lead through the parents gate.
class SettingsButtons : public FamilyMenus {
protected:
    SettingsButtons()
    {
        Root().CreateChild("ParentsGate").AddComponent<ParentsGateDialogProvider>(dialogs);
        // The page itself is not what is looked at here.
        Scenes().Define({.name = SceneNames::SettingsPage, .build = [](Scene&) {}});
        // Two children, since an only child may be flown straight from the overview into the game
        // before its settings button can be pressed.
        AddChildren({"Ann", "Ben"});
    }
    void AnswerGate(const std::string& year)
    {
        session.RunFor(0.5);
        const auto gates = Scenes().Active().Root().GetComponentsInChildren<Glimmerax::Dialogs::DialogView>();
        // Exactly one gate may be open: a refused gate that had not closed would make two in the
        // second half of a round.
        ASSERT_EQ(gates.size(), 1u) << "the gate is open";
        gates.back()->Object().GetComponent<ControlScreen>()->Find("input").Set("text", year);
        session.RunFor(0.5);
    }
};

TEST_F(SettingsButtons, BothSettingsButtonsAskForTheParentsGateAndAClosedOneStaysWhereItWas)
{
    // Each case gives the scene, the object that holds the button, the button, and the origin that
    // the settings page must be told.
    const struct {
        const char* scene;
        const char* object;
        ScreenPart<Button> button;
        SettingsPageController::Origin origin;
    } cases[] = {{SceneNames::IslandsOverview, "IslandsOverview", BrimloFamilyIslandsOverview::TabletSettingsPart,
                  SettingsPageController::Origin::IslandsOverview},
                 {SceneNames::Launchpad, "Launchpad", Launchpad::LaunchpadViewController::SettingsPart,
                  SettingsPageController::Origin::Launchpad}};
    for (const auto& c : cases) {
        // A marker for the comparison below: a refused gate must leave the origin as it was, and
        // only a passed one may set it.
        SettingsPageController::SettingsOrigin = SettingsPageController::Origin{7};
        // The first case ends with "Open Settings" recorded, which would break the second case's
        // check that a refused gate records none.
        analytics->events.clear();
        session.Await(Scenes().Load({c.scene}));
        session.RunFor(1.2);
        ASSERT_TRUE(Find(c.object, c.button).Visible()) << c.scene << " on the tests' tablet";
        session.Click(Find(c.object, c.button));
        AnswerGate("2020");
        EXPECT_EQ(Scenes().Active().Name(), c.scene);
        EXPECT_TRUE(session.Logged("Setting parent gate closed")) << c.scene;
        EXPECT_THAT(analytics->events, testing::Contains("Reach Parent Gate Screen")) << c.scene;
        EXPECT_THAT(analytics->events, testing::Not(testing::Contains("Open Settings"))) << c.scene;
        EXPECT_EQ(SettingsPageController::SettingsOrigin, SettingsPageController::Origin{7}) << c.scene;

        // The second try uses the same button on the same scene, so it also shows that a refusal
        // leaves the button working.
        session.Click(Find(c.object, c.button));
        AnswerGate("1980");
        EXPECT_TRUE(session.RunUntil([] { return Scenes().Active().Name() == SceneNames::SettingsPage; }, 2))
            << c.scene;
        EXPECT_THAT(analytics->events, testing::Contains("Open Settings")) << c.scene;
        EXPECT_EQ(SettingsPageController::SettingsOrigin, c.origin) << c.scene;
    }
}

TEST(Nicknames, NeedALetterDigitPunctuationMarkOrSpaceAndFitTheLimit)
{
    // One fitting character is enough and others may stand beside it. Currency signs and emoji
    // alone do not fit, nor does the empty name. The limit is included: 20 digits pass and 21 do
    // not. This rule is wider than the wizard's, which refuses hyphens and full stops and does not
    // go on with spaces alone.
    const struct {
        const char* name;
        bool valid;
    } cases[] = {{"Ann", true},
                 {"   ", true},
                 {"J.-P.", true},
                 {"42", true},
                 {"\u674e\u5c0f\u9f8d", true},
                 {"", false},
                 {"$\u20ac\u00a3", false},
                 {"\U0001F600\U0001F389", false},
                 {"\u2764\ufe0f", false},
                 {"12345678901234567890", true},
                 {"123456789012345678901", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsValidNickname(c.name, 20), c.valid) << c.name;
}

class QuickMenuScreen : public FamilyMenus {
protected:
    // Loads the menu over the current scene and subscribes before the session runs on, so that a
    // child picked in the first frames is recorded too.
    GameProfileManagementViewController& Open()
    {
        session.Await(Scenes().Load({SceneNames::QuickGameMenu, LoadSceneMode::Additive}));
        auto& screen = *Scenes().FindObject("QuickGameMenu")->GetComponent<GameProfileManagementViewController>();
        launches = screen.OnProfileLaunched().Subscribe(
            [this](const ProfilePtr& profile) { launched.push_back(profile->Nickname()); });
        session.RunFor(0.5);
        return screen;
    }
    template <class Part>
    static auto Item(const Part& part)
    {
        return Find("QuickGameMenu", part);
    }
    // Lists the kind of each place in the order of the rows. The kinds that the tests meet are
    // "profile", "create" and "empty".
    static std::vector<std::string> SlotKinds()
    {
        const auto slots = Item(GameProfileManagementViewController::SlotsPart);
        std::vector<std::string> kinds;
        kinds.reserve(static_cast<std::size_t>(slots.Count()));
        for (int row = 0; row < slots.Count(); ++row)
            kinds.push_back(slots.At(row).Entry().GetText("kind"));
        return kinds;
    }

    std::vector<std::string> launched;
    // Declared after launched and so destroyed before it, since its callback appends to that list.
    Subscription launches;
};

TEST_F(QuickMenuScreen, AFamilyWithoutChildrenSeesTheCreatorWhichCannotBeCancelledAndReturnSendsAValidName)
{
    Open();
    using Screen = GameProfileManagementViewController;
    EXPECT_TRUE(Item(Screen::CreatorPart).Visible());
    EXPECT_TRUE(Item(Screen::TitleFirstUserPart).Visible());
    EXPECT_FALSE(Item(Screen::TitleReturningUserPart).Visible());
    // With no child to go back to, a press on cancel changes nothing and the creator stays.
    session.Click(Item(Screen::CancelPart));
    session.StepFrames(2);
    EXPECT_TRUE(Item(Screen::CreatorPart).Visible());

    // An emoji is no valid nickname, so the button that sends the name is disabled; the change to
    // "Ann" enables it.
    Item(Screen::NicknameInputPart).Set("text", "\U0001F600");
    session.StepFrames(2);
    EXPECT_FALSE(Item(Screen::ValidatePart).Interactable());
    Item(Screen::NicknameInputPart).Set("text", "Ann");
    session.StepFrames(5);
    EXPECT_TRUE(Item(Screen::ValidatePart).Interactable());
    // Several frames after the last change, Return still sends the name.
    Item(Screen::NicknameInputPart).Focus();
    session.TapKey(HeadlessSession::ControlKey::Return);
    ASSERT_TRUE(session.RunUntil([this] { return !launched.empty(); }, 5));
    EXPECT_EQ(launched.front(), "Ann");
    EXPECT_EQ(profiles->Count(), 1);
    EXPECT_EQ(profiles->Current()->Nickname(), "Ann");
    // Counted and not just looked for, so that a name sent twice would show.
    EXPECT_EQ(std::ranges::count(analytics->events, "Create Profile"), 1);
    EXPECT_THAT(analytics->events, testing::Contains("Choose Profile"));
}

TEST_F(QuickMenuScreen, AFailedCreationSaysSoInTheScreensOwnWordsAndOffersTheCreatorAgain)
{
    Localization::LocalizationProvider texts{"BrimloFamily", nullptr};
    texts.SetLocale("en");
    manager.localizedText = [&texts](const std::string& key) { return texts.LocalizeText(key); };
    FailingProfileService failing;
    Profiles::ProfileManager list{10};
    // Exchanged before the screen opens, so that it works on the failing service and on the local
    // list.
    manager.ProfileManager =
        std::make_shared<Profiles::Synchronization::SyncProfileManager>(list, failing, synchronizers);
    Open();
    using Screen = GameProfileManagementViewController;
    Item(Screen::NicknameInputPart).Set("text", std::string{"Ann"});
    session.StepFrames(5);
    session.Click(Item(Screen::ValidatePart));
    session.RunFor(0.5);
    ASSERT_EQ(failing.creations, 1);
    // Looks for the newest dialog at each call, so it must be used while the dialog is open.
    const auto text = [](const char* item) { return NewestDialog().Find(item).GetText("Accessible.name"); };
    EXPECT_EQ(text("title"), "Something went wrong");
    EXPECT_EQ(text("message"), "Please, try again");
    EXPECT_EQ(text("ok"), "Ok");
    session.Click(NewestDialog().Find<Button>("ok"));
    session.RunFor(0.5);
    EXPECT_TRUE(Item(Screen::CreatorPart).Visible());
    EXPECT_EQ(list.Count(), 0);
    EXPECT_THAT(analytics->events, testing::Not(testing::Contains("Create Profile")));
    // The screen goes before the profiles that it shows.
    session.Await(Scenes().Unload(SceneNames::QuickGameMenu));
    // The list, the service and the texts are locals that end with this test, so the manager is
    // turned away from them first. The function for the texts holds a reference to one of them.
    manager.ProfileManager = profiles;
    manager.localizedText = nullptr;
}

TEST_F(QuickMenuScreen, TheCreateButtonTakesTheFirstFreeOfTheSixPlaces)
{
    AddChildren({"Ann", "Ben", "Cleo", "Dan", "Eve"});
    Open();
    EXPECT_THAT(SlotKinds(), ElementsAre("profile", "profile", "profile", "profile", "profile", "create"));
    // With several children the screen picks none by itself.
    EXPECT_TRUE(launched.empty());
    // The sixth child comes while the screen is open, and takes the place of the create button
    // without a reload.
    AddChildren({"Finn"});
    session.StepFrames(2);
    EXPECT_THAT(SlotKinds(), ElementsAre("profile", "profile", "profile", "profile", "profile", "profile"));
}

TEST_F(QuickMenuScreen, AnOnlyChildIsPickedAtOnce)
{
    AddChildren({"Ann"});
    Open();
    // No place was clicked: opening the screen is enough when there is a single child.
    EXPECT_THAT(launched, testing::Contains("Ann"));
}

/// The parents' area of the game: the gate first, then the profile screen of a signed-in account.
class GameMenuScreen : public FamilyMenus {
protected:
    GameMenuScreen()
    {
        Root().CreateChild("ParentsGate").AddComponent<ParentsGateDialogProvider>(dialogs);
        Scenes().Define(GameMenuDefinition());
        Scenes().Define(LoginMenu::Definition());
        session.Step();
    }
    void OpenAndAnswerGate(const std::string& year)
    {
        // Goes in through the manager, as the game does, and not by loading the scene directly.
        manager.GoToProfileMenu();
        session.RunFor(0.5);
        ASSERT_TRUE(Scenes().Find(SceneNames::GameMenu));
        // The content must stay hidden until the gate is answered, or a child could reach it
        // behind the gate.
        EXPECT_FALSE(Shown(BrimloFamilyProfileMenuController::ContentPart));
        // The gate opens over the menu's scene.
        const auto gates =
            Scenes().Find(SceneNames::GameMenu)->Root().GetComponentsInChildren<Glimmerax::Dialogs::DialogView>();
        ASSERT_FALSE(gates.empty());
        gates.back()->Object().GetComponent<ControlScreen>()->Find("input").Set("text", year);
        session.RunFor(0.5);
    }
    // Takes both flags: a session that is logged in, and a user who is not the anonymous one.
    // Tests call it before they pass the gate, because what follows the gate depends on it.
    void SignIn()
    {
        controller->loggedIn = true;
        controller->currentUserIsStubUser = false;
    }
    template <class Part>
    static auto Item(const Part& part)
    {
        return Find("GameMenu", part);
    }
    static bool Shown(const ScreenPart<Control>& part) { return Item(part).Visible(); }
};

TEST_F(GameMenuScreen, AClosedGateGoesBackIntoTheGame)
{
    AddChildren({"Ann", "Ben"});
    profiles->SetCurrent(profiles->All().front());
    SignIn();
    OpenAndAnswerGate("2020");
    // A refused gate counts as a wish to play on: the game is entered again, with the child who
    // was current before.
    EXPECT_TRUE(session.RunUntil([this] { return start->runs > 0; }, 5));
    EXPECT_EQ(profiles->Current()->Nickname(), "Ann");
    EXPECT_THAT(analytics->events, testing::Contains("Reach In-game Parent Gate Screen"));
    EXPECT_THAT(analytics->events, testing::Not(testing::Contains("Reach Profile Screen")));
}

TEST_F(GameMenuScreen, ASignedInFamilyPicksTheChildWhoPlaysOnWithTheStripThatFitsTheScreen)
{
    AddChildren({"Ann", "Ben"});
    profiles->SetCurrent(profiles->All().front());
    SignIn();
    OpenAndAnswerGate("1980");
    EXPECT_TRUE(Shown(BrimloFamilyProfileMenuController::ContentPart));
    EXPECT_THAT(analytics->events, testing::Contains("Reach Profile Screen"));
    const auto size = Screen::Size();
    // The shape of the screen decides which of the two account strips is shown. The two conditions
    // exclude each other, so exactly one strip is expected, and a square screen counts as
    // landscape.
    EXPECT_EQ(Shown(BrimloFamilyProfileMenuController::PortraitAccountPart), size.x < size.y);
    EXPECT_EQ(Shown(BrimloFamilyProfileMenuController::LandscapeAccountPart), size.x >= size.y);
    EXPECT_EQ(start->runs, 0);

    const auto slots = Item(GameProfileManagementViewController::SlotsPart);
    // At least two and not exactly two, as the row can hold places without a child as well.
    ASSERT_GE(slots.Count(), 2);
    session.Click(slots.At(1).Entry().Find<Button>("button"));
    ASSERT_TRUE(session.RunUntil([this] { return start->runs > 0; }, 5));
    EXPECT_EQ(profiles->Current()->Nickname(), "Ben");
    EXPECT_THAT(analytics->events, testing::Contains("Choose Profile"));
    EXPECT_THAT(analytics->events, testing::Not(testing::Contains("Create Profile")));
}

TEST_F(GameMenuScreen, TheListGoesAsAChildIsPickedSoThatNoSecondPressMeetsIt)
{
    AddChildren({"Ann", "Ben"});
    // Ben is current at first, so that the choice of Ann is a change that can be seen.
    profiles->SetCurrent(profiles->All().back());
    SignIn();
    OpenAndAnswerGate("1980");
    const auto slots = Item(GameProfileManagementViewController::SlotsPart);
    ASSERT_GE(slots.Count(), 2);
    session.Click(slots.At(0).Entry().Find<Button>("button"));
    EXPECT_EQ(profiles->Current()->Nickname(), "Ann");
    // No frames are stepped between the click and this check, so the places must be hidden as part
    // of the pick itself.
    for (int row = 0; row < slots.Count(); ++row)
        EXPECT_FALSE(slots.At(row).Entry().Visible()) << row;
}

TEST_F(GameMenuScreen, ARowOfFewerChildrenThanFitStandsInTheMiddleOfAWideScreen)
{
    AddChildren({"Ann", "Ben"});
    SignIn();
    // The window gets its wide shape before the menu opens, so that the row is laid out for it.
    session.ResizeWindow({2340, 1080});
    session.StepFrames(2);
    OpenAndAnswerGate("1980");
    // Two children and the button for a new one, where four places would fit.
    const auto slots = Item(GameProfileManagementViewController::SlotsPart);
    // The limits start the wrong way round, so that the first place that is not empty sets both of
    // them.
    float left = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    for (int row = 0; row < slots.Count(); ++row) {
        // Empty places are left out; counted in, they would widen the span and move its middle.
        if (slots.At(row).Entry().GetText("kind") == "empty")
            continue;
        const auto place = session.BoundsOf(slots.At(row).Entry());
        left = std::min(left, place.x);
        right = std::max(right, place.Right());
    }
    // The name field's column, hidden, spans the panel as the row's does.
    const auto column = session.BoundsOf(Item(GameProfileManagementViewController::CreatorPart));
    // Compares middles with a tolerance of one. A row from 600 to 1740, for example, has its
    // middle at (600 + 1740) / 2 = 1170.
    EXPECT_NEAR((left + right) / 2, column.Center().x, 1);
}

TEST_F(GameMenuScreen, ALogoutThatTakesTheChildrenOffTheDeviceLeavesNoOnlyChildToPlay)
{
    AddChildren({"Ann", "Ben"});
    SignIn();
    OpenAndAnswerGate("1980");
    ASSERT_TRUE(Shown(BrimloFamilyProfileMenuController::ContentPart));
    // As the account strip's logout does: the session goes, then the profiles one by one.
    controller->loggedIn = false;
    // Ben is now the only child left. The quick menu would pick an only child at once; here,
    // during a logout, the game must not start and the menu must stay.
    profiles->Remove(profiles->All().front());
    session.RunFor(1);
    EXPECT_EQ(start->runs, 0);
    EXPECT_TRUE(Scenes().Find(SceneNames::GameMenu));
}

TEST_F(GameMenuScreen, AFamilyWithoutAnAccountIsOfferedTheLoginInsteadOfTheProfiles)
{
    AddChildren({"Ann", "Ben"});
    // SignIn is not called, so the passed gate leads to the login scene.
    OpenAndAnswerGate("1980");
    EXPECT_TRUE(session.RunUntil([] { return static_cast<bool>(Scenes().Find(LoginMenu::SceneName)); }, 5));
    EXPECT_THAT(analytics->events, testing::Not(testing::Contains("Reach Profile Screen")));
}

} // namespace
} // namespace Family::Testing
