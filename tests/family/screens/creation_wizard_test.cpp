/*
 * Plays the profile creation wizard in a test session by typing into its fields and clicking its
 * buttons. It checks which step the wizard stands on, which alerts it raises and what it tells the
 * code that opened it. Each test calls Open, which loads the scene and starts to collect the
 * reports in told. The manager and the profile service come from the stub environment, and one
 * test swaps in a service that fails.
 */
#include "family/app/family_scenes.h"
#include "family/profiles/profile_extensions.h"
#include "family/screens/profile_create_scene.h"
#include "foundation/net/web_request.h"
#include "foundation/views/spinner.h"
#include "tests/family/stub_environment.h"

namespace Family::Testing {
namespace {

namespace Extensions = Runtime::ProfileExtensions;
using Profiles::ProfilePtr;

class CreationWizard : public StubEnvironment {
protected:
    CreationWizard()
    {
        BrimloFamilyManager::Instance = &manager;
        // An empty owner paired with a raw pointer makes a shared pointer that owns nothing, so
        // the manager's release of it does not delete the fixture's synchronizers.
        manager.ProfileSynchronizerManager = {std::shared_ptr<void>{}, &synchronizers};
        manager.Spinner = &Glimmerax::Views::Spinners::SpinnerView::Create(Root());
        Scenes().Define(CreateProfileDefinition());
    }
    // The static pointer outlives the fixture, so it is cleared before anything can find the
    // manager of a finished test.
    ~CreationWizard() override { BrimloFamilyManager::Instance = nullptr; }

    ProfileCreateSceneView& Open()
    {
        session.Await(Scenes().Load({SceneNames::CreateProfile, LoadSceneMode::Additive}));
        session.StepFrames(2);
        auto& view = *ProfileCreateSceneView::Find();
        // A report without a profile is recorded as "none", which keeps it apart from no report at
        // all, when told stays empty.
        reported = view.OnProfileCreated().Subscribe(
            [this](const ProfilePtr& profile) { told.push_back(profile ? profile->Nickname() : "none"); });
        return view;
    }
    static Control Item(const std::string& name)
    {
        return Scenes().FindObject("ProfileCreate")->GetComponent<ControlScreen>()->Find(name);
    }
    // Sets the whole text at once, so it replaces what an earlier case left in the field.
    void Type(const std::string& field, const std::string& text)
    {
        Item(field).Set("text", text);
        session.StepFrames(2);
    }
    void Press(const std::string& button)
    {
        session.Click(Item(button));
        session.StepFrames(2);
    }
    void ChooseAvatar(int row)
    {
        session.Click(List{Item("avatars")}.At(row).Entry().Find<Button>("button"));
        session.StepFrames(2);
    }
    /// The dialogs open in any scene, the newest last.
    static std::vector<Glimmerax::Dialogs::DialogView*> Alerts()
    {
        // Dialogs beneath the roots of the loaded scenes are added too, so an alert is counted
        // wherever it was opened.
        auto found = OpenDialogs();
        for (const auto& scene : Scenes().Loaded())
            std::ranges::copy(scene->Root().GetComponentsInChildren<Glimmerax::Dialogs::DialogView>(),
                              std::back_inserter(found));
        return found;
    }
    // Needs an open alert, because back() on an empty list is undefined; callers assert the number
    // of alerts first.
    static std::string AlertText(const std::string& item)
    {
        return Alerts().back()->Object().GetComponent<ControlScreen>()->Find(item).GetText("Accessible.name");
    }
    /// Answers the alert that is open, and lets it go.
    void AnswerAlert()
    {
        session.RunFor(0.3);
        session.TapKey(Engine::Key::Escape);
        session.RunFor(0.6);
    }

