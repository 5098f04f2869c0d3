/*
 * Drives the settings page as a parent would: its pages, the children's panels, the language
 * strip, the overlay of apps, the learning path, the account's buttons and the links. The fixture
 * wires texts, synchronisers, spinner and scene definitions into a global manager; tests set the
 * login state or swap in a failing service before they open the page. After that they click parts,
 * or invoke them where a click can't reach, run frames and read back flags, labels, opened
 * addresses and analytics. Work that is still pending when the page goes must take down its
 * spinner by itself.
 */
#include "family/app/family_scenes.h"
#include "family/apps/learning_path.h"
#include "family/gates/parents_gate.h"
#include "family/localisation/localization_provider.h"
#include "family/login/access_controller.h"
#include "family/login/login_menu.h"
#include "family/screens/profile_create_scene.h"
#include "family/screens/settings_action_manager.h"
#include "family/screens/settings_page.h"
#include "family/screens/small_utilities.h"
#include "foundation/scenes/scene_context_loader.h"
#include "foundation/views/spinner.h"
#include "profiles/sync/synchronizer_base.h"
#include "tests/family/stub_environment.h"

namespace Family::Testing {
namespace {

using Page = SettingsPageController;

/// A child's synchronisation with the family's services that always fails.
class FailingSynchronizer : public Brimlo::Synchronization::SynchronizerBase<Brimlo::Profiles::IProfile> {
public:
    // Needs nothing but the profile, which is what the factory below passes on.
    explicit FailingSynchronizer(Brimlo::Profiles::ProfilePtr profile) : SynchronizerBase(std::move(profile), {}, {}) {}

private:
    Task<Brimlo::Synchronization::SynchronizationState>
    SynchronizeState(Brimlo::Synchronization::SynchronizationState state, int, CancellationToken) override
    {
        // The family's services are out of reach.
        throw Brimlo::Synchronization::SynchronizationException{state};
    }
};

class FailingSynchronizers : public Brimlo::Profiles::Synchronization::IProfileSynchronizerFactory {
public:
    Brimlo::Profiles::Synchronization::ProfileSynchronizerPtr
    Create(const Brimlo::Profiles::ProfilePtr& profile) override
    {
        return std::make_shared<FailingSynchronizer>(profile);
    }
};

class SettingsPage : public StubEnvironment {
protected:
    SettingsPage()
    {
        BrimloFamilyManager::Instance = &manager;
        // An empty owner with a plain pointer: the manager borrows the fixture's synchronisers and
        // never deletes them.
        manager.ProfileSynchronizerManager = {std::shared_ptr<void>{}, &synchronizers};
        manager.Spinner = &Glimmerax::Views::Spinners::SpinnerView::Create(Root());
        manager.LocalizationProvider = texts;
        // Texts are looked up through the provider at each call, so a change of language reaches
        // later lookups.
        manager.localizedText = [this](const std::string& key) { return texts->LocalizeText(key); };
        // The texts are made ready before the settings' language handling, as the settings' own
        // tests do too.
        texts->Initialize();
        manager.SettingsActionManager().Initialize(nullptr);
        Glimmerax::SceneContexts::SceneContextLoader::Install(Application::Services());
        Scenes().Define(SettingsPageDefinition());
        Scenes().Define(CreateProfileDefinition());
    }
    // The global instance points at the fixture's manager, which must not be reachable once the
    // fixture is gone.
    ~SettingsPage() override { BrimloFamilyManager::Instance = nullptr; }

    /// The dialogs that stand over the page.
    static std::vector<Glimmerax::Dialogs::DialogView*> PagesDialogs()
    {
        // Looks in the page's own scene and not in the active one. The scene must be loaded, for
        // the result of the search is used without a check.
        return Scenes()
            .Find(SceneNames::SettingsPage)
            ->Root()
            .GetComponentsInChildren<Glimmerax::Dialogs::DialogView>();
    }

    // Loads the page afresh, so a reference from an earlier call is no longer good. Parts that the
    // page hides may still be in the making when this returns, since two frames are fewer than
    // that work takes.
    Page& Open()
    {
        session.Await(Scenes().Load({SceneNames::SettingsPage}));
        session.StepFrames(2);
        return *Scenes().FindObject("SettingsPage")->GetComponent<Page>();
    }
    // Searches the page that is loaded now, so it can be called again after the page was reopened.
    template <class Part>
    static auto Item(const Part& part)
    {
        return Scenes().FindObject("SettingsPage")->GetComponent<ControlScreen>()->Find(part);
    }
    void AddChildren(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            session.Await(profiles->SynchronizedCreate(name));
        // Lets an open page take the new children into its list.
        session.StepFrames(2);
    }
    /// The languages of the strip that show a tick, once each.
    static std::set<std::string> Ticked()
    {
        const auto languages = Item(Page::LanguagesPart);
        // The strip repeats its languages to run without a gap, so one language can be ticked in
        // several rows. The set reduces those copies to one.
        std::set<std::string> ticked;
        for (int row = 0; row < languages.Count(); ++row) {
            if (languages.At(row).Entry().GetFlag("selected"))
                ticked.insert(languages.At(row).Entry().GetText("label"));
        }
        return ticked;
    }

