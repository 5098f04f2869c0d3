/*
 * Drives the sheet on which a family switches between its children and edits their avatars,
 * together with the band of moving names and the launchpad's button. The fixture puts a manager in
 * the global instance, lays an empty scene underneath and opens the sheet through its own entry
 * point; the tests then press its parts and read back flags and labels. Saving an avatar goes
 * through the synchroniser manager, so tests swap in one whose synchronisers fail at once or
 * answer late. Such a swap comes before the sheet opens.
 */
#include "family/app/family_scenes.h"
#include "family/profiles/profile_extensions.h"
#include "family/screens/profile_sheet.h"
#include "foundation/scenes/scene_context_loader.h"
#include "foundation/views/spinner.h"
#include "profiles/sync/synchronizer_base.h"
#include "tests/family/stub_environment.h"

#include <gmock/gmock.h>

namespace Family::Testing {
namespace {

using Sheet = ProfileSheetBehaviour;
using testing::ElementsAre;
namespace Extensions = Runtime::ProfileExtensions;

TEST(NameMarquee, FillsTheBandAndKeepsItsCopiesEvenlyApartAsTheyGoRound)
{
    // The copies stand 300 apart, so two of them span the 600 of the band, and the third makes
    // three in all: -600, -300 and 0.
    NameMarquee marquee{200, 600};
    EXPECT_THAT(marquee.Positions(), ElementsAre(-600, -300, 0)) << "two to fill the band, one coming in";
    for (int frame = 0; frame < 1000; ++frame) {
        marquee.Step();
        auto sorted = marquee.Positions();
        // Copies go round at different frames, so their order in the list stops being their order
        // on the band. Only the sorted positions can be compared as neighbours.
        std::ranges::sort(sorted);
        ASSERT_EQ(sorted[1] - sorted[0], 300) << frame;
        ASSERT_EQ(sorted[2] - sorted[1], 300) << frame;
        ASSERT_GE(sorted[0] + NameMarquee::paddingInPx, -601) << "a copy goes round once it has left by the padding";
    }
    // The third argument sets the number of copies, five here, where the same sizes gave three
    // without it.
    EXPECT_THAT(NameMarquee(200, 600, 5).Positions(), testing::SizeIs(5));
}

/// The sheet over the stub environment's family.
class ProfileSheet : public StubEnvironment {
protected:
    ProfileSheet()
    {
        BrimloFamilyManager::Instance = &manager;
        // The pointer has an empty owner, so it refers to the fixture's synchronisers without ever
        // deleting them.
        manager.ProfileSynchronizerManager = {std::shared_ptr<void>{}, &synchronizers};
        manager.Spinner = &Glimmerax::Views::Spinners::SpinnerView::Create(Root());
        Glimmerax::SceneContexts::SceneContextLoader::Install(Application::Services());
        Scenes().Define(ProfileSheetDefinition());
        // The scene is empty, but something has to remain loaded below the sheet: a test checks
        // that it is still there once the sheet has gone.
        Scenes().Define({.name = "Launchpad", .build = [](Scene&) {}});
        session.Await(Scenes().Load({"Launchpad"}));
    }
    // The global instance points at a member of the fixture, so it is cleared before that member
    // is destroyed.
    ~ProfileSheet() override { BrimloFamilyManager::Instance = nullptr; }

