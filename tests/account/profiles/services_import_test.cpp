#include "tests/account/profiles/services_host.h"
#include "tests/support/local_services.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <set>

namespace Account::Profiles {
namespace {

using Brimlo::Synchronization::SynchronizationState;
using Glimmerax::Platform::HeadlessSession;
using namespace Testing;

/// A teacher of the local services imports the students of a class, with the stand-in spoiling requests.
struct ServicesImport : testing::Test {
    void SetUp() override
    {
        if (services.blobStore.url.empty())
            GTEST_SKIP() << "The services run without Azurite: ./check starts it";
        session.networkPace = std::chrono::milliseconds{5};
        // The blob store stamps what it keeps with the real time, and a save is compared with what the cloud holds by
        // those stamps: the device's clock runs an hour ahead of the real time, so that what it saves is newer even
        // when a busy machine lets the real time overtake the steps of the test.
        session.clock.startedAt = std::chrono::time_point_cast<std::chrono::microseconds>(
            std::chrono::system_clock::now() + std::chrono::hours{1});
        teacher.token = Glimmerax::Testing::LocalServices::AccessToken("bram", "thirty-pupils");
        OnDevice();
        ASSERT_EQ(view.students.size(), 30u);
        pupils = view.students;
    }

    /// A device of the teacher's, made as the settings say, whose import view lists the class.
    void OnDevice(const OnlineInstallerSettings& configure = {})
    {
        import.reset();
        device.reset();
        device.emplace(teacher, services, configure);
        import.emplace(
            device->container->Resolve<Backend::IGroupService>(), dialogs, Profiles(),
            [] { return std::string{"en-US"}; }, nullptr, *device->avatars, view,
            [] {
                return ProfileImportController::Texts{.noConnexionMessage = "no connection",
                                                      .somethingWrongMessage = "something wrong"};
            });
        AwaitInRealTime(session, import->LaunchImportView());
    }

    Brimlo::Profiles::Synchronization::ISyncProfileManager& Profiles()
    {
        return device->container->Resolve<Brimlo::Profiles::Synchronization::ISyncProfileManager>();
    }
    /// Imports one student and waits for the end of the run.
    void Import(const ProfileViewData& pupil)
    {
        bool done = false;
        const auto told = import->OnProfileImport().Subscribe([&] { done = true; });
        AwaitInRealTime(session, import->Import({pupil}));
        while (!done)
            session.Step(HeadlessSession::FrameLength);
    }
    /// Whose requests of the route a fault spoils: the cloud's routes are every pupil's, and the pupil's own token
    /// tells theirs apart; the others are the teacher's, and kept from pupils who sign in elsewhere meanwhile.
    std::string SubjectAt(const std::string& path, const ProfileViewData& pupil) const
    {
        return path.find("/storage/") != std::string::npos ? pupil.id : teacher.user->Id();
    }
    bool Imported(const ProfileViewData& pupil) { return ProfileExtensions::ContainsProfile(Profiles(), pupil.id); }
    Brimlo::Synchronization::ISynchronizer<Brimlo::Profiles::IProfile>& SynchronizerOf(const ProfileViewData& pupil)
    {
        auto& synchronizers =
            device->container->Resolve<Brimlo::Synchronization::ISynchronizerManager<Brimlo::Profiles::IProfile>>();
        return *synchronizers.Get(*Profiles().Get(pupil.id));
    }
    /// Synchronises until a run succeeds, past the pauses that faults begin, for at most three runs: the faults that
    /// another test has the stand-in make at the routes that all share may meet a run too.
    SynchronizationState SynchronizeUntilItSucceeds(const ProfileViewData& pupil)
    {
        auto reached = Synchronize(pupil);
        for (int run = 1; run < 3 && reached != SynchronizationState::Synchronized; ++run) {
            session.RunFor(16);
            reached = Synchronize(pupil);
        }
        return reached;
    }
    SynchronizationState Synchronize(const ProfileViewData& pupil)
    {
        const auto run =
            Engine::Settle(Brimlo::Synchronization::SynchronizerExtensions::Synchronize(SynchronizerOf(pupil)));
        const auto outcome = AwaitInRealTime(session, run);
        return outcome.Succeeded() ? *outcome.value : SynchronizationState::Faulted;
    }
    std::string BackendNameOf(const ProfileViewData& pupil)
    {
        auto& students = device->container->Resolve<Backend::IStudentService>();
        return AwaitInRealTime(session, students.GetStudent(pupil.id, {}))->identifier;
    }
    SynchronizationState StateOf(const ProfileViewData& pupil)
    {
        auto& synchronizers =
            device->container->Resolve<Brimlo::Synchronization::ISynchronizerManager<Brimlo::Profiles::IProfile>>();
        return synchronizers.Get(*Profiles().Get(pupil.id))->State();
    }

