/*
 * Drives the import of a teacher's students into the device's profile list, from loading the list
 * to the added profiles. A test launches the view, raises the view's picked event as a tap would,
 * runs the session for a while, and then looks at the list, the dialogs and the view state. The
 * backend, the network switches and the host are shared by the fixture, so a test can rename a
 * student or cut the connection between two steps. The last test stands apart and checks how the
 * import link is put together.
 */
#include "account/profiles/profile_import.h"
#include "engine/application.h"
#include "engine/scenes/scene_manager.h"
#include "foundation/views/spinner.h"
#include "platform/headless/headless_session.h"
#include "tests/account/profiles/online_host.h"
#include "tests/account/profiles/services_host.h"

#include <gmock/gmock.h>

#include <set>

namespace Account::Profiles {
namespace {

using Glimmerax::Platform::HeadlessSession;
using testing::ElementsAre;
using Testing::NoDialogs;
using Testing::OnlineHost;
using Testing::SharedBackend;
using Testing::View;
using Views::ProfileViewData;

// Each message has a text of its own, so a test can tell from the dialog's text which case the
// controller chose.
const ProfileImportController::Texts Words{.ok = "OK",
                                           .importButton = "Import",
                                           .noConnexionMessage = "no connection",
                                           .somethingWrongMessage = "something wrong",
                                           .fullMessage = "full"};

struct ProfileImport : testing::Test {
    ProfileImport()
    {
        auto& groups = shared.backend->Groups();
        // Ines is in this class and in one the backend already has, which makes her the student
        // with two classes. Zoe is in this one alone.
        groups.push_back({.id = "c2",
                          .name = "Second class",
                          .code = "TWO",
                          .teachers = {"offline-teacher-robin"},
                          .students = {"offline-student-ines", "zoe"}});
        shared.backend->Students().push_back({Backend::UserStudentInfo{"zoe", "Zoe"}, "zoe-token"});
        shared.backend->Students().push_back({Backend::UserStudentInfo{"abel", "Abel"}, "abel-token"});
        // Abel joins the first class, behind the students already there, so a list sorted by name
        // must move him to the front.
        groups.front().students.push_back("abel");
        // The login comes before a test makes its controller, which then finds the teacher signed
        // in.
        session.Await(host.Session().Login({}));
    }

    ProfileImportController& Controller()
    {
        // Replaces the controller of an earlier call, so a reference from that call is no longer
        // valid. The null is the spinner, which these tests do without.
        controller.emplace(
            host.container->Resolve<Backend::IGroupService>(), dialogs, host.Profiles(),
            [] { return std::string{"de-DE"}; }, nullptr, avatars, view, [] { return Words; });
        return *controller;
    }
    std::vector<std::string> OnDevice()
    {
        // The ids come in the order of the profile list, so tests can also check the order of
        // arrival.
        std::vector<std::string> ids;
        for (const auto& profile : host.Profiles().All())
            ids.push_back(profile->Id());
        return ids;
    }
    // The id must be in the view's list, since the result of the search is dereferenced unchecked.
    // The entry is a copy and stays as it was when the list is loaded again.
    ProfileViewData Entry(const std::string& id) { return *std::ranges::find(view.students, id, &ProfileViewData::id); }