    void AddChildren(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            session.Await(profiles->SynchronizedCreate(name));
    }
    // Returns the sheet once it has come to rest. The reference is to a component of the sheet's
    // scene, so it holds only until that scene is unloaded.
    Sheet& Open()
    {
        session.Await(Sheet::Open());
        // It slides in.
        session.RunFor(0.5);
        return *Scenes().FindObject("ProfileSheet")->GetComponent<Sheet>();
    }
    // Looks the part up anew on each call. The sheet's scene must be loaded, because the object
    // and its screen are used without a check.
    template <class Part>
    static auto Item(const Part& part)
    {
        return Scenes().FindObject("ProfileSheet")->GetComponent<ControlScreen>()->Find(part);
    }
    // The labels of the children's buttons from the first row to the last, or with the argument
    // true just those of the rows flagged as selected.
    static std::vector<std::string> Buttons(bool selectedOnly = false)
    {
        const auto list = Item(Sheet::ProfileButtonsPart);
        std::vector<std::string> labels;
        for (int row = 0; row < list.Count(); ++row)
            if (!selectedOnly || list.At(row).Entry().GetFlag("selected"))
                labels.push_back(list.At(row).Entry().GetText("label"));
        return labels;
    }
    static int Highlighted()
    {
        const auto list = Item(Sheet::AvatarsPart);
        int count = 0;
        for (int row = 0; row < list.Count(); ++row)
            count += list.At(row).Entry().GetFlag("highlighted") ? 1 : 0;
        return count;
    }
    // Invokes the click on the matching row's button directly instead of pressing at a place in
    // the window, so the row needn't be in view. A label that no row has does nothing, and the
    // test's next wait would run out.
    static void ChooseAvatar(const std::string& emote)
    {
        const auto list = Item(Sheet::AvatarsPart);
        for (int row = 0; row < list.Count(); ++row)
            if (list.At(row).Entry().GetText("label") == emote)
                list.At(row).Entry().Find<Button>("button").Item().Invoke("clicked");
    }
};

TEST_F(ProfileSheet, ListsTheChildrenInOrdinalOrderAndSwitchesToTheOneTapped)
{
    // Character codes decide the order: "A" is 65, "C" is 67 and "b" is 98, so "ben" comes last
    // although it was added first.
    AddChildren({"ben", "Cleo", "Ann"});
    profiles->SetCurrent(profiles->All().front());
    auto& sheet = Open();
    EXPECT_THAT(Buttons(), ElementsAre("Ann", "Cleo", "ben")) << "capitals first";
    EXPECT_THAT(Buttons(true), ElementsAre("ben"));
    EXPECT_EQ(sheet.NameScroller().Name(), "ben");
    EXPECT_GE(Item(Sheet::NamesPart).Count(), 2);
    EXPECT_TRUE(Item(Sheet::SheetPart).GetFlag("open"));

    // Row 1 in the sorted list is Cleo, between Ann in row 0 and ben in row 2.
    session.Click(Item(Sheet::ProfileButtonsPart).At(1).Entry().Find<Button>("button"));
    session.StepFrames(2);
    EXPECT_EQ(profiles->Current()->Nickname(), "Cleo");
    EXPECT_THAT(Buttons(true), ElementsAre("Cleo"));
    EXPECT_EQ(sheet.NameScroller().Name(), "Cleo");
    EXPECT_EQ(Item(Sheet::NamesPart).At(0).Entry().GetText("label"), "Cleo");
}

TEST_F(ProfileSheet, TheEditorSetsTheChildsAvatarWithOneRingAndCloseGoesBackThenAway)
{
    AddChildren({"Ann"});
    profiles->SetCurrent(profiles->All().front());
    auto& sheet = Open();
    session.Click(Item(Sheet::EditAvatarPart));
    session.StepFrames(2);
    EXPECT_TRUE(sheet.Editing());
    EXPECT_THAT(analytics->events, testing::Contains("Click Edit Child Profile Avatar"));
    // Opening the editor by itself stores nothing on the child: the id is still empty here, before
    // an avatar is chosen.
    EXPECT_EQ(Extensions::GetEmoteId(*profiles->Current()), "") << "a child without an avatar gets the default";
    EXPECT_EQ(Item(Sheet::AvatarsPart).Count(), 11);

    ChooseAvatar("Crab");
    // The choice takes effect after a save that runs over several frames, so the test waits up to
    // five seconds for the index of "Crab" to appear.
    ASSERT_TRUE(session.RunUntil([&] { return sheet.Emote() == 5; }, 5));
    // The ring has to leave the old avatar as it reaches the new one, so exactly one row may carry
    // the flag.
    EXPECT_EQ(Highlighted(), 1);
    EXPECT_EQ(Extensions::GetEmoteId(*profiles->Current()), "Crab");
    EXPECT_FALSE(manager.Spinner->Visible());

    // Close has two stages. The first press only leaves the editor and keeps the scene; the second
    // lets the sheet go.
    session.Click(Item(Sheet::ClosePart));
    session.StepFrames(2);
    EXPECT_FALSE(sheet.Editing());
    EXPECT_TRUE(Scenes().Find(Sheet::SceneName));
    session.Click(Item(Sheet::ClosePart));
    // Read straight after the click, without a frame between: the flag falls at once, while the
    // scene stays loaded until the sheet has slid out.
    EXPECT_FALSE(Item(Sheet::SheetPart).GetFlag("open"));
    EXPECT_TRUE(session.RunUntil([] { return !Scenes().Find(Sheet::SceneName); }, 2));
    EXPECT_TRUE(Scenes().Find("Launchpad"));
}

/// A child's synchronisation with the family's services that cannot reach them.
class UnreachableSynchronizer : public Brimlo::Synchronization::SynchronizerBase<Brimlo::Profiles::IProfile> {
public:
    explicit UnreachableSynchronizer(Brimlo::Profiles::ProfilePtr profile)
        : SynchronizerBase(std::move(profile), {}, {})
    {}

private:
    // The body has no co_await or co_return, so it is an ordinary function and the exception
    // leaves the call itself instead of arriving through a task.
    Task<Brimlo::Synchronization::SynchronizationState>
    SynchronizeState(Brimlo::Synchronization::SynchronizationState state, int, CancellationToken) override
    {
        // The cause travels inside the synchronisation exception, and the test looks for its text
        // in the log.
        throw Brimlo::Synchronization::SynchronizationException{
            state, std::make_exception_ptr(TimeoutException{"The family's services did not answer"})};
    }
};

/// Gives every child a synchronisation of the one kind.
template <class Synchronizer>
struct Synchronizers : Brimlo::Profiles::Synchronization::IProfileSynchronizerFactory {
    // Makes a new synchroniser on every call. The template's type must be constructible from a
    // profile alone.
    Brimlo::Profiles::Synchronization::ProfileSynchronizerPtr
    Create(const Brimlo::Profiles::ProfilePtr& profile) override
    {
        return std::make_shared<Synchronizer>(profile);
    }
};

TEST_F(ProfileSheet, AnAvatarThatCannotBeSavedIsToldAndTheBigAvatarStays)
{
    AddChildren({"Ann"});
    profiles->SetCurrent(profiles->All().front());
    // Declared in the test and lent to the manager without ownership, like the fixture's own
    // synchronisers.
    Profiles::Synchronization::ProfileSynchronizerManager failing{
        std::make_shared<Synchronizers<UnreachableSynchronizer>>()};
    manager.ProfileSynchronizerManager = {std::shared_ptr<void>{}, &failing};
    auto& sheet = Open();
    session.Click(Item(Sheet::EditAvatarPart));
    session.StepFrames(2);
    ChooseAvatar("robot");
    // Searches again on each call, since the alert appears only some frames after the choice.
    const auto alerts = [] {
        return Scenes().Active().Root().GetComponentsInChildren<Glimmerax::Dialogs::DialogView>();
    };
    ASSERT_TRUE(session.RunUntil([&] { return !alerts().empty(); }, 5));
    EXPECT_FALSE(manager.Spinner->Visible());
    EXPECT_EQ(alerts().back()->Object().GetComponent<ControlScreen>()->Find("title").GetText("Accessible.name"),
              "generic_error_unexpected_title")
        << "the key, with no string table in the test";
    // The sheet's index moves only with a successful save, so it is still 0 after the failure.
    EXPECT_EQ(sheet.Emote(), 0);
    EXPECT_TRUE(session.Logged("The family's services did not answer")) << "the log tells why";
}

/// A child's synchronisation that the family's services leave without an answer until its time limit.
class UnansweredSynchronizer : public Brimlo::Synchronization::SynchronizerBase<Brimlo::Profiles::IProfile> {
public:
    // The test that uses this class runs the clock past this value, so the two must stay tied
    // together.
    static constexpr double TimeLimit = 30;

