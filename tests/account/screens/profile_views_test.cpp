/*
 * Checks name tidying, the name and avatar editor, the main menu's profile selector and the
 * refresher that shows who is signed in. The editor is put together from the controls of two
 * screens, while the selector is the one the open main menu already has, emptied first. Both
 * fixtures record the events the views raise as strings, and comparing a whole record catches an
 * event too many as well as one missing. Frames are stepped between input and check so that the
 * controls can follow.
 */
#include "account/screens/onboarding_menus.h"
#include "account/screens/profile_view_refreshers.h"
#include "account/screens/profile_views.h"
#include "engine/errors.h"
#include "tests/account/screens/login_scene_fixture.h"

namespace Account::Login::Testing {
namespace {

using Views::ProfileViewData;

TEST(TidyProfileName, TrimsCollapsesInnerSpacesAndRefusesBlankNames)
{
    // A blank name gives no value at all, not an empty string, and tabs and line breaks count as
    // blank. In the first case the outer spaces go and the three inner ones become one.
    const struct {
        const char* typed;
        std::optional<std::string> taken;
    } cases[] = {
        {"  Ann   Lee ", "Ann Lee"}, {"Bo", "Bo"},       {"\tCy\n", "Cy"},
        {"   ", std::nullopt},       {"", std::nullopt}, {" \t\r\n", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Views::TidyProfileName(c.typed), c.taken) << '"' << c.typed << '"';
}

/// A name and avatar editor on the avatar menu's screen, with a dialog's close and overlay buttons, over the main
/// menu of a teacher.
class ProfileEditor : public LoginScene {
protected:
    ProfileEditor()
    {
        StartHost("offline-teacher");
        Open(SceneNames::MainMenu);
        auto& object = Scenes().Active().CreateObject("EditorUnderTest");
        const auto& screen = object.AddComponent<ControlScreen>(Screens::AvatarSelectionScreen);
        const auto& buttons = object.CreateChild("Buttons").AddComponent<ControlScreen>("Screens/Account/SimpleDialog");
        auto& avatars = object.CreateChild("Avatar").AddComponent<Views::ProfileAvatarEditorView>(
            Views::ProfileAvatarEditorView::Parts{.next = screen.Find<Engine::Button>("next"),
                                                  .previous = screen.Find<Engine::Button>("previous"),
                                                  .avatar = screen.Find<Engine::Image>("avatar")},
            Host<Profiles::ProfileAvatarBundle>(), nullptr);
        editor = &object.CreateChild("Editor").AddComponent<Views::ProfileEditorView>(
            Views::ProfileEditorView::Parts{.nameInput = screen.Find<Engine::Text>("name"),
                                            .overlayButton = buttons.Find<Engine::Button>("overlay"),
                                            .validateButton = screen.Find<Engine::Button>("validate"),
                                            .closeButton = buttons.Find<Engine::Button>("close"),
                                            .spinner = screen.Find("spinner")},
            avatars);
        validate = screen.Find<Engine::Button>("validate");
        name = screen.Find<Engine::Text>("name");
        close = buttons.Find<Engine::Button>("close");
        overlay = buttons.Find<Engine::Button>("overlay");
        subscriptions.push_back(editor->OnValidate().Subscribe(
            [this](Views::ProfileEditorView& view) { events.push_back("validate " + view.Profile().name); }));
        subscriptions.push_back(
            editor->OnClose().Subscribe([this](Views::ProfileEditorView&) { events.push_back("close"); }));
        session.StepFrames(2);
    }
    void Type(const std::string& typed)
    {
        // Sets the value without keystrokes; the two frames let the validate button follow the new
        // text.
        name.SetValue(typed);
        session.StepFrames(2);
    }

    Views::ProfileEditorView* editor = nullptr;
    Engine::Text name{nullptr};
    Engine::Button validate{nullptr}, close{nullptr}, overlay{nullptr};
    std::vector<std::string> events;
    std::vector<Engine::Subscription> subscriptions;
};

TEST_F(ProfileEditor, TakesATidiedNameByButtonOrReturnAndNeverABlankOne)
{
    const struct {
        const char* typed;
        bool offered;
        const char* taken;
    } cases[] = {
        {"  Ann   Lee ", true, "validate Ann Lee"},
        {"   ", false, nullptr},
        {"", false, nullptr},
    };
    for (const auto& c : cases) {
        // Each name is tried once by the direct call and once by Return. The direct call goes past
        // the button that is off for a blank name, so there the editor itself has to refuse.
        for (const bool byReturn : {false, true}) {
            events.clear();
            Type(c.typed);
            EXPECT_EQ(validate.Interactable(), c.offered) << c.typed;
            if (byReturn)
                session.TapKey(Key::Return);
            else
                editor->Validate();
            session.StepFrames(2);
            EXPECT_EQ(events, c.taken ? std::vector<std::string>{c.taken} : std::vector<std::string>{})
                << '"' << c.typed << "\" by Return " << byReturn;
            EXPECT_TRUE(editor->Visible()) << "validating leaves the editor open";
        }
    }
}

TEST_F(ProfileEditor, AHiddenEditorIgnoresReturn)
{
    // The name is valid, so being hidden is the only reason left for Return to do nothing.
    Type("Ann");
    editor->SetVisible(false);
    session.StepFrames(2);
    session.TapKey(Key::Return);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(editor->CanValidate());
}

TEST_F(ProfileEditor, CloseValidatesFirstWhenAskedButNeverABlankNameAndTheOverlayOnlyCloses)
{
    // The first case expects two spaces after "validate": one belongs to the recorder, the other
    // to the typed " Ann ", since at that moment the view still holds the name as typed. The last
    // case asks for validation too, but the overlay skips it.
    const struct {
        bool validateOnClose;
        const char* typed;
        bool byOverlay;
        std::vector<std::string> events;
    } cases[] = {
        {true, " Ann ", false, {"validate  Ann ", "close"}},
        {true, "   ", false, {"close"}},
        {false, "Ann", false, {"close"}},
        {true, "Ann", true, {"close"}},
    };
    for (const auto& c : cases) {
        events.clear();
        // The case before left the editor hidden, so it has to be shown again before typing and
        // closing.
        editor->SetVisible(true);
        editor->validateOnClose = c.validateOnClose;
        Type(c.typed);
        // Beside the panel, where only the overlay lies.
        if (c.byOverlay)
            session.Tap({5, 5});
        else
            session.Click(close);
        session.StepFrames(2);
        EXPECT_EQ(events, c.events) << c.typed << " overlay " << c.byOverlay;
        EXPECT_FALSE(editor->Visible());
    }
}

/// The main menu's carousel of a teacher's profiles.
class ProfileSelector : public LoginScene {
protected:
    ProfileSelector()
    {
        StartHost("offline-teacher");
        Open(SceneNames::MainMenu);
        selector = Scenes().FindObject("MainMenu")->GetComponent<Views::ProfileSelectorView>();
        // Emptied before the handlers are subscribed, so a selection that changes on the way is
        // not recorded in picks.
        selector->RemoveAllProfiles();
        // The menu shows its carousel only once the profiles are there; the carousel's parts are what is looked at.
        Menu().Find("carousel").SetVisible(true);
        selected = selector->OnProfileSelected().Subscribe([this](const std::string& id) { picks.push_back(id); });
        launched = selector->OnProfileLaunched().Subscribe([this](const std::string& id) { launches.push_back(id); });
    }
    static const ControlScreen& Menu() { return ScreenOf("MainMenu"); }
    static std::vector<ProfileViewData> Records(std::initializer_list<const char*> ids)
    {
        std::vector<ProfileViewData> records;
        for (const char* id : ids)
            records.push_back({.id = id, .name = std::string{"name of "} + id});
        return records;
    }
    // Joins id and name, as in "a=name of a", so one comparison shows both the order and the
    // replaced names.
    std::vector<std::string> Ids() const
    {
        std::vector<std::string> ids;
        for (const auto& record : selector->Profiles())
            ids.push_back(record.id + "=" + record.name);
        return ids;
    }

    Views::ProfileSelectorView* selector = nullptr;
    std::vector<std::string> picks, launches;
    Engine::Subscription selected, launched;
};

TEST_F(ProfileSelector, RefusesASelectionOutsideItsEntriesAndKeepsTheOneItHas)
{
    selector->Populate(Records({"a", "b"}));
    selector->SelectProfile(1);
    // With two entries the valid indexes are 0 and 1, so these are the nearest ones outside on
    // either side.
    for (const int index : {-1, 2})
        EXPECT_THROW(selector->SelectProfile(index), ArgumentException) << index;
    EXPECT_THROW(selector->SelectProfile(std::string{"nobody"}), ArgumentException);
    EXPECT_EQ(selector->ProfileId(), "b");
}

TEST_F(ProfileSelector, PopulatingReplacesAnEntryInPlaceAndRemovingTheSelectedOneSelectsTheFirst)
{
    selector->Populate(Records({"a", "b", "c"}));
    // Populate merges by id: b keeps its second place and gets the new name, d is new and goes to
    // the end, and a and c stay though they are not given.
    selector->Populate({{.id = "b", .name = "Bea"}, {.id = "d", .name = "Di"}});
    EXPECT_EQ(Ids(), (std::vector<std::string>{"a=name of a", "b=Bea", "c=name of c", "d=Di"}));

    selector->RemoveProfile("d");
    selector->SelectProfile(0);
    selector->SelectProfile(2);
    // Forgets the picks of the two selections above, so the record holds only the one that the
    // removal of c causes.
    picks.clear();
    selector->RemoveProfile("c");
    EXPECT_EQ(selector->Index(), 0);
    EXPECT_EQ(picks, std::vector<std::string>{"a"});
}

TEST_F(ProfileSelector, ShowsArrowsForSeveralEntriesAndNothingToLaunchForNone)
{
    const struct {
        std::vector<ProfileViewData> records;
        bool arrows, launch;
    } cases[] = {
        {Records({"a", "b"}), true, true},
        {Records({"a"}), false, true},
        {{}, false, false},
    };
    for (const auto& c : cases) {
        // Because Populate merges, the entries of the case before would stay; without this, the
        // case of one entry would still have a and b and show arrows.
        selector->RemoveAllProfiles();
        selector->Populate(c.records);
        session.StepFrames(2);
        EXPECT_EQ(Menu().Find("next").Visible(), c.arrows) << c.records.size();
        EXPECT_EQ(Menu().Find("previous").Visible(), c.arrows) << c.records.size();
        EXPECT_EQ(Menu().Find("launch").Visible(), c.launch) << c.records.size();
    }
    launches.clear();
    selector->Launch();
    EXPECT_TRUE(launches.empty());
    EXPECT_EQ(selector->Index(), -1);
}

/// Remembers what it was last shown.
struct ShownProfile : Views::IProfileView {
    const ProfileViewData& Profile() const override { return shown; }
    void SetProfile(ProfileViewData profile) override { shown = std::move(profile); }
    // Starts with a marker, so that a view set to an empty profile differs from one never set.
    ProfileViewData shown{.id = "untouched", .name = "untouched"};
};

TEST_F(ProfileSelector, AUserRefresherShowsWhoIsSignedInAndNobodyAfterTheSignOut)
{
    auto& access = Host<LoginAccess::ILoginAccessController>();
    ShownProfile view;
    // The refresher is given the view's address, so the view is declared first and outlives it.
    Views::ProfileUserViewRefresher refresher{access, {&view}};
    // The host may already be signed in, and the first check needs nobody there.
    if (access.LoggedIn())
        session.Await(access.Logout({}, false));
    refresher.Initialize();
    // Both parts empty leave just the bar; Initialize has to show this state at once, without
    // waiting for a sign-in.
    EXPECT_EQ(view.shown.id + "|" + view.shown.name, "|");

    const auto user = session.Await(access.Login({}));
    ASSERT_TRUE(user);
    EXPECT_EQ(view.shown.id, user->Id());
    EXPECT_EQ(view.shown.name, user->UserName());

    session.Await(access.Logout({}, false));
    EXPECT_EQ(view.shown.id + "|" + view.shown.name, "|");
    refresher.Dispose();
}

} // namespace
} // namespace Account::Login::Testing