    HeadlessSession session;
    Glimmerax::ServiceSettings services = Glimmerax::Testing::LocalServices::Settings();
    Teacher teacher;
    std::optional<Device> device;
    NoDialogs dialogs;
    View view;
    std::optional<ProfileImportController> import;
    std::vector<ProfileViewData> pupils;
};

TEST_F(ServicesImport, WithSignedAddressesTheBlobsGoStraightToTheBlobStore)
{
    OnDevice([](ProfileOnlineManagerInstaller& profiles) {
        profiles.settings.backendVersion = ProfileOnlineManagerInstaller::BackendVersion::Sas;
    });
    // One that no other test imports.
    const ProfileViewData& pupil = pupils.back();
    const auto before = StandInRequests(session, services.backendUrl, pupil.id).size();
    Import(pupil);
    // The faults that another test has the stand-in make at the class's routes may meet this import too.
    if (!Imported(pupil)) {
        session.RunFor(16);
        Import(pupil);
    }
    ASSERT_TRUE(Imported(pupil));
    EXPECT_EQ(StateOf(pupil), SynchronizationState::Synchronized);
    const auto requests = StandInRequests(session, services.backendUrl, pupil.id);
    std::set<std::string> cloudRoutes;
    for (auto request = requests.begin() + static_cast<std::ptrdiff_t>(before); request != requests.end(); ++request)
        cloudRoutes.insert(request->second.substr(0, request->second.find('/', 1)));
    EXPECT_THAT(cloudRoutes, testing::ElementsAre("/v2")) << "only the signed-address route, never the front end";
}

TEST_F(ServicesImport, AFaultAtAnyRequestOfASynchronisationLosesNoEditAndALaterOneSendsIt)
{
    // One that no other test imports.
    const ProfileViewData& pupil = pupils.at(pupils.size() - 2);
    Import(pupil);
    if (!Imported(pupil)) {
        session.RunFor(16);
        Import(pupil);
    }
    ASSERT_TRUE(Imported(pupil));
    const auto profile = Profiles().Get(pupil.id);
    auto& state = *device->states->made.at(pupil.id);
    int edit = 0;
    // A new name and a level more, as a teacher's edit and a pupil's play leave them.
    const auto change = [&] {
        ++edit;
        profile->SetNickname(pupil.name + " " + std::to_string(edit));
        profile->InternalUpdate();
        state.Play(edit);
    };

    // The routes of a synchronisation that has both to send.
    change();
    const auto before = StandInRequests(session, services.backendUrl).size();
    const auto beforeOwn = StandInRequests(session, services.backendUrl, pupil.id).size();
    ASSERT_EQ(SynchronizeUntilItSucceeds(pupil), SynchronizationState::Synchronized)
        << Engine::Describe(SynchronizerOf(pupil).FaultError());
    std::set<std::pair<std::string, std::string>> routes;
    // The teacher's requests that name the pupil, and those made with the pupil's own token.
    const auto requests = StandInRequests(session, services.backendUrl);
    for (auto request = requests.begin() + static_cast<std::ptrdiff_t>(before); request != requests.end(); ++request) {
        if (request->second.find(pupil.id) != std::string::npos)
            routes.insert(*request);
    }
    const auto own = StandInRequests(session, services.backendUrl, pupil.id);
    routes.insert(own.begin() + static_cast<std::ptrdiff_t>(beforeOwn), own.end());
    ASSERT_GE(routes.size(), 3u);
    ASSERT_EQ(BackendNameOf(pupil), profile->Nickname());

    for (const auto& [method, path] : routes) {
        for (const Engine::Json& kind :
             {Engine::Json{{"status", 500}}, Engine::Json{{"drop", true}}, Engine::Json{{"status", 429}}}) {
            const std::string what = fmt::format("{} {} {}", method, path, Engine::ToJsonText(kind));
            change();
            const std::string name = profile->Nickname();
            const std::string saved = state.Saved();
            Engine::Json fault = kind;
            fault["method"] = method;
            fault["path"] = path;
            fault["subject"] = SubjectAt(path, pupil);
            // A run asks some routes only now and then, the pupil's token when it runs out for one: a fault waits for
            // the route's next request.
            const auto asked = [&, method, path] {
                return std::ranges::count(StandInRequests(session, services.backendUrl, SubjectAt(path, pupil)),
                                          std::pair{method, path});
            };
            const auto askedBefore = asked();
            const auto metBefore = StandInFaultsMet(session, services.backendUrl, pupil.id);
            Spoil(session, services.backendUrl, fault);

            const auto reached = Synchronize(pupil);
            if (asked() > askedBefore)
                EXPECT_GT(StandInFaultsMet(session, services.backendUrl, pupil.id), metBefore)
                    << what << ": the fault was met";
            EXPECT_EQ(profile->Nickname(), name) << what << ": the edit stays";
            EXPECT_EQ(state.Saved(), saved) << what << ": the play stays";
            if (reached == SynchronizationState::Synchronized)
                EXPECT_EQ(BackendNameOf(pupil), name) << what << ": no false success";

            // Past any pause that the fault began, the edit goes up.
            session.RunFor(16);
            EXPECT_EQ(SynchronizeUntilItSucceeds(pupil), SynchronizationState::Synchronized)
                << what << Engine::Describe(SynchronizerOf(pupil).FaultError());
            EXPECT_EQ(BackendNameOf(pupil), name) << what;
        }
    }

    // Another device of the teacher's finds the last play in the cloud.
    Device other{teacher, services};
    auto& students = other.container->Resolve<Brimlo::Profiles::Synchronization::ISyncProfileManager>();
    const auto copy = std::make_shared<Brimlo::Profiles::Profile>(pupil.id, "");
    // Faults that waited at a route that the runs above did not ask, such as the pupil's token, and those that another
    // test has the stand-in make at the class's list, may meet the first tries.
    for (int run = 0; run < 6 && !AwaitInRealTime(session, Engine::Settle(students.SynchronizedAdd(copy))).Succeeded();
         ++run)
        session.RunFor(16);
    EXPECT_EQ(other.states->made.at(pupil.id)->Saved(), state.Saved());
}

TEST_F(ServicesImport, AFaultAtAnyRequestOfAnImportLosesNothingSaysSoAndALaterImportConverges)
{
    // The routes of one student's import, with the student's id where it stands. Other tests use the stand-in at the
    // same time, each with blobs and students of its own: the class's list, the teacher's requests that name the
    // pupil, and those made with the pupil's own token are this import's.
    const auto before = StandInRequests(session, services.backendUrl).size();
    const auto beforeOwn = StandInRequests(session, services.backendUrl, pupils.at(0).id).size();
    Import(pupils.at(0));
    ASSERT_TRUE(Imported(pupils[0]));
    ASSERT_EQ(StateOf(pupils[0]), SynchronizationState::Synchronized);
    std::set<std::pair<std::string, std::string>> routes;
    const auto requests = StandInRequests(session, services.backendUrl);
    for (auto request = requests.begin() + static_cast<std::ptrdiff_t>(before); request != requests.end(); ++request) {
        if (request->second == "/api/v2/groups" || request->second.find(pupils[0].id) != std::string::npos)
            routes.insert(*request);
    }
    const auto own = StandInRequests(session, services.backendUrl, pupils[0].id);
    routes.insert(own.begin() + static_cast<std::ptrdiff_t>(beforeOwn), own.end());
    // At every route a server error and a dropped connection; at the cloud's also too many requests, and at a write
    // there a blob whose version moved meanwhile; the pupil's own token refused once.
    const auto kindsAt = [](const std::string& method, const std::string& path) {
        std::vector<Engine::Json> kinds{Engine::Json{{"status", 500}}, Engine::Json{{"drop", true}}};
        if (path.ends_with("/token"))
            kinds.push_back(Engine::Json{{"status", 401}});
        if (path.find("/storage/") != std::string::npos) {
            kinds.push_back(Engine::Json{{"status", 429}});
            if (method != "GET" && method != "HEAD")
                kinds.push_back(Engine::Json{{"status", 412}});
        }
        return kinds;
    };
    std::size_t faults = 0;
    for (const auto& [method, path] : routes)
        faults += kindsAt(method, path).size();
    ASSERT_GE(routes.size(), 5u);
    ASSERT_LE(faults, pupils.size() - 3) << "a pupil for each, and the last two kept apart";

    std::size_t next = 1;
    for (const auto& [method, path] : routes) {
        for (const Engine::Json& kind : kindsAt(method, path)) {
            const ProfileViewData& pupil = pupils.at(next++);
            std::string spoiled = path;
            if (const auto at = spoiled.find(pupils[0].id); at != std::string::npos)
                spoiled.replace(at, pupils[0].id.size(), pupil.id);
            Engine::Json fault = kind;
            fault["method"] = method;
            fault["path"] = spoiled;
            fault["subject"] = SubjectAt(spoiled, pupil);
            Spoil(session, services.backendUrl, fault);
            dialogs.shown.clear();

            Import(pupil);
            const std::string what = fmt::format("{} {} {}", method, path, Engine::ToJsonText(kind));
            // The class's list is the teacher's alone, and names no pupil.
            if (path != "/api/v2/groups")
                EXPECT_EQ(StandInFaultsMet(session, services.backendUrl, pupil.id), 1u)
                    << what << ": the fault was met";
            if (Imported(pupil))
                EXPECT_EQ(StateOf(pupil), SynchronizationState::Synchronized) << what << ": no false success";
            else
                EXPECT_THAT(dialogs.shown, testing::ElementsAre(testing::AnyOf("no connection", "something wrong")))
                    << what;

            // Past any pause that the fault began, the student comes in.
            session.RunFor(16);
            if (!Imported(pupil))
                Import(pupil);
            ASSERT_TRUE(Imported(pupil)) << what;
            EXPECT_EQ(StateOf(pupil), SynchronizationState::Synchronized) << what;
            EXPECT_THAT(ProfileExtensions::GetGroups(*Profiles().Get(pupil.id)),
                        testing::ElementsAre(testing::Field(&Backend::GroupInfo::name, "6C")))
                << what << ": the classes reach the profile that was added";
        }
    }
}

} // namespace
} // namespace Account::Profiles