    std::vector<std::string> told;
    // Declared after told and so destroyed before it, since its callback writes there.
    Subscription reported;
};

TEST_F(CreationWizard, BackOnTheFirstStepTellsTheOpenerNoneAndOnLaterStepsGoesBackOne)
{
    auto& view = Open();
    // The report does not close the wizard: the test goes on typing in the same view.
    Press("back");
    EXPECT_THAT(told, ElementsAre("none"));
    Type("nameField", "Ann");
    Press("nameNext");
    EXPECT_EQ(view.CurrentStep(), 1);
    EXPECT_TRUE(Item("ageStep").Visible());
    // The bar counts from one and CurrentStep from zero, so step 1 shows 2.
    EXPECT_EQ(Item("progressBar").GetNumber("value"), 2);
    Press("back");
    EXPECT_EQ(view.CurrentStep(), 0);
    EXPECT_TRUE(Item("nameStep").Visible());
    EXPECT_THAT(told, ElementsAre("none"));
}

TEST_F(CreationWizard, ANameThatIsTakenOrHoldsAForbiddenCharacterStaysOnTheNameStep)
{
    session.Await(profiles->SynchronizedCreate("Ann"));
    // "ann" passes beside "Ann", so the comparison heeds case, while " Ann " is refused as taken,
    // so outer spaces do not count. A blank name stays on the step without an alert. Letters
    // beyond ASCII, digits and inner spaces pass.
    const struct {
        const char* name;
        bool advances;
        const char* alert;
    } cases[] = {{"Ann", false, "profile-already-exists"},
                 {"ann", true, nullptr},
                 {"O'Neil", false, "invalid-name"},
                 {"Jo-Jo", false, "invalid-name"},
                 {"Dr. Who", false, "invalid-name"},
                 {"a,b", false, "invalid-name"},
                 {"50\u20ac", false, "invalid-name"},
                 {"   ", false, nullptr},
                 {"Zo\u00eb 2", true, nullptr},
                 {"\u674e\u5c0f\u9f8d", true, nullptr},
                 {" Ann ", false, "profile-already-exists"}};
    for (const auto& c : cases) {
        auto& view = Open();
        Type("nameField", c.name);
        Press("nameNext");
        session.RunFor(0.3);
        EXPECT_EQ(view.CurrentStep(), c.advances ? 1 : 0) << c.name;
        ASSERT_EQ(Alerts().size(), c.alert ? 1u : 0u) << c.name;
        if (c.alert) {
            EXPECT_EQ(AlertText("title"), c.alert) << c.name;
            // Answered before the scene goes, so that the next case counts its alerts from none.
            AnswerAlert();
        }
        session.Await(Scenes().Unload(SceneNames::CreateProfile));
    }
}

TEST_F(CreationWizard, AnAgeOutsideOneToAHundredAndFifteenIsTintedAndDoesNotAdvance)
{
    auto& view = Open();
    Type("nameField", "Ann");
    Press("nameNext");
    // Both bounds are included. The refused ages come first because they leave the wizard on the
    // age step, ready for the next one; an accepted age moves on to step 2 and needs a press of
    // back.
    const struct {
        const char* age;
        bool advances;
    } cases[] = {{"0", false}, {"116", false}, {"", false}, {"1", true}, {"115", true}};
    for (const auto& c : cases) {
        Type("ageField", c.age);
        Press("ageNext");
        EXPECT_EQ(view.CurrentStep(), c.advances ? 2 : 1) << c.age;
        // For the empty age only the step is checked, not the tint. The "1" that follows the
        // refused ages also shows that an accepted age turns the background white again.
        if (*c.age)
            EXPECT_EQ(Item("ageBackground").GetText("color"), c.advances ? "#ffffff" : "#ffb1a8") << c.age;
        if (c.advances)
            Press("back");
    }
}

TEST_F(CreationWizard, MakesOneProfileWithItsAvatarAndAgeAndTakesNoTapsMeanwhile)
{
    Open();
    Type("nameField", "Ann");
    Press("nameNext");
    Type("ageField", "7");
    Press("ageNext");
    ChooseAvatar(7);
    EXPECT_TRUE(manager.Spinner->Visible());
    // This tap and the back press fall while the creation runs. Had they counted, the emote would
    // not be row 7's "panda", or told would hold more than "Ann".
    ChooseAvatar(3);
    Press("back");
    ASSERT_TRUE(session.RunUntil([this] { return !told.empty(); }, 5));
    // A few more frames give an unwanted second report the time to arrive.
    session.StepFrames(5);
    ASSERT_THAT(told, ElementsAre("Ann"));
    ASSERT_EQ(profiles->Count(), 1);
    const auto& made = profiles->All().front();
    EXPECT_EQ(Extensions::GetEmoteId(*made), "panda");
    EXPECT_EQ(Extensions::GetAge(*made), 7);
    EXPECT_FALSE(manager.Spinner->Visible());
    EXPECT_THAT(Alerts(), IsEmpty());
}

TEST_F(CreationWizard, AFailedCreationHidesTheSpinnerTellsWhatWentWrongAndThenReportsNone)
{
    // The first round's service answers with a failure, the second's gives no answer at all.
    for (const bool silent : {false, true}) {
        told.clear();
        FailingProfileService failing;
        failing.answersNothing = silent;
        Profiles::ProfileManager list{10};
        // Swapped before Open, so that the wizard works with the failing service from the start.
        manager.ProfileManager =
            std::make_shared<Profiles::Synchronization::SyncProfileManager>(list, failing, synchronizers);
        auto& view = Open();
        Type("nameField", "Ann");
        Press("nameNext");
        Type("ageField", "7");
        Press("ageNext");
        ChooseAvatar(0);
        if (silent) {
            session.RunFor(5);
            EXPECT_TRUE(manager.Spinner->Visible()) << "an answer is still awaited";
            EXPECT_THAT(told, IsEmpty());
            session.Await(Scenes().Unload(SceneNames::CreateProfile));
            continue;
        }
        session.RunFor(0.5);
        EXPECT_FALSE(manager.Spinner->Visible());
        ASSERT_EQ(Alerts().size(), 1u);
        EXPECT_EQ(AlertText("message"), "generic_error_unexpected_message");
        EXPECT_THAT(told, IsEmpty()) << "the alert is read first";
        AnswerAlert();
        // The report waits for the alert: told was empty while it was open and holds "none" once
        // it is answered.
        EXPECT_THAT(told, ElementsAre("none"));
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(failing.creations, 1);
        EXPECT_EQ(view.CurrentStep(), 2) << "the wizard stays for another try";
        session.Await(Scenes().Unload(SceneNames::CreateProfile));
    }
}

TEST_F(CreationWizard, SkipMakesADefaultProfileOnceOrGivesTheOneThereIs)
{
    auto& view = Open();
    view.EnableSkipOption(true);
    session.StepFrames(2);
    EXPECT_TRUE(Item("skip").Visible());
    EXPECT_FALSE(Item("fill").Visible());
    Press("skip");
    // The second press comes while the first may still be at work; one report and one profile show
    // that it adds nothing.
    Press("skip");
    ASSERT_TRUE(session.RunUntil([this] { return !told.empty(); }, 10));
    ASSERT_THAT(told, ElementsAre("default_child_profile_name"));
    EXPECT_EQ(profiles->Count(), 1);
    // A default profile has an avatar but no birthday.
    EXPECT_EQ(Extensions::GetBirthday(*profiles->All().front()), std::vector<int>{});
    EXPECT_NE(Extensions::GetEmoteId(*profiles->All().front()), "");
    EXPECT_THAT(analytics->events, testing::Contains("Click Onboarding Skip Button app_name=Algebra"));

    told.clear();
    ProfilePtr given;
    session.Await(
        ProfileCreateSceneView::CreateDefaultProfile([&given](const ProfilePtr& profile) { given = profile; }));
    // With a profile already there, the call hands back that one and the count stays at 1.
    EXPECT_EQ(given, profiles->All().front());
    EXPECT_EQ(profiles->Count(), 1);
}

} // namespace
} // namespace Family::Testing