    HeadlessSession session;
    SharedBackend shared;
    OnlineHost host{shared, "offline-teacher", UserType::Teacher};
    ProfileAvatarBundle avatars = ProfileAvatarBundle::FromFolder("Images/Account/Avatars", {"bear", "owl"});
    NoDialogs dialogs;
    View view;
    // Declared last and so destroyed first, while the view, dialogs and avatars it was given still
    // exist.
    std::optional<ProfileImportController> controller;
};

TEST_F(ProfileImport, ListsEachStudentOnceByNameWithAllTheirClassesAndThoseOnTheDeviceAsTaken)
{
    // Zoe is on the device before the list is loaded, which is why she shows as selected and
    // cannot be tapped.
    session.Await(host.Profiles().SynchronizedAdd(std::make_shared<Brimlo::Profiles::Profile>("zoe", "Zoe")));
    session.Await(Controller().LaunchImportView());
    EXPECT_TRUE(view.visible);
    EXPECT_EQ(view.state, IProfileImportView::ViewState::Ready);
    EXPECT_THAT(view.Names(), ElementsAre("Abel", "Ines", "Sam", "Zoe"));
    // One entry carries both classes; the four names above show that she is not listed twice.
    EXPECT_EQ(Entry("offline-student-ines").groups.size(), 2u);
    EXPECT_TRUE(Entry("zoe").selected);
    EXPECT_FALSE(Entry("zoe").interactable);
    EXPECT_TRUE(Entry("abel").interactable);
}

TEST_F(ProfileImport, AddsThePickedStudentsWithTheirIdsBehindTheViewAndTellsOnceAtTheEnd)
{
    auto& import = Controller();
    int told = 0;
    const auto listening = import.OnProfileImport().Subscribe([&] { ++told; });
    session.Await(import.LaunchImportView());
    view.picked.Raise({Entry("abel"), Entry("zoe")});
    // Checked before the session runs: the view closes within the event itself, and the import
    // goes on behind it.
    EXPECT_FALSE(view.visible);
    session.RunFor(3);
    EXPECT_THAT(OnDevice(), ElementsAre("abel", "zoe"));
    // Two students were added, yet the listener is told once.
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(dialogs.shown.empty());
    const auto& abel = *host.Profiles().All().front();
    EXPECT_EQ(abel.Nickname(), "Abel");
    // The cast is needed because GetCultureName takes a profile it may change: reading adds an
    // empty record where there is none. The value comes from the culture callback given in
    // Controller.
    EXPECT_EQ(*ProfileExtensions::GetCultureName(const_cast<Brimlo::Profiles::IProfile&>(abel)), "de-DE");
}

TEST_F(ProfileImport, SaysNoConnectionOnlyForANetworkFailureAndSomethingElseForOthers)
{
    const struct {
        bool networkError;
        bool serverError;
        const char* message;
    } cases[] = {{true, false, "no connection"}, {false, true, "something wrong"}};
    for (const auto& c : cases) {
        dialogs.shown.clear();
        // The list must be loaded while the network still works, so the faults are switched on
        // after this.
        session.Await(Controller().LaunchImportView());
        const std::vector picked{Entry("abel")};
        shared.network->networkError = c.networkError;
        shared.network->internalError = c.serverError;
        view.picked.Raise(picked);
        session.RunFor(3);
        // Both switches go back before the next round, whose list could not load otherwise.
        shared.network->networkError = shared.network->internalError = false;
        EXPECT_THAT(dialogs.shown, ElementsAre(c.message)) << c.message;
        EXPECT_TRUE(OnDevice().empty()) << c.message;
    }
}

TEST_F(ProfileImport, PupilsOfOneNameOrWithPathMarksInTheirIdsStayApartAndAnEmptyClassListsNobody)
{
    auto& groups = shared.backend->Groups();
    // Two ids share the name Mia, one id holds a path separator, and one is the name of the parent
    // folder.
    groups.push_back({.id = "c3",
                      .name = "Third class",
                      .code = "THREE",
                      .teachers = {"offline-teacher-robin"},
                      .students = {"mia-1", "mia-2", "a/b", ".."}});
    for (const auto& [id, name] : {std::pair{"mia-1", "Mia"}, {"mia-2", "Mia"}, {"a/b", "Slash"}, {"..", "Dots"}})
        shared.backend->Students().push_back({Backend::UserStudentInfo{id, name}, std::string{id} + "-token"});
    session.Await(Controller().LaunchImportView());
    // Both pupils are listed, so entries are told apart by id and not by name.
    EXPECT_EQ(std::ranges::count(view.Names(), "Mia"), 2);

    view.picked.Raise({Entry("mia-1"), Entry("mia-2"), Entry(".."), Entry("a/b")});
    session.RunFor(5);
    EXPECT_THAT(OnDevice(), ElementsAre("mia-1", "mia-2", "..", "a/b"));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(view.state, IProfileImportView::ViewState::Ready);
    // Each keeps a save of its own, inside the folder of the saves.
    std::set<std::filesystem::path> saves;
    for (const auto& profile : host.Profiles().All()) {
        const auto save = ProfileStorageUtility::ProfileStoragePath(*profile, "algebra");
        // Used as they are, "a/b" would give a folder of its own and ".." would leave the product
        // folder; in both cases the parent would differ.
        EXPECT_EQ(save.parent_path(), Engine::Application::PersistentDataPath() / "algebra") << profile->Id();
        saves.insert(save);
    }
    // The set drops equal paths, so four entries mean that no two pupils share a save.
    EXPECT_EQ(saves.size(), 4u);

    // A teacher whose classes have no pupils yet.
    for (auto& group : groups)
        group.students.clear();
    // The dialogs gather over the whole test and are cleared so that the last check sees just this
    // load.
    dialogs.shown.clear();
    session.Await(Controller().LaunchImportView());
    EXPECT_TRUE(view.students.empty());
    EXPECT_EQ(view.state, IProfileImportView::ViewState::Ready) << "no spinner is left";
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ProfileImport, AServerThatGoesInTheMiddleOfAnImportKeepsWhatCameAndALaterImportBringsTheRest)
{
    session.Await(Controller().LaunchImportView());
    const std::vector picked{Entry("abel"), Entry("offline-student-ines"), Entry("offline-student-sam")};
    view.picked.Raise(picked);
    // Stops as soon as the first profile is in, so the network goes down with one student added
    // and two to come.
    ASSERT_TRUE(session.RunUntil([&] { return !OnDevice().empty(); }, 5));
    shared.network->networkError = true;
    session.RunFor(5);
    EXPECT_THAT(OnDevice(), ElementsAre("abel"));
    // Each also holds for an empty list, so this line is what shows that a message came at all.
    EXPECT_FALSE(dialogs.shown.empty());
    EXPECT_THAT(dialogs.shown, testing::Each("no connection"));
    EXPECT_EQ(view.state, IProfileImportView::ViewState::Ready);

    shared.network->networkError = false;
    session.Await(Controller().LaunchImportView());
    // The same three are picked again, abel included, though he is already on the device. The list
    // must end with him once and the other two behind him.
    view.picked.Raise(picked);
    session.RunFor(5);
    EXPECT_THAT(OnDevice(), ElementsAre("abel", "offline-student-ines", "offline-student-sam"));
}

TEST_F(ProfileImport, APupilRenamedSinceTheListComesInUnderHerNewNameAndHerFailedAddIsNoFaultOfTheProgram)
{
    // Counts over the whole log of the session, so a zero in a later round also covers the rounds
    // before.
    const auto exceptions = [&] {
        return std::ranges::count(session.log, Engine::LogType::Exception, &Engine::LogMessage::type);
    };
    // Reads the name from the store and not from the live profile; an empty text means that
    // nothing was stored or the stored list is empty.
    const auto saved = [&] {
        const auto state = host.storage.Get<Brimlo::Profiles::Storage::ProfileManagerState>("profileManagerState");
        return state && !state->profiles.empty() ? state->profiles.front()->Nickname() : std::string{};
    };
    // A reference into the backend's own list, so a new name set through it is what the server
    // answers next. No student may be added while it is in use.
    auto& abel = *std::ranges::find(shared.backend->Students(), "abel", [](const auto& s) { return s.user->id; });
    // Her record's name answers after her cloud's.
    shared.network->delay = 0.5F;
    const struct {
        const char* what;
        const char* newName;
        bool cloudDown;
    } cases[] = {{"every request answered", "Abigail", false}, {"her cloud down while her record is out", "Abi", true}};
    for (const auto& c : cases) {
        session.Await(Controller().LaunchImportView());
        // A copy taken before the renaming, so the import starts from the old name and has to
        // learn the new one from the server.
        const auto listed = Entry("abel");
        // Renamed on another device between the list and the import.
        abel.user->SetUserName(c.newName);
        // Only the cloud's network fails here; the network that brings her record keeps working,
        // so one request fails while the other is still out.
        shared.cloudNetwork->networkError = c.cloudDown;
        dialogs.shown.clear();
        view.picked.Raise({listed});
        session.RunFor(5);
        shared.cloudNetwork->networkError = false;

        EXPECT_EQ(exceptions(), 0) << c.what << ": " << testing::PrintToString(session.Problems());
        if (c.cloudDown) {
            EXPECT_TRUE(OnDevice().empty()) << c.what;
            EXPECT_THAT(dialogs.shown, ElementsAre("no connection")) << c.what;
        } else {
            ASSERT_THAT(OnDevice(), ElementsAre("abel")) << c.what;
            EXPECT_EQ(host.Profiles().All().front()->Nickname(), c.newName) << c.what;
            EXPECT_EQ(saved(), c.newName) << c.what << ": the store holds the name that came in";
            EXPECT_TRUE(dialogs.shown.empty()) << c.what;
            // Takes her off the device again, or the next round, which expects an empty list,
            // would find her there.
            host.Profiles().Remove(host.Profiles().All().front());
        }
    }

    // Once her cloud is back, the list shows her new name, and she comes in under it.
    session.Await(Controller().LaunchImportView());
    // The second round failed after the renaming to "Abi", so the server has that name although
    // the device never got it.
    EXPECT_EQ(Entry("abel").name, "Abi");
    view.picked.Raise({Entry("abel")});
    session.RunFor(5);
    ASSERT_THAT(OnDevice(), ElementsAre("abel"));
    EXPECT_EQ(saved(), "Abi");
    EXPECT_EQ(exceptions(), 0);
}

TEST_F(ProfileImport, StopsAtTheCapacityWithOneWordAndWhenCancelledWithNone)
{
    // Leaves exactly one free place.
    for (int index = 0; index < host.Profiles().Capacity() - 1; ++index)
        host.Profiles().Add(std::make_shared<Brimlo::Profiles::Profile>("kept-" + std::to_string(index), "Kept"));
    auto& import = Controller();
    session.Await(import.LaunchImportView());
    view.picked.Raise({Entry("abel"), Entry("offline-student-ines"), Entry("offline-student-sam")});
    session.RunFor(5);
    EXPECT_EQ(host.Profiles().All().size(), static_cast<std::size_t>(host.Profiles().Capacity()));
    // Three were picked and one fitted; the two left out give one message together, not one each.
    EXPECT_THAT(dialogs.shown, ElementsAre("full"));

    // Frees one place for two picks, so a run that was not cancelled would end with "full" again.
    // The empty dialog list below therefore shows the cancelling.
    host.Profiles().Remove(host.Profiles().All().back());
    dialogs.shown.clear();
    session.Await(import.LaunchImportView());
    view.picked.Raise({Entry("offline-student-ines"), Entry("offline-student-sam")});
    // A newer run cancels this one.
    import.Import({});
    session.RunFor(5);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ProfileImport, ALoadThatANewerOneReplacesLeavesTheViewOpenAndClosingItCancelsQuietly)
{
    auto& import = Controller();
    // Not awaited, so the load is still under way when the resume starts another.
    const auto first = import.LaunchImportView();
    import.OnApplicationResume();
    session.RunFor(2);
    EXPECT_TRUE(view.visible) << "the older load gave way to the newer";
    // Four entries, not eight: the replaced load adds nothing to the list of the newer one.
    EXPECT_EQ(view.students.size(), 4u);

    import.OnApplicationResume();
    // The load from the second resume is still out here, and closing the view is what cancels it.
    view.SetVisible(false);
    session.RunFor(2);
    EXPECT_TRUE(session.Logged("The import operation was cancelled"));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_FALSE(import.Importing());
}

TEST_F(ProfileImport, AnImportWhoseScreenGoesEndsThereWithoutTellingOfIt)
{
    // The screen's spinner goes with its scene before the controller does.
    auto& menus = Engine::Scenes().Persistent().CreateObject("Menus");
    auto& spinner = Glimmerax::Views::Spinners::SpinnerView::Create(menus);
    // Built by hand, since Controller passes no spinner.
    controller.emplace(
        host.container->Resolve<Backend::IGroupService>(), dialogs, host.Profiles(),
        [] { return std::string{"de-DE"}; }, &spinner, avatars, view, [] { return Words; });
    int told = 0;
    const auto listening = controller->OnProfileImport().Subscribe([&] { ++told; });
    session.Await(controller->LaunchImportView());
    // Set after the list has loaded, so that it holds up the import alone. The run of 2 that
    // follows ends while the answer is still out, with the spinner showing.
    shared.network->delay = 5;
    view.picked.Raise({Entry("abel")});
    session.RunFor(2);
    ASSERT_TRUE(spinner.Visible());
    menus.Destroy();
    session.Step();
    controller.reset();
    // With the 2 already run this goes past the delay of 5, so the answer would come when spinner
    // and controller are both gone.
    session.RunFor(6);
    EXPECT_EQ(told, 0);
    // The view stays in the state the import left it in, since nothing may touch it after the
    // controller has gone.
    EXPECT_EQ(view.state, IProfileImportView::ViewState::Waiting);
    EXPECT_TRUE(dialogs.shown.empty());
}

} // namespace
} // namespace Account::Profiles

namespace Account::Profiles {
namespace {

TEST(ProfileImportLink, PutsHttpsOnlyInFrontOfAHostWithoutAScheme)
{
    const struct {
        const char* host;
        const char* link;
    } cases[] = {
        {"https://school.example", "https://school.example/classes"},
        {"http://127.0.0.1:4000", "http://127.0.0.1:4000/classes"},
        {"school.example", "https://school.example/classes"},
        {"HTTPS://school.example", "HTTPS://school.example/classes"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProfileImportLink(c.host, "classes"), c.link) << c.host;
}

} // namespace
} // namespace Account::Profiles
