/*
 * Drives the profile management screen and the import list in the session of an offline teacher,
 * by clicks, set text and stepped frames, and compares the rows, the stored profiles and the
 * loaded scene with what should follow. The fixture defines the scenes and gives helpers that look
 * the screen and its rows up again at each call. Tests that need profiles put them in before they
 * open the scene. The helpers that press and type run session time afterwards, so that a check
 * sees the result.
 */
#include "account/profiles/profile_settings.h"
#include "account/screens/profile_management.h"
#include "foundation/scenes/scene_context_loader.h"
#include "profiles/model/profile.h"
#include "tests/account/screens/login_scene_fixture.h"

namespace Account::Login::Testing {
namespace {

/// A teacher of the offline mode on the management screen, whose profiles synchronise at once.
class ProfileManagement : public LoginScene {
protected:
    ProfileManagement()
    {
        StartHost("offline-teacher");
        Scenes().Define(Screens::LoginSceneDefinition());
        Scenes().Define(Screens::MainMenuSceneDefinition());
        Scenes().Define(Screens::ProfileManagementSceneDefinition());
        if (!Application::Services().Has<Glimmerax::SceneContexts::ISceneContextLoader>())
            Glimmerax::SceneContexts::SceneContextLoader::Install(Application::Services());
    }

    // Waits for the synchronised add, so on return the profile is stored and its row shows the
    // synchronised icon. A test that needs a profile still waiting must use plain Add instead.
    Brimlo::Profiles::ProfilePtr AddPupil(const std::string& id, const std::string& name,
                                          const std::vector<std::string>& classes = {})
    {
        auto profile = std::make_shared<Brimlo::Profiles::Profile>(id, name);
        ProfileExtensions::SetAvatar(*profile, "owl");
        // Within the loop name is the class and hides the pupil's name, so class "A" becomes a
        // group with id "g-A" and name "A".
        for (const auto& name : classes)
            ProfileExtensions::AddGroup(*profile, Backend::GroupInfo{.id = "g-" + name, .name = name});
        session.Await(Profiles().SynchronizedAdd(profile));
        return profile;
    }
    Brimlo::Profiles::Synchronization::ISyncProfileManager& Profiles()
    {
        return Host<Brimlo::Profiles::Synchronization::ISyncProfileManager>();
    }
    const ControlScreen& Management() const { return ScreenOf("ProfileManagement"); }
    Engine::List Rows() const { return Management().Find<Engine::List>("rows"); }
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> names;
        for (int row = 0; row < Rows().Count(); ++row)
            names.push_back(Rows().At(row).Entry().GetText("label"));
        return names;
    }
    // Takes the first row with that label, so names must be unique within a test. A missing row
    // throws, which ends the test with the name that was looked for.
    Engine::Control RowOf(const std::string& name) const
    {
        for (int row = 0; row < Rows().Count(); ++row) {
            if (Rows().At(row).Entry().GetText("label") == name)
                return Rows().At(row).Entry();
        }
        throw std::runtime_error{"No row shows " + name};
    }
    void Press(const std::string& name, const char* action)
    {
        // The row is looked up at the moment of the press; the half second after it lets a panel
        // open or a row refresh before the caller checks.
        session.Click(RowOf(name).Find(action));
        session.RunFor(0.5);
    }
    /// Types the name in the creator or the editor, and takes it.
    void Name(const char* panel, const std::string& name)
    {
        // The text is set in the control directly, without keystrokes. The short run after it lets
        // the screen see the new text and set the validate button before the click.
        Management().Find(panel).Find("name").Set("text", name);
        session.RunFor(0.1);
        session.Click(Management().Find(panel).Find("validate"));
        session.RunFor(0.5);
    }
    void Rename(const std::string& to) { Name("editor", to); }
    std::string Loaded() const { return Scenes().Loaded().back()->Name(); }
};

TEST_F(ProfileManagement, ListsTheRowsByClassThenNameWithProfilesOfNoClassFirst)
{
    // In the first case Zed has no class and leads, Al and Cy share A and follow by name, and Bea
    // of B ends the list. Mo is in Math and Art and still precedes Ann of B, so the alphabetically
    // first class counts, not the first one given. Swedish puts Ö after Z, which moves Özlem
    // behind Zoé; in English it sorts with O.
    const struct {
        std::vector<std::pair<std::string, std::vector<std::string>>> pupils;
        std::vector<std::string> shown;
        const char* language = "en-US";
    } cases[] = {
        {{{"Bea", {"B"}}, {"Al", {"A"}}, {"Zed", {}}, {"Cy", {"A"}}}, {"Zed", "Al", "Cy", "Bea"}},
        {{{"c", {}}, {"d", {}}, {"b", {}}, {"a", {}}}, {"a", "b", "c", "d"}},
        {{{"Mo", {"Math", "Art"}}, {"Ann", {"B"}}}, {"Mo", "Ann"}},
        // Names and classes in the order of the interface language, not of their bytes.
        {{{"Zoé", {}}, {"anna", {}}, {"Özlem", {}}, {"Émile", {}}, {"Ben", {}}},
         {"anna", "Ben", "Émile", "Özlem", "Zoé"}},
        {{{"Zoé", {}}, {"anna", {}}, {"Özlem", {}}, {"Émile", {}}, {"Ben", {}}},
         {"anna", "Ben", "Émile", "Zoé", "Özlem"},
         "sv-SE"},
        {{{"Al", {"Biology"}}, {"Mo", {"art"}}, {"Cy", {"Écologie"}}}, {"Mo", "Al", "Cy"}},
    };
    for (const auto& c : cases) {
        // Every case sets its language before the scene opens, so the rows are built under it and
        // the Swedish case does not carry over into the next one.
        Host<Yarv::Glocalization::LocaleManager>().SetLocaleUI(std::string{c.language});
        // The cases share one host and reuse ids such as "p-Zoé", so the profiles of the case
        // before have to go first.
        Profiles().Clear();
        for (const auto& [name, classes] : c.pupils)
            AddPupil("p-" + name, name, classes);
        Open(SceneNames::ProfileManagement);
        EXPECT_EQ(Shown(), c.shown) << c.language;
        EXPECT_EQ(RowOf(c.shown.front()).GetText("syncIcon"), "Images/Account/SyncSynchronised");
    }
}

TEST_F(ProfileManagement, AnEditRenamesTheOneProfileItWasOpenedForEvenAfterEscapeClosedAnother)
{
    AddPupil("p-al", "Al");
    AddPupil("p-bea", "Bea");
    Open(SceneNames::ProfileManagement);

    Press("Al", "edit");
    EXPECT_TRUE(Management().Find("editor").Visible());
    EXPECT_EQ(Management().Find("editor").Find<Engine::Text>("name").Value(), "Al");
    // Escape has to drop Al as the target along with closing the panel; if Al were kept, the
    // rename below would land on the wrong profile.
    session.TapKey(Key::Escape);
    session.RunFor(0.5);
    EXPECT_FALSE(Management().Find("editor").Visible());
    EXPECT_EQ(Loaded(), SceneNames::ProfileManagement) << "Escape closed the editor only";
    EXPECT_TRUE(RowOf("Al").Find("edit").Interactable());

    Press("Bea", "edit");
    Rename("Beatrix");
    EXPECT_EQ(Profiles().Get("p-al")->Nickname(), "Al");
    EXPECT_EQ(Profiles().Get("p-bea")->Nickname(), "Beatrix");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Al", "Beatrix"}));
}

TEST_F(ProfileManagement, ACreationMakesOneLocalProfileAndOneClosedUnfinishedTakesNoLaterEdit)
{
    Application::Services().BindInstance(
        std::make_shared<ProfileManagementSettings>(ProfileManagementSettings{.localProfilesEnabled = true}));
    AddPupil("p-al", "Al");
    Open(SceneNames::ProfileManagement);
    ASSERT_TRUE(Management().Find("create").Visible());

    // A creation closed unfinished, and then an edit.
    session.Click(Management().Find("create"));
    session.RunFor(0.5);
    session.Click(Management().Find("creator").Find("close"));
    session.RunFor(0.5);
    // If the closed creation were still pending, the name given here could make a new profile; the
    // exact list would then show a second row.
    Press("Al", "edit");
    Rename("Alma");
    EXPECT_EQ(Shown(), std::vector<std::string>{"Alma"}) << "no stray profile under the edited name";

    session.Click(Management().Find("create"));
    session.RunFor(0.5);
    Name("creator", "Pip");
    ASSERT_EQ(Profiles().All().size(), 2u);
    const auto pip = *std::ranges::find(Profiles().All(), "Pip", &Brimlo::Profiles::IProfile::Nickname);
    EXPECT_NE(pip->Id(), "p-al");
    EXPECT_FALSE(ProfileExtensions::IsOnline(*pip)) << "it stays on this device";
    EXPECT_TRUE(ProfileExtensions::GetAvatar(*pip));
    EXPECT_THAT(Shown(), testing::UnorderedElementsAre("Alma", "Pip"));
}

TEST_F(ProfileManagement, ANameIsTakenTidiedAndABlankOneIsNotTakenAtAll)
{
    AddPupil("p-al", "Al");
    Open(SceneNames::ProfileManagement);

    Press("Al", "edit");
    // Rename clicks validate here too, but the button is off for three spaces, so nothing is saved
    // and the same editor is still open for the second name.
    Rename("   ");
    EXPECT_FALSE(Management().Find("editor").Find("validate").Interactable());
    EXPECT_TRUE(Management().Find("editor").Visible()) << "the editor waits for a name";
    EXPECT_EQ(Profiles().Get("p-al")->Nickname(), "Al");

    Rename("  Al   Bert ");
    EXPECT_FALSE(Management().Find("editor").Visible());
    EXPECT_EQ(Profiles().Get("p-al")->Nickname(), "Al Bert");
}

TEST_F(ProfileManagement, ARowOfAProfileNotYetSynchronisedWaitsAndFollowsItsSynchroniserOnceSavedOnline)
{
    auto profile = std::make_shared<Brimlo::Profiles::Profile>("p-al", "Al");
    // Plain Add stores the profile without a synchroniser, unlike AddPupil, and the assertion
    // makes sure of that starting point.
    Profiles().Add(profile);
    ASSERT_FALSE(Host<Brimlo::Synchronization::ISynchronizerManager<Brimlo::Profiles::IProfile>>().Contains(*profile));
    Open(SceneNames::ProfileManagement);
    EXPECT_EQ(RowOf("Al").GetText("syncIcon"), "Images/Account/SyncWaiting");

    Press("Al", "synchronize");
    EXPECT_EQ(RowOf("Al").GetText("syncIcon"), "Images/Account/SyncSynchronised");
}

TEST_F(ProfileManagement, TheImportListShowsTheRowsOfTheTabThatIsOnSortedByName)
{
    Open(SceneNames::ProfileManagement);
    auto& tabs = Scenes().FindObject("ProfileImport")->GetComponent<Views::ProfileImportView>()->MultiList();
    const auto pupil = [](const std::string& name, std::vector<std::string> classes) {
        Views::ProfileViewData data{.id = "p-" + name, .name = name};
        for (auto& group : classes)
            data.groups.push_back({.id = "g-" + group, .name = group});
        return data;
    };
    const auto rows = [&] {
        std::vector<std::string> names;
        for (const auto* item : tabs.List().ProfileItems())
            names.push_back(item->Profile().name);
        return names;
    };
    using Names = std::vector<std::string>;

    tabs.Populate(
        {pupil("c", {"6A"}), pupil("d", {"6A"}), pupil("b", {"6A", "6B"}), pupil("a", {"6A"}), pupil("Äda", {"6A"})});
    // The tabs come from the classes of the pupils: b names both 6A and 6B, so it alone brings the
    // second tab.
    EXPECT_EQ(tabs.Tabs(), (Names{"6A", "6B"}));
    EXPECT_EQ(tabs.CurrentTab(), "6A") << "with no tab on, the first is";
    EXPECT_EQ(rows(), (Names{"a", "Äda", "b", "c", "d"})) << "in the order of the interface language";
    tabs.RemoveProfileItem("p-Äda");
    tabs.SelectTab("6B");
    EXPECT_EQ(rows(), Names{"b"}) << "a pupil of two classes is under both tabs";

    // Entries of the tab that is on get a row; those of another tab only an entry.
    EXPECT_TRUE(tabs.CreateProfileItem(pupil("e", {"6B"})));
    EXPECT_FALSE(tabs.CreateProfileItem(pupil("f", {"6A"})));
    EXPECT_EQ(rows(), (Names{"b", "e"}));
    // Four of the first five are left after Äda, and e and f make six, though only b and e have
    // rows.
    EXPECT_EQ(tabs.Profiles().size(), 6u);
    tabs.RemoveProfileItem("p-a");
    tabs.RemoveProfileItem("p-e");
    EXPECT_EQ(rows(), Names{"b"});
    EXPECT_EQ(tabs.Profiles().size(), 4u);
    EXPECT_EQ(tabs.GetProfileItem("p-b").Profile().name, "b");

    // At this point 6B is on and only b has a row. So p-c is a known entry but has no item to get,
    // while p-zz is not even an entry, and the two refusals are worded differently.
    const struct {
        std::function<void()> call;
        const char* message;
    } failures[] = {
        {[&] { tabs.CreateProfileItem(pupil("b", {"6B"})); }, "The profile p-b is already contained"},
        {[&] { tabs.RemoveProfileItem("p-zz"); }, "The profile p-zz is not contained"},
        {[&] { tabs.GetProfileItem("p-c"); }, "Profile item with id p-c does not exist"},
        {[&] { tabs.List().CreateProfileItem(pupil("b", {})); }, "Profile item with id p-b already exists"},
        {[&] { tabs.List().RemoveProfileItem("p-c"); }, "Profile item with id p-c does not exist"},
    };
    for (const auto& failure : failures) {
        try {
            failure.call();
            ADD_FAILURE() << "no failure: " << failure.message;
        } catch (const Engine::ArgumentException& error) {
            EXPECT_EQ(error.Message(), failure.message);
        }
    }

    // A class that goes takes its tab, and the first that is left comes on.
    tabs.Populate({pupil("c", {"6A"})});
    EXPECT_EQ(tabs.Tabs(), Names{"6A"});
    // Pupils b, d and f were in 6A as well, so a single row shows that Populate replaces the
    // former entries and does not add to them.
    EXPECT_EQ(rows(), Names{"c"});
}

TEST_F(ProfileManagement, AClassComesAFewRowsAFrameAndEachRowImportsItsOwnPupil)
{
    Open(SceneNames::ProfileManagement);
    auto& view = *Scenes().FindObject("ProfileImport")->GetComponent<Views::ProfileImportView>();
    std::vector<Views::ProfileViewData> pupils;
    for (const char* name : {"Lou", "Kim", "Jo", "Ivo", "Hal", "Gus", "Fay", "Eva", "Dan", "Cy", "Bo", "Al"})
        pupils.push_back({.id = std::string{"p-"} + name, .name = name, .groups = {{.id = "g-6a", .name = "6A"}}});
    auto& list = view.MultiList().List();
    view.Populate(pupils);
    const auto students = ScreenOf("ProfileImport").Find<Engine::List>("students");
    const auto shown = [&] {
        std::vector<std::string> names;
        names.reserve(static_cast<std::size_t>(students.Count()));
        for (int row = 0; row < students.Count(); ++row)
            names.push_back(students.At(row).Entry().GetText("label"));
        return names;
    };
    session.StepFrames(1);
    ASSERT_GT(students.Count(), 0);
    // RowsAFrame has to stay below twelve, or Lou would have a row after the first frame and the
    // second removal below would no longer test a waiting pupil.
    ASSERT_LE(students.Count(), Views::ProfileImportView::RowsAFrame);
    // Pupils go while the rows come: one whose row is made, and one whose row is not yet.
    list.RemoveProfileItem("p-Al");
    list.RemoveProfileItem("p-Lou");
    // Ten pupils remain after the two removals, so ten frames are enough even at one row a frame.
    for (int frame = 0; frame < 10; ++frame) {
        const int before = students.Count();
        session.StepFrames(1);
        EXPECT_LE(students.Count() - before, Views::ProfileImportView::RowsAFrame);
    }
    EXPECT_EQ(shown(), (std::vector<std::string>{"Bo", "Cy", "Dan", "Eva", "Fay", "Gus", "Hal", "Ivo", "Jo", "Kim"}));

    std::vector<std::string> imported;
    const auto told = view.OnProfileImport().Subscribe([&](const std::vector<Views::ProfileViewData>& picked) {
        for (const auto& pupil : picked)
            imported.push_back(pupil.name);
    });
    // With Lou gone the last row is Kim's. The click is raised on the item directly, so it needs
    // no pointer position.
    students.At(students.Count() - 1).Entry().Find("import").Item().Invoke("clicked");
    session.StepFrames(1);
    EXPECT_EQ(imported, std::vector<std::string>{"Kim"});
}

TEST_F(ProfileManagement, ADeleteAsksFirstRemovesOnlyOnYesAndLeavesAnotherProfileCurrent)
{
    AddPupil("p-al", "Al");
    AddPupil("p-bea", "Bea");
    Profiles().SetCurrent(Profiles().Get("p-al"));
    Open(SceneNames::ProfileManagement);

    Press("Al", "delete");
    EXPECT_THAT(NewestDialog(), testing::HasSubstr("Remove Al from this device?"));
    PressInNewestDialog("cancel");
    EXPECT_NE(Profiles().Get("p-al"), nullptr);

    Press("Al", "delete");
    PressInNewestDialog("ok");
    session.RunFor(1.5);
    EXPECT_EQ(Profiles().Get("p-al"), nullptr);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Bea"});
    ASSERT_NE(Profiles().Current(), nullptr);
    EXPECT_EQ(Profiles().Current()->Id(), "p-bea");
}

TEST_F(ProfileManagement, ARowOfAProfileThatLeftTheDeviceGoesWhenUsedWithoutTouchingAnother)
{
    AddPupil("p-al", "Al");
    const auto bea = AddPupil("p-bea", "Bea");
    Open(SceneNames::ProfileManagement);
    // Removed behind the screen's back: the row of Bea is still there, since Press would throw
    // without it, and goes only when it is used.
    Profiles().Remove(bea);

    Press("Bea", "edit");
    EXPECT_FALSE(Management().Find("editor").Visible());
    EXPECT_EQ(Shown(), std::vector<std::string>{"Al"});
    Press("Al", "synchronize");
    EXPECT_EQ(Shown(), std::vector<std::string>{"Al"});
}

TEST_F(ProfileManagement, BackAndEscapeLeaveForTheMainMenuWhoseButtonComesBack)
{
    AddPupil("p-al", "Al");
    Open(SceneNames::MainMenu);
    session.Click(ScreenOf("MainMenu").Find("manage"));
    session.RunFor(1);
    ASSERT_EQ(Loaded(), SceneNames::ProfileManagement);

    session.Click(Management().Find("back"));
    session.RunFor(0.1);
    session.Click(Management().Find("back"));
    session.RunFor(0.2);
    // This is 0.3 seconds after the first click and 0.2 after the second, so a wait of 0.25
    // seconds counted from the first click would already have left the scene.
    EXPECT_EQ(Loaded(), SceneNames::ProfileManagement) << "only the last click of a burst counts";
    session.RunFor(1);
    EXPECT_EQ(Loaded(), SceneNames::MainMenu);

    session.Click(ScreenOf("MainMenu").Find("manage"));
    session.RunFor(1);
    session.TapKey(Key::Escape);
    session.RunFor(1);
    EXPECT_EQ(Loaded(), SceneNames::MainMenu);
}

} // namespace
} // namespace Account::Login::Testing