    explicit UnansweredSynchronizer(Brimlo::Profiles::ProfilePtr profile) : SynchronizerBase(std::move(profile), {}, {})
    {}

private:
    Task<Brimlo::Synchronization::SynchronizationState>
    SynchronizeState(Brimlo::Synchronization::SynchronizationState state, int, CancellationToken cancellation) override
    {
        // Unlike the synchroniser that throws at once, this is a coroutine: it hands back a
        // pending task, and the failure comes through that task after the delay.
        co_await Delay(TimeLimit, cancellation);
        throw Brimlo::Synchronization::SynchronizationException{
            state, std::make_exception_ptr(TimeoutException{"The family's services did not answer in time"})};
    }
};

TEST_F(ProfileSheet, ASheetThatGoesWhileAnAvatarIsBeingSavedLeavesNoSpinnerUp)
{
    AddChildren({"Ann"});
    profiles->SetCurrent(profiles->All().front());
    Profiles::Synchronization::ProfileSynchronizerManager silent{
        std::make_shared<Synchronizers<UnansweredSynchronizer>>()};
    manager.ProfileSynchronizerManager = {std::shared_ptr<void>{}, &silent};
    auto& sheet = Open();
    session.Click(Item(Sheet::EditAvatarPart));
    session.StepFrames(2);
    ChooseAvatar("robot");
    // Gives the save time to start. Without the spinner up at this point the rest of the test
    // would prove nothing.
    session.StepFrames(2);
    ASSERT_TRUE(manager.Spinner->Visible());

    // The editor goes back to the grid, and the sheet slides away, with the change still waiting for its answer.
    sheet.Close();
    sheet.Close();
    ASSERT_TRUE(session.RunUntil([] { return !Scenes().Find(Sheet::SceneName); }, 2));
    // Runs 35 seconds, five more than the limit, so the save has failed by then with its sheet
    // long gone.
    session.RunFor(UnansweredSynchronizer::TimeLimit + 5);
    EXPECT_FALSE(manager.Spinner->Visible()) << "nobody is left to take it down";
}

TEST_F(ProfileSheet, TheLaunchpadsButtonPicksTheFirstChildWhenNoneIsCurrentAndHidesWithoutChildren)
{
    Scenes().Define({.name = "Buttons", .build = [](Scene& scene) {
                         scene.CreateObject("Buttons").AddComponent<ControlScreen>("Screens/Family/ProfileButton");
                     }});
    // Loaded additively, so the launchpad's scene stays loaded beside it.
    session.Await(Scenes().Load({"Buttons", LoadSceneMode::Additive}));
    const auto item = Scenes().FindObject("Buttons")->GetComponent<ControlScreen>()->Root();
    {
        // The inner block ends this view before another is made over the same item.
        LaunchpadProfileButtonView empty{item};
        EXPECT_FALSE(item.Visible());
    }
    AddChildren({"Ann", "Ben"});
    Extensions::SetAvatar(*profiles->All().front(), "panda");
    // Makes sure that adding children chose nobody, so that the choice below can only be the
    // button's doing.
    ASSERT_EQ(profiles->Current(), nullptr);
    LaunchpadProfileButtonView button{item};
    // No frame has run since the line above, so the view picks the child while it is being
    // constructed.
    EXPECT_EQ(profiles->Current(), profiles->All().front());
    EXPECT_TRUE(item.Visible());
    EXPECT_EQ(item.GetText("avatar"), CurrentAvatarStore().GetSprite("panda"));
    session.RunFor(1);
}

} // namespace
} // namespace Family::Testing