    std::shared_ptr<Localization::LocalizationProvider> texts =
        std::make_shared<Localization::LocalizationProvider>("BrimloFamily", nullptr);
};

TEST_F(SettingsPage, OpensOnTheAccountAndChoosesPagesByTheirExactNames)
{
    auto& page = Open();
    EXPECT_EQ(page.CurrentPage(), "account");
    EXPECT_TRUE(Item(Page::AccountPagePart).Visible());
    EXPECT_EQ(Item(Page::TitlePart).Value(), "Your account");
    // The name differs only in its capitals. It has to be refused with a message and must leave
    // the page that is showing in place.
    page.SetPage("My-Kids");
    EXPECT_TRUE(session.Logged("Tried setting a page that does not exist My-Kids"));
    EXPECT_EQ(page.CurrentPage(), "account");
    page.SetPage("my-kids");
    EXPECT_FALSE(Item(Page::AccountPagePart).Visible());
    EXPECT_TRUE(Item(Page::MyKidsPagePart).Visible());
    EXPECT_EQ(Item(Page::TitlePart).Value(), "My children");
}

TEST_F(SettingsPage, ListsTheChildrenWithTheCurrentOneMarkedAndOffersAnotherBelowFive)
{
    // Four children, one below the limit at which the button for another disappears.
    AddChildren({"Ann", "Ben", "Cleo", "Dan"});
    profiles->SetCurrent(profiles->All()[1]);
    Open().SetPage("my-kids");
    session.StepFrames(2);
    const auto list = Item(Page::ProfilesPart);
    ASSERT_EQ(list.Count(), 4);
    std::vector<bool> marked;
    marked.reserve(static_cast<std::size_t>(list.Count()));
    for (int row = 0; row < list.Count(); ++row)
        marked.push_back(list.At(row).Entry().GetFlag("selected"));
    EXPECT_THAT(marked, ElementsAre(false, true, false, false));
    EXPECT_TRUE(Item(Page::AddProfilePart).Visible());
    // The fifth child comes while the page is open, so both the list and the button have to follow
    // without a reload.
    AddChildren({"Eve"});
    EXPECT_EQ(list.Count(), 5);
    EXPECT_FALSE(Item(Page::AddProfilePart).Visible());
}

TEST_F(SettingsPage, AChildAddedHereIsCountedOnlyOnceTheWizardHasMadeIt)
{
    const auto wizard = [](const char* part) {
        return Scenes().FindObject("ProfileCreate")->GetComponent<ControlScreen>()->Find<Button>(part);
    };
    const auto openWizard = [&] {
        session.Click(Item(Page::AddProfilePart));
        // Waits for the wizard's view, which isn't there yet when the click returns. The lambda
        // returns nothing because ASSERT_TRUE needs a function that does.
        ASSERT_TRUE(session.RunUntil([] { return ProfileCreateSceneView::Find() != nullptr; }, 5));
        session.RunFor(1);
    };
    Open().SetPage("my-kids");
    session.StepFrames(2);
    openWizard();
    // The first visit is given up without a child, so nothing may be counted.
    session.Click(wizard("back"));
    ASSERT_TRUE(session.RunUntil([] { return !Scenes().Find(SceneNames::CreateProfile); }, 5));
    EXPECT_THAT(analytics->events, testing::Not(testing::Contains(testing::HasSubstr("Add Child Profile"))));

    session.RunFor(1);
    openWizard();
    // The wizard goes in order from name to age to avatar, and each step needs a frame or two
    // before the next part can be pressed.
    wizard("nameField").Set("text", std::string{"Ann"});
    session.Click(wizard("nameNext"));
    session.StepFrames(2);
    wizard("ageField").Set("text", std::string{"7"});
    session.Click(wizard("ageNext"));
    session.StepFrames(2);
    // Choosing an avatar is the last step: it makes the child and closes the wizard without a
    // further button.
    session.Click(List{wizard("avatars")}.At(0).Entry().Find<Button>("button"));
    ASSERT_TRUE(session.RunUntil([] { return !Scenes().Find(SceneNames::CreateProfile); }, 5));
    EXPECT_EQ(profiles->Count(), 1);
    EXPECT_THAT(analytics->events, testing::Contains("Add Child Profile app_name=Algebra position=app settings"));
    EXPECT_EQ(Item(Page::ProfilesPart).Count(), 1);
}

TEST_F(SettingsPage, BackClosesAChildsPanelFirstAndRestoresTheHeading)
{
    AddChildren({"Ann"});
    auto& page = Open();
    page.SetPage("my-kids");
    // A click on a child's row opens the panel and puts the nickname in the heading.
    session.Click(Item(Page::ProfilesPart).At(0).Entry().Find<Button>("button"));
    session.StepFrames(2);
    EXPECT_TRUE(page.PanelOpen());
    EXPECT_EQ(Item(Page::TitlePart).Value(), "Ann");
    EXPECT_FALSE(Item(Page::ResetProgressPart).Visible()) << "no game offers a reset";
    // Back works from the inside out. This press closes just the panel, so the page's scene must
    // still be loaded afterwards.
    session.Click(Item(Page::BackPart));
    session.StepFrames(2);
    EXPECT_FALSE(page.PanelOpen());
    EXPECT_EQ(Item(Page::TitlePart).Value(), "My children");
    EXPECT_TRUE(Scenes().Find(SceneNames::SettingsPage));
}

TEST_F(SettingsPage, AChildsPanelOpensTheLearningPathPageForThatChildOnlyWhileLoggedIn)
{
    AddChildren({"Ann", "Ben"});
    // The page is opened once for each state because the login is set before the page is built.
    // The loop ends logged in, which the rest of the test needs.
    for (const bool loggedIn : {false, true}) {
        controller->loggedIn = loggedIn;
        Open().SetPage("my-kids");
        session.Click(Item(Page::ProfilesPart).At(0).Entry().Find<Button>("button"));
        session.StepFrames(2);
        EXPECT_EQ(Item(Page::LearningPathPart).Visible(), loggedIn);
    }
    Open().SetPage("my-kids");
    // Row 1 is Ben, so the view must carry Ben's id. The first row would not show whether the
    // panel's child or merely the first one is passed on.
    session.Click(Item(Page::ProfilesPart).At(1).Entry().Find<Button>("button"));
    session.StepFrames(2);
    EXPECT_EQ(Scenes().FindObject("LearningPath"), nullptr) << "the page is made when its button is pressed";
    session.Click(Item(Page::LearningPathPart));
    session.StepFrames(2);
    const auto pathPage = Scenes().FindObject("LearningPath");
    ASSERT_NE(pathPage, nullptr);
    // The screen stays usable after the last click below, because the page is only hidden then and
    // not destroyed.
    const auto& pathScreen = *pathPage->GetComponent<ControlScreen>();
    EXPECT_TRUE(pathScreen.Root().Visible());
    const auto* view = pathPage->GetComponent<LearningPath::LearningPathValuePropositionView>();
    EXPECT_EQ(view->ReferrerProfile(), profiles->All().at(1)->Id());
    EXPECT_THAT(analytics->events, testing::Contains("Click Learning Path Button app_name=Algebra"));
    session.Click(pathScreen.Find<Button>("maybeLater"));
    session.StepFrames(2);
    EXPECT_FALSE(pathScreen.Root().Visible());
}

TEST_F(SettingsPage, TheAppsOverlayListsTheMakersAppsAsOnTheDeviceOrForTheirAgesInTheFamilysLanguage)
{
    // One other app counts as installed, so the rows show both kinds: those that launch and those
    // that lead to a store.
    manager.Settings->appsInstalledOnDesktop = {"glimmerax-letters"};
    texts->SetLocale("en");
    auto& page = Open();
    // The gate needs this provider in the active scene to have its dialog shown when a missing app
    // is pressed.
    Scenes().Active().Root().CreateChild("ParentsGate").AddComponent<ParentsGateDialogProvider>(dialogs);
    const auto overlay = Item(Page::AllGamesPart);
    EXPECT_FALSE(overlay.Visible());
    session.Click(Item(Page::AllGamesButtonPart));
    session.StepFrames(2);
    EXPECT_TRUE(overlay.Visible());
    EXPECT_EQ(overlay.GetNumber("order"), ShowAllGamesViewController::FrontOrder);

    // Joins title, subtitle and icon of each row, so that one comparison covers the order of the
    // rows and all three texts.
    const auto rows = [] {
        const auto games = Item(Page::GamesPart);
        std::vector<std::string> shown;
        for (int row = 0; row < games.Count(); ++row) {
            const auto entry = games.At(row).Entry();
            shown.push_back(entry.GetText("title") + " | " + entry.GetText("subTitle") + " | " +
                            entry.GetText("buttonIcon"));
        }
        return shown;
    };
    // This app and the one with a handler on the desktop are here; the others lead to their stores.
    EXPECT_THAT(rows(), ElementsAre("Glimmerax Algebra | On this device | Images/Family/Apps/LaunchIcon",
                                    "Glimmerax Pathways | Ages 4–10 | Images/Family/Apps/RedirectIcon",
                                    "Glimmerax Letters | On this device | Images/Family/Apps/LaunchIcon",
                                    "Glimmerax Shapes | Ages 4–8 | Images/Family/Apps/RedirectIcon"));
    // The language changes while the overlay is open, and its rows must take the new texts without
    // being opened again.
    texts->SetLocale("de");
    session.StepFrames(2);
    EXPECT_THAT(rows(),
                testing::IsSupersetOf({"Glimmerax Pfade | Alter 4–10 | Images/Family/Apps/RedirectIcon",
                                       "Glimmerax Buchstaben | Auf diesem Gerät | Images/Family/Apps/LaunchIcon"}));

    // A press on an app that is missing asks for the parents gate before its store page.
    session.Click(Item(Page::GamesPart).At(1).Entry().Find<Button>("button"));
    session.RunFor(0.5);
    const auto gates = Scenes().Active().Root().GetComponentsInChildren<Glimmerax::Dialogs::DialogView>();
    // Exactly one gate: a single press must not raise several.
    ASSERT_EQ(gates.size(), 1u);
    EXPECT_THAT(analytics->events, testing::Contains("Reach Parent Gate Screen"));
    gates.front()->Object().GetComponent<ControlScreen>()->Find("input").Set("text", std::string{"2020"});
    session.RunFor(0.5);

    session.Click(Item(Page::CloseAllGamesPart));
    session.StepFrames(2);
    EXPECT_FALSE(overlay.Visible());
    // Closing hides the overlay and also moves it back in the drawing order.
    EXPECT_EQ(overlay.GetNumber("order"), ShowAllGamesViewController::BackOrder);
    EXPECT_EQ(page.ShowAllGames().Items().size(), 4u) << "the overlay stays, only behind the page";
}

TEST_F(SettingsPage, AnAgeOutsideOneToAHundredAndFifteenIsTintedAndNotSaved)
{
    AddChildren({"Ann"});
    auto& page = Open();
    // Calls the page's own methods instead of clicking, since the test is about the check of the
    // age and not about the way to the form.
    page.OpenProfileSettings(profiles->All().front());
    page.OnEditDetailsClicked();
    // These are the nearest values outside the range: 0 lies just below 1, and 116 just above 115.
    for (const char* age : {"0", "116"}) {
        Item(Page::AgeFieldPart).Set("text", age);
        session.StepFrames(2);
        EXPECT_EQ(Item(Page::AgeBackgroundPart).GetText("color"), "#ffb1a8") << age;
        page.OnSaveClick();
        session.StepFrames(2);
        // The form still being open with no spinner shows that no save was started.
        EXPECT_TRUE(Item(Page::DetailsFormPart).Visible()) << age;
        EXPECT_FALSE(manager.Spinner->Visible()) << age;
    }
    // The upper limit itself is allowed, so the tint must go away again.
    Item(Page::AgeFieldPart).Set("text", "115");
    session.StepFrames(2);
    EXPECT_EQ(Item(Page::AgeBackgroundPart).GetText("color"), "#ffffff");
}

TEST_F(SettingsPage, TheTickFollowsTheChosenLanguageAndTheDevicesEntryNamesTheInterfaceLanguage)
{
    Open();
    // At the start a single language is ticked, however many copies of it the strip holds.
    EXPECT_EQ(Ticked().size(), 1u);
    EXPECT_THAT(*Ticked().begin(), HasSubstr("(device language)"));
    const auto languages = Item(Page::LanguagesPart);
    int german = -1;
    // Stops at the first "Deutsch", because later rows may be copies of the same language.
    for (int row = 0; row < languages.Count() && german < 0; ++row) {
        if (languages.At(row).Entry().GetText("label") == "Deutsch")
            german = row;
    }
    ASSERT_GE(german, 0);
    // Invoked directly, as the strip moves by itself and the row may lie outside its window.
    languages.At(german).Entry().Find<Button>("button").Item().Invoke("clicked");
    session.StepFrames(2);
    EXPECT_THAT(Ticked(), ElementsAre("Deutsch")) << "and each copy on the strip";
    EXPECT_EQ(manager.SettingsActionManager().CurrentLocaleState(), (SettingsActionManager::LocaleState{false, "de"}));
    std::vector<std::string> labels;
    labels.reserve(static_cast<std::size_t>(languages.Count()));
    for (int row = 0; row < languages.Count(); ++row)
        labels.push_back(languages.At(row).Entry().GetText("label"));
    // The entry for the device's language is worded in the interface's language, so it has to
    // change with the choice, while other languages keep the name that their own speakers use.
    EXPECT_THAT(labels, testing::Contains(HasSubstr("(Sprache des Ger\u00e4ts)")));
    EXPECT_THAT(labels, testing::Contains("\u65e5\u672c\u8a9e")) << "the others keep their own names";
    EXPECT_EQ(Item(Page::TitlePart).Value(), "Dein Konto");
}

TEST_F(SettingsPage, TheFirstFrameMakesWhatItShowsAndTheStripAndTheAppsComeInTheFramesAfter)
{
    // Loads the scene without running frames, unlike the fixture's helper, so the page is seen
    // just as it first appears.
    session.Await(Scenes().Load({SceneNames::SettingsPage}));
    const auto languages = Item(Page::LanguagesPart);
    const auto labels = [&languages] {
        std::vector<std::string> shown;
        shown.reserve(static_cast<std::size_t>(languages.Count()));
        for (int row = 0; row < languages.Count(); ++row)
            shown.push_back(languages.At(row).Entry().GetText("label"));
        return shown;
    };
    const auto first = labels();
    EXPECT_THAT(first, testing::Contains(HasSubstr("(device language)")));
    // What the window shows of it begins with the first language, not with the copies that wait before it.
    const auto strip = session.BoundsOf(Item(Page::LanguageStripPart));
    std::optional<std::string> firstShown;
    for (int row = 0; row < languages.Count() && !firstShown; ++row) {
        // A row counts as shown when its right edge lies past the left edge of the strip. With the
        // strip at x 100, a row that ends at 90 is still hidden and one that ends at 130 is the
        // first to show.
        if (session.BoundsOf(languages.At(row).Entry()).Right() > strip.x)
            firstShown = first[row];
    }
    EXPECT_THAT(firstShown, testing::Optional(HasSubstr("(device language)")));
    // Some copies exist as rows without text at this point. They hold their place, so filling them
    // later shifts nothing.
    EXPECT_THAT(first, testing::Contains("")) << "the copies before the window wait for their labels";
    EXPECT_EQ(Item(Page::GamesPart).Count(), 0);
    EXPECT_EQ(Scenes().FindObject("LearningPath"), nullptr) << "the learning path's page waits for its button";

    // Ten frames are enough for the missing labels and the list of apps.
    session.StepFrames(10);
    const auto later = labels();
    // An assertion that ends the test, because the loop below reads the later list at every index
    // of the first one.
    ASSERT_GT(later.size(), first.size());
    EXPECT_THAT(later, testing::Not(testing::Contains("")));
    // New rows may only come after the old ones. A row with a label must keep both its index and
    // its text, or the strip would jump under the eyes of the parent.
    for (std::size_t row = 0; row < first.size(); ++row) {
        if (!first[row].empty())
            EXPECT_EQ(later[row], first[row]) << "the rows that showed stay where they were";
    }
    EXPECT_THAT(Ticked(), ElementsAre(HasSubstr("(device language)"))) << "and each copy on the strip";
    EXPECT_EQ(Item(Page::GamesPart).Count(), 4);
}

TEST_F(SettingsPage, TheAppsOverlayAndTheLearningPathOpenedInThePagesFirstFramesComeWhole)
{
    AddChildren({"Ann"});
    controller->loggedIn = true;
    // No frame is run after the load, so the parts opened below haven't been made by the page's
    // own work yet.
    session.Await(Scenes().Load({SceneNames::SettingsPage}));
    auto& page = *Scenes().FindObject("SettingsPage")->GetComponent<Page>();
    // Opening the overlay has to make all four of its rows at once instead of waiting for their
    // frames.
    page.openShowGamesView();
    EXPECT_EQ(Item(Page::GamesPart).Count(), 4);
    page.OpenProfileSettings(profiles->All().front());
    page.OnLearningPathButtonClicked();
    // A single step must be enough for the learning path to stand complete with its four icons.
    session.Step();
    const auto& pathPage = *Scenes().FindObject("LearningPath")->GetComponent<ControlScreen>();
    EXPECT_TRUE(pathPage.Root().Visible());
    EXPECT_EQ(pathPage.Find(LearningPath::LearningPathValuePropositionView::IconsPart).Count(), 4);
}

TEST_F(SettingsPage, ATapInTheFramesRightAfterThePageOrItsLearningPathComesIsNotLost)
{
    // The frames in which the page makes what it hid, one piece a frame, and one more.
    constexpr int FramesOfMaking = 14;
    AddChildren({"Ann"});
    controller->loggedIn = true;
    // Fifteen rounds, from a tap with no frame after the load up to one after fourteen frames, so
    // the tap falls once into every stage of the making.
    for (int frames = 0; frames <= FramesOfMaking; ++frames) {
        // Loads directly, because the fixture's helper would add two frames to every count and
        // skip the earliest taps.
        session.Await(Scenes().Load({SceneNames::SettingsPage}));
        session.StepFrames(frames);
        session.Click(Item(Page::MyKidsTabPart));
        EXPECT_EQ(Scenes().FindObject("SettingsPage")->GetComponent<Page>()->CurrentPage(), "my-kids") << frames;
    }
    // The three clicks follow each other without frames between them, so the panel, the learning
    // path and its way out must each work as soon as the one before has been pressed.
    session.Click(Item(Page::ProfilesPart).At(0).Entry().Find<Button>("button"));
    session.Click(Item(Page::LearningPathPart));
    const auto& pathScreen = *Scenes().FindObject("LearningPath")->GetComponent<ControlScreen>();
    session.Click(pathScreen.Find(LearningPath::LearningPathValuePropositionView::MaybeLaterPart));
    EXPECT_FALSE(pathScreen.Root().Visible());
}

TEST_F(SettingsPage, TheLearningPathsPageTakesTheKeyboardAsItComes)
{
    using View = LearningPath::LearningPathValuePropositionView;
    AddChildren({"Ann"});
    controller->loggedIn = true;
    Open().SetPage("my-kids");
    session.Click(Item(Page::ProfilesPart).At(0).Entry().Find<Button>("button"));
    session.Click(Item(Page::LearningPathPart));
    const auto& pathScreen = *Scenes().FindObject("LearningPath")->GetComponent<ControlScreen>();
    // The focus is there without a frame or a key press, so a keyboard user can act at once.
    EXPECT_TRUE(pathScreen.Find(View::LetsGoPart).GetFlag("activeFocus"));
    // One Tab must lead to the second button, and Return must then press it just as a click would.
    session.TapKey(HeadlessSession::ControlKey::Tab);
    EXPECT_TRUE(pathScreen.Find(View::MaybeLaterPart).GetFlag("activeFocus"));
    session.TapKey(HeadlessSession::ControlKey::Return);
    EXPECT_FALSE(pathScreen.Root().Visible());
}

TEST_F(SettingsPage, AFingerPullsTheLanguageStripWhichDriftsOnlyWhileNobodyHoldsIt)
{
    Open();
    const auto strip = Item(Page::LanguageStripPart);
    // Read anew at each call, since the strip's offset changes with the frames.
    const auto offset = [&strip] { return strip.GetNumber("offset"); };
    const double before = offset();
    session.StepFrames(10);
    EXPECT_LT(offset(), before) << "it drifts to the left by itself";

    // Pulled to the right: the strip follows the finger, or has wrapped round by a cycle on the way.
    const double width = strip.GetNumber("width");
    const auto centre = session.CenterOf(strip);
    // Taken right before the drag, so the earlier drift isn't counted as part of the pull.
    const double pulled = offset();
    session.Drag(centre, {centre.x + 300, centre.y}, 12);
    const double moved = offset() - pulled;
    // The pull is 300 to the right, so the offset grows by more than 100 even with some drift
    // against it. If the strip wraps on the way, a whole cycle is taken off and the change is
    // below minus the width.
    EXPECT_TRUE(moved > 100 || moved < -width) << moved;
    // The finger is up again, so the strip must not go on counting as held.
    EXPECT_FALSE(strip.GetFlag("held"));
}

TEST_F(SettingsPage, TheAccountPageOffersLoginAndSignUpToTheDevicesAccountAndLogoutAndDeletionToAFamilysOwn)
{
    // Log out and delete appear only for a family that is logged in with its own account. The
    // device's account and a family that isn't logged in are both offered login and sign-up.
    const struct {
        bool loggedIn;
        bool stubUser;
        bool accountButtons;
    } cases[] = {{true, true, false}, {true, false, true}, {false, false, false}};
    for (const auto& c : cases) {
        // Both values are set before the page opens, so each case starts with a fresh page.
        controller->loggedIn = c.loggedIn;
        controller->currentUserIsStubUser = c.stubUser;
        Open();
        EXPECT_EQ(Item(Page::LoginPart).Visible(), !c.accountButtons) << c.stubUser;
        EXPECT_EQ(Item(Page::SignupPart).Visible(), !c.accountButtons) << c.stubUser;
        EXPECT_EQ(Item(Page::LogoutPart).Visible(), c.accountButtons) << c.stubUser;
        EXPECT_EQ(Item(Page::DeleteAccountPart).Visible(), c.accountButtons) << c.stubUser;
    }
    EXPECT_EQ(Item(Page::LogoutPart).GetText("text"), "Log out");
}

TEST_F(SettingsPage, TheAccountPageKeepsItsButtonsAndLinksInsideThePanelAtEverySizeAndInEveryLanguage)
{
    // A tablet's screen measures as 1024 by 768 does; a phone's held sideways is wider and one held upright taller.
    // The screen takes the window's size and way up with the next scene.
    const Vector2 sizes[] = {{1024, 768}, {2340, 1080}, {768, 1024}, {1080, 2340}};
    // Kept as names, so that one loop can look up every part as a plain control whatever its own
    // type is.
    const std::string_view parts[] = {
        Page::LoginPart.name,       Page::SignupPart.name,    Page::LogoutPart.name, Page::DeleteAccountPart.name,
        Page::PrivacyLinkPart.name, Page::TermsLinkPart.name, Page::VersionPart.name};
    // Edges that coincide count as inside.
    const auto inside = [](const Rect& inner, const Rect& outer) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() &&
               inner.Bottom() <= outer.Bottom();
    };
    // Two areas are apart when one ends before or exactly where the other begins, in either
    // direction. One that ends at x 100 and another that starts at x 100 touch but don't overlap.
    const auto apart = [](const Rect& one, const Rect& other) {
        return one.Right() <= other.x || other.Right() <= one.x || one.Bottom() <= other.y || other.Bottom() <= one.y;
    };
    controller->loggedIn = true;
    // Both kinds of account are needed, because each shows buttons that the other hides.
    for (const bool ownAccount : {false, true}) {
        controller->currentUserIsStubUser = !ownAccount;
        for (const Vector2 size : sizes) {
            session.ResizeWindow(size);
            Open();
            for (const std::string& locale : Localization::LocalizationProvider::TableLocales()) {
                manager.SettingsActionManager().ChangeLocale(false, locale);
                // The new texts have other widths, so the layout gets two frames to settle before
                // it is measured.
                session.StepFrames(2);
                const Rect page = session.BoundsOf(Item(Page::AccountPagePart));
                const auto& screen = *Scenes().FindObject("SettingsPage")->GetComponent<ControlScreen>();
                std::vector<std::pair<std::string_view, Rect>> shown;
                for (const std::string_view part : parts) {
                    // Hidden parts are left out, as their bounds would say nothing about what a
                    // parent sees.
                    if (const auto control = screen.Find<Control>(std::string{part}); control.Visible())
                        shown.emplace_back(part, session.BoundsOf(control));
                }
                for (auto one = shown.begin(); one != shown.end(); ++one) {
                    const std::string where = fmt::format(" in {} at {}x{}", locale, size.x, size.y);
                    EXPECT_TRUE(inside(one->second, page)) << one->first << where;
                    // Starts after the current part, so each pair is compared once and no part
                    // with itself.
                    for (auto other = std::next(one); other != shown.end(); ++other)
                        EXPECT_TRUE(apart(one->second, other->second)) << one->first << " on " << other->first << where;
                }
            }
        }
    }
}

TEST_F(SettingsPage, LoginAndSignUpOpenTheLoginMenuAndDeletingTheAccountOpensItsPage)
{
    controller->loggedIn = true;
    controller->currentUserIsStubUser = false;
    // Without a page the parent is told, and the game goes on rather than ending as if the page had opened.
    manager.Settings->backendSettings->deleteAccountEndpoint.clear();
    Open();
    // Invoked rather than clicked, so the button's place in the window doesn't matter.
    Item(Page::DeleteAccountPart).Item().Invoke("clicked");
    ASSERT_TRUE(session.RunUntil([&] { return !PagesDialogs().empty(); }, 2));
    EXPECT_EQ(PagesDialogs().back()->Object().GetComponent<ControlScreen>()->Find("title").GetText("Accessible.name"),
              "Something went wrong");
    // Neither an address nor a request to quit may follow when there is no page to open.
    EXPECT_TRUE(session.device.openedUrls.empty());
    EXPECT_FALSE(session.GetRuntime().quitRequested);
    // Takes the alert away before the page is opened again for the second case.
    dialogs.DestroyAllRequests();

    manager.Settings->backendSettings->deleteAccountEndpoint = "https://accounts.family.test/delete";
    Open();
    Item(Page::DeleteAccountPart).Item().Invoke("clicked");
    ASSERT_TRUE(session.RunUntil([this] { return !session.device.openedUrls.empty(); }, 2));
    EXPECT_THAT(session.device.openedUrls, ElementsAre("https://accounts.family.test/delete"));
    // With an address set, the deletion page opens and the game asks to end.
    EXPECT_TRUE(session.GetRuntime().quitRequested);
    // The test goes on in the same run, so the request is taken back.
    session.GetRuntime().quitRequested = false;

    Scenes().Define(LoginMenu::Definition());
    controller->currentUserIsStubUser = true;
    // Both buttons lead to the same scene; what tells them apart is the pair of analytics events
    // checked at the end.
    for (const auto part : {Page::LoginPart, Page::SignupPart}) {
        Open();
        session.Click(Item(part));
        EXPECT_TRUE(session.RunUntil([] { return static_cast<bool>(Scenes().Find(LoginMenu::SceneName)); }, 5));
        // A parent who leaves the login passed the gate to get here, and comes back without it.
        session.RunFor(5);
        session.Click(Scenes().FindObject("LoginMenu")->GetComponent<ControlScreen>()->Find<Button>("cancelButton"));
        // Waits for the settings to be the active scene again, which happens only after the menu
        // has left.
        EXPECT_TRUE(session.RunUntil([] { return Scenes().Active().Name() == SceneNames::SettingsPage; }, 10));
        session.RunFor(0.5);
        EXPECT_THAT(OpenDialogs(), testing::IsEmpty());
    }
    // Checked once for both rounds: no gate may have been counted on the way out or back.
    EXPECT_THAT(analytics->events, testing::Not(testing::Contains("Reach Parent Gate Screen")));
    EXPECT_THAT(analytics->events,
                testing::IsSupersetOf({"Log In", "Authenticate Popup Choice authentication_action=Log In", "Sign Up",
                                       "Authenticate Popup Choice authentication_action=Create Account"}));
}

TEST_F(SettingsPage, ALoginThatEndsWithNobodySignedInStartsTheHostAgainRatherThanComingBack)
{
    Scenes().Define(LoginMenu::Definition());
    // An empty scene is enough to show that the host went back to its start.
    Scenes().Define({.name = SceneNames::Intro, .build = [](Scene&) {}});
    controller->loggedIn = true;
    controller->currentUserIsStubUser = true;
    Open();
    session.Click(Item(Page::LoginPart));
    ASSERT_TRUE(session.RunUntil([] { return static_cast<bool>(Scenes().Find(LoginMenu::SceneName)); }, 5));
    session.RunFor(5);
    // The sign-in failed after its account had taken the anonymous account's place, and signed out with it.
    controller->loggedIn = false;
    // The same button that returns to the settings for a family still logged in must lead to the
    // intro here, since the login state is read when the menu ends.
    session.Click(Scenes().FindObject("LoginMenu")->GetComponent<ControlScreen>()->Find<Button>("cancelButton"));
    EXPECT_TRUE(session.RunUntil([] { return static_cast<bool>(Scenes().Find(SceneNames::Intro)); }, 10));
    EXPECT_FALSE(Scenes().Find(SceneNames::SettingsPage));
    // The cover of the change of scene lifts.
    session.RunFor(3);
}

TEST_F(SettingsPage, TheLoggedInStatusFollowsTheLoginAndTheSessionsAccountOnEveryRead)
{
    // Made once and kept for the whole first part, so the changing answers prove that it reads the
    // manager on each call and stores nothing.
    const LoggedInStatusProvider status{manager};
    controller->loggedIn = false;
    EXPECT_FALSE(status.IsUserLoggedIn());
    controller->loggedIn = true;
    // The session's user is replaced while the login stays as it was, so only the answer about the
    // stub user may change.
    familySession->Data.userData = UserData{User{.uuid = "s-1", .username = "stub_user_1"}};
    EXPECT_TRUE(status.IsUserLoggedIn());
    EXPECT_TRUE(status.IsStubUser());
    familySession->Data.userData = UserData{User{.uuid = "p-1", .username = "mo"}};
    EXPECT_FALSE(status.IsStubUser());
    // A manager with nothing set has neither login nor session, and both questions must answer no
    // instead of failing.
    BrimloFamilyManager bare;
    EXPECT_FALSE(LoggedInStatusProvider{bare}.IsUserLoggedIn());
    EXPECT_FALSE(LoggedInStatusProvider{bare}.IsStubUser()) << "no session";
}

TEST_F(SettingsPage, ThePolicyAndTheTermsOpenOnTheMakersSiteInTheInterfaceLanguage)
{
    // The links are built from this address, so it is set before the page opens.
    manager.GetBackendSettings().webSite = "https://www.family.test";
    Open();
    // Below the languages, out of the test's small window: pressed as a screen reader would.
    Item(Page::PrivacyLinkPart).Item().Invoke("clicked");
    session.StepFrames(2);
    // The change falls between the two presses: the first link must carry "en" and the second
    // "de".
    manager.SettingsActionManager().ChangeLocale(false, "de");
    session.StepFrames(2);
    EXPECT_EQ(Item(Page::TermsLinkPart).GetText("text"), "Nutzungsbedingungen");
    Item(Page::TermsLinkPart).Item().Invoke("clicked");
    session.StepFrames(2);
    EXPECT_THAT(session.device.openedUrls, ElementsAre("https://www.family.test/privacy-policy/?lang=en",
                                                       "https://www.family.test/terms-and-conditions/?lang=de"));
}

TEST_F(SettingsPage, OnlyWebAddressesOpenAndAPageOnlyOnceASiteIsSet)
{
    // A null in the last field means that nothing may open. A path is joined to the site, a full
    // http address is opened as it stands, other schemes are refused, and without a site a path
    // leads nowhere.
    const struct {
        const char* site;
        const char* page;
        const char* opened;
    } cases[] = {{"https://www.family.test", "/help/", "https://www.family.test/help/"},
                 {"https://www.family.test", "http://elsewhere.test/a?b=c", "http://elsewhere.test/a?b=c"},
                 {"https://www.family.test", "file:///home/parent/secrets", nullptr},
                 {"https://www.family.test", "javascript:alert(1)", nullptr},
                 {"", "/help/", nullptr}};
    auto& page = Open();
    for (const auto& c : cases) {
        manager.GetBackendSettings().webSite = c.site;
        // Emptied in each round, so that an address from the round before can't satisfy the check.
        session.device.openedUrls.clear();
        page.OpenUrl(c.page);
        if (c.opened)
            EXPECT_THAT(session.device.openedUrls, ElementsAre(c.opened)) << c.page;
        else
            EXPECT_THAT(session.device.openedUrls, testing::IsEmpty()) << c.page;
    }
    // Searches the log for the message about the missing site at any level other than a warning,
    // and expects none.
    EXPECT_FALSE(std::ranges::any_of(session.log, [](const LogMessage& line) {
        return line.type != LogType::Warning && line.text.find("No web site") != std::string::npos;
    })) << "a product without a web site leaves its pages out, which is no failure";
}

TEST_F(SettingsPage, AFailedLogoutHidesTheSpinnerAndSaysSoAndASucceededOneOffersNothingMoreAsItStartsTheHostAgain)
{
    Scenes().Define({.name = SceneNames::Intro, .build = [](Scene&) {}});
    controller->currentUserIsStubUser = false;
    controller->loggedIn = true;
    Open();
    // The account's session ended after the page opened, so the controller refuses the logout.
    controller->loggedIn = false;
    session.Click(Item(Page::LogoutPart));
    session.RunFor(0.5);
    EXPECT_FALSE(manager.Spinner->Visible());
    // Taken after half a second, by which time the refusal must have become exactly one dialog
    // over the page.
    const auto alerts = PagesDialogs();
    ASSERT_EQ(alerts.size(), 1U);
    EXPECT_EQ(alerts.back()->Object().GetComponent<ControlScreen>()->Find("title").GetText("Accessible.name"),
              "Something went wrong");
    EXPECT_TRUE(Scenes().Find(SceneNames::SettingsPage));
    dialogs.DestroyAllRequests();

    controller->loggedIn = true;
    Open();
    session.Click(Item(Page::LogoutPart));
    ASSERT_TRUE(session.RunUntil([this] { return !controller->loggedIn; }, 5));
    // One step after the sign-out the page is still loaded, which is the short time that the
    // checks below are about.
    session.Step();
    // While the page leaves, the family that has signed out is offered no second logout, nor anything else of the
    // account.
    ASSERT_TRUE(Scenes().Find(SceneNames::SettingsPage));
    // Being logged out would normally bring up login and sign-up, so hiding all four buttons is a
    // state of its own for a page that is on its way out.
    for (const auto& part : {Page::LoginPart, Page::SignupPart, Page::LogoutPart, Page::DeleteAccountPart})
        EXPECT_FALSE(Item(part).Visible()) << part.name;
    EXPECT_TRUE(session.RunUntil([] { return static_cast<bool>(Scenes().Find(SceneNames::Intro)); }, 5));
    // The cover of the change of scene lifts.
    session.RunFor(3);
}

/// A sign-out that ends only when the test answers it.
class HeldLogout : public Login::LoginAccessControllerStub {
public:
    using LoginAccessControllerStub::LoginAccessControllerStub;
    // Hands out the task of the source below and ignores the token, so the page's going can't end
    // the logout.
    Task<std::optional<std::string>> Logout(CancellationToken, bool, bool) override { return answer.GetTask(); }
    TaskSource<std::optional<std::string>> answer;
};

TEST_F(SettingsPage, ALogoutUnderWayWhenThePageGoesStillEndsTakesItsSpinnerDownAndTellsHowItWent)
{
    Scenes().Define({.name = SceneNames::Intro, .build = [](Scene&) {}});
    Scenes().Define({.name = SceneNames::IslandsOverview, .build = [](Scene&) {}});
    for (const bool succeeds : {false, true}) {
        // Made anew in each round because a source can be answered only once. It is shared, so the
        // test can still answer it after the page has gone.
        const auto held = std::make_shared<HeldLogout>(sharedLogins, *familySession, stubSettings.token);
        held->loggedIn = true;
        manager.LoginAccessController->SetImplementation(held);
        Open();
        session.Click(Item(Page::LogoutPart));
        session.RunFor(0.5);
        EXPECT_TRUE(manager.Spinner->Visible()) << succeeds;
        // A Back pressed a moment before leaves the page once the child's synchronisation is over.
        session.Await(Scenes().Load({SceneNames::IslandsOverview}));
        session.RunFor(0.5);
        // The answer comes only now, with no page left to receive it.
        if (succeeds)
            held->answer.SetResult(held->userId);
        else
            held->answer.SetException(
                std::make_exception_ptr(Login::LoginAccessException{"Some profile could not be synchronized"}));
        session.RunFor(0.5);
        EXPECT_FALSE(manager.Spinner->Visible()) << succeeds;
        if (succeeds) {
            EXPECT_TRUE(session.RunUntil([] { return static_cast<bool>(Scenes().Find(SceneNames::Intro)); }, 5));
        } else {
            // Searches the active scene, since the settings' scene has gone and the alert must
            // appear where the family is now.
            const auto alerts = Scenes().Active().Root().GetComponentsInChildren<Glimmerax::Dialogs::DialogView>();
            ASSERT_EQ(alerts.size(), 1U);
            EXPECT_EQ(alerts.back()->Object().GetComponent<ControlScreen>()->Find("title").GetText("Accessible.name"),
                      "Something went wrong");
            EXPECT_TRUE(session.Logged("Some profile could not be synchronized"));
            // Clears the alert so that the second round starts without one.
            dialogs.DestroyAllRequests();
        }
    }
    // Gives the last change of scene time to finish before the fixture is taken down.
    session.RunFor(3);
}

/// A profile service that never answers a deletion.
class SilentDeletions : public FailingProfileService {
public:
    Task<Profiles::ProfilePtr> Delete(Profiles::ProfilePtr profile, CancellationToken cancellation) override
    {
        // An hour is far longer than the test runs, so the deletion stays pending unless its token
        // is cancelled.
        co_await Delay(3600, cancellation);
        co_return profile;
    }
};

TEST_F(SettingsPage, AChildsDeletionUnderWayWhenThePageGoesTakesItsSpinnerWithIt)
{
    Scenes().Define({.name = SceneNames::IslandsOverview, .build = [](Scene&) {}});
    SilentDeletions silent;
    // A list of its own, filled directly, so that Ann is there without the service having been
    // asked for anything.
    Profiles::ProfileManager list{10};
    list.Add(std::make_shared<Profiles::Profile>("ann", "Ann"));
    // Takes the place of the fixture's profiles before the page opens, so the page works on the
    // silent service.
    manager.ProfileManager =
        std::make_shared<Profiles::Synchronization::SyncProfileManager>(list, silent, synchronizers);
    auto& page = Open();
    page.SetPage("my-kids");
    session.Click(Item(Page::ProfilesPart).At(0).Entry().Find<Button>("button"));
    session.RunFor(2);
    session.Click(Item(Page::DeleteProfilePart));
    ASSERT_TRUE(session.RunUntil([&] { return !PagesDialogs().empty(); }, 5));
    // The deletion starts only after the parent has confirmed it in the dialog.
    session.Click(PagesDialogs().back()->Object().GetComponent<ControlScreen>()->Find("ok"));
    session.RunFor(0.5);
    EXPECT_TRUE(manager.Spinner->Visible());
    session.Await(Scenes().Load({SceneNames::IslandsOverview}));
    session.StepFrames(2);
    // Two frames after the page has gone the spinner must be down, although the deletion has had
    // no answer.
    EXPECT_FALSE(manager.Spinner->Visible());
    // The list and the service are local to this test, so the manager gets the fixture's profiles
    // back before they go out of scope.
    manager.ProfileManager = profiles;
}

TEST_F(SettingsPage, AFailedSaveOrDeletionHidesTheSpinnerSaysSoAndKeepsTheChild)
{
    AddChildren({"Ann", "Ben"});
    // Saving goes through these failing synchronisers, while the children above were added with
    // the fixture's own profiles.
    Profiles::Synchronization::ProfileSynchronizerManager failing{std::make_shared<FailingSynchronizers>()};
    manager.ProfileSynchronizerManager = {std::shared_ptr<void>{}, &failing};
    auto& page = Open();
    page.SetPage("my-kids");

    session.Click(Item(Page::ProfilesPart).At(0).Entry().Find<Button>("button"));
    session.StepFrames(2);
    session.Click(Item(Page::EditDetailsPart));
    session.StepFrames(2);
    // Both fields get values that the form accepts, so the failure comes from the save and not
    // from the check of the input.
    Item(Page::NameFieldPart).Set("text", "Anna");
    Item(Page::AgeFieldPart).Set("text", "7");
    session.Click(Item(Page::SavePart));
    ASSERT_TRUE(session.RunUntil([&] { return !PagesDialogs().empty(); }, 5));
    EXPECT_FALSE(manager.Spinner->Visible());
    EXPECT_EQ(PagesDialogs().back()->Object().GetComponent<ControlScreen>()->Find("title").GetText("Accessible.name"),
              "Something went wrong");
    session.Click(PagesDialogs().back()->Object().GetComponent<ControlScreen>()->Find("ok"));
    // The dialog has to be gone before the next part, or the later wait for a dialog would end at
    // once on this old one.
    ASSERT_TRUE(session.RunUntil([&] { return PagesDialogs().empty(); }, 5));
    EXPECT_EQ(profiles->Count(), 2);

    // Ben is gone from the service behind the device's back: deleting him there fails.
    const auto ben = profiles->All().back();
    // Deletes through the service alone, so the device's list still holds Ben and his row can
    // still be pressed.
    session.Await(profileService.Delete(ben));
    Item(Page::BackPart).Item().Invoke("clicked");
    session.StepFrames(2);
    session.Click(Item(Page::ProfilesPart).At(1).Entry().Find<Button>("button"));
    session.RunFor(2);
    session.Click(Item(Page::DeleteProfilePart));
    // This first dialog is the question whether to delete, and its "ok" starts the deletion.
    ASSERT_TRUE(session.RunUntil([&] { return !PagesDialogs().empty(); }, 5));
    session.Click(PagesDialogs().back()->Object().GetComponent<ControlScreen>()->Find("ok"));
    // Waits until one dialog is left and the spinner is down, which rules out the moment when the
    // question is still closing or the deletion still running.
    ASSERT_TRUE(session.RunUntil([&] { return PagesDialogs().size() == 1U && !manager.Spinner->Visible(); }, 5));
    EXPECT_EQ(PagesDialogs().back()->Object().GetComponent<ControlScreen>()->Find("title").GetText("Accessible.name"),
              "Something went wrong");
    // Ben stays in the device's list, because a deletion that failed must not remove him there.
    EXPECT_EQ(profiles->Count(), 2);
}

TEST_F(SettingsPage, ANicknameIsShownAsItWasTypedAndNeverAsMarkUp)
{
    // The nickname contains tags on purpose: a heading that read them as markup would lose the
    // letters and show "Ann" in bold.
    AddChildren({"<b>Ann</b>"});
    auto& page = Open();
    page.SetPage("my-kids");
    session.Click(Item(Page::ProfilesPart).At(0).Entry().Find<Button>("button"));
    session.StepFrames(2);
    EXPECT_EQ(Item(Page::TitlePart).Value(), "<b>Ann</b>");
    // Qt's plain-text format is 0: the tags stay letters and make nothing bold.
    EXPECT_EQ(Item(Page::TitlePart).GetNumber("textFormat"), 0);
}

} // namespace
} // namespace Family::Testing
