/*
 * Checks how a profile on one device and its record in a shared in-memory backend are brought into
 * step: names, avatars, classes and play state. The fixture owns one HeadlessSession and one
 * SharedBackend, and each OnlineHost built on them acts as a separate device, so what one host
 * sends another can fetch. Nothing progresses until the session is stepped, through Await or
 * RunFor, which lets a test stop halfway through a run. Some tests go through a host's profile
 * manager; two build a ProfileUserBackendSynchronizer directly, to control whether its manager
 * holds the profile.
 */
#include "account/profiles/profile_synchronizers.h"
#include "platform/headless/headless_session.h"
#include "profiles/model/profile_manager.h"
#include "tests/account/profiles/online_host.h"

#include <gmock/gmock.h>

namespace Account::Profiles {
namespace {

using Brimlo::Profiles::Profile;
using Brimlo::Synchronization::SynchronizationState;
using Glimmerax::Platform::HeadlessSession;
using testing::ElementsAre;
using Testing::OnlineHost;
using Testing::SharedBackend;

constexpr const char* Sam = "offline-student-sam";
constexpr const char* Ines = "offline-student-ines";

// Keeps the order in which the groups are listed, which matters because the tests compare the
// result with ElementsAre.
std::vector<std::string> ClassesOf(Brimlo::Profiles::IProfile& profile)
{
    std::vector<std::string> names;
    for (const auto& group : ProfileExtensions::GetGroups(profile))
        names.push_back(group.name);
    return names;
}

struct ProfileSynchronizers : testing::Test {
    ProfileSynchronizers()
    {
        // A second class of the teacher's, without Sam.
        shared.backend->Groups().push_back({.id = "offline-class-2",
                                            .name = "Second class",
                                            .code = "OFFLINE2",
                                            .teachers = {"offline-teacher-robin"},
                                            .students = {Ines}});
    }

    /// A device on which the teacher has signed in.
    std::unique_ptr<OnlineHost> Teacher()
    {
        auto host = std::make_unique<OnlineHost>(shared, "offline-teacher", UserType::Teacher);
        // Login is awaited before the host is handed out, so that a following Add already runs
        // with the teacher signed in.
        session.Await(host->Session().Login({}));
        return host;
    }
    // The profile starts with an empty nickname, so a name found on it later was brought by the
    // synchronisation. The returned pointer is the same object that the host was given, not a
    // copy, and tests read the pulled values from it.
    std::shared_ptr<Profile> Add(OnlineHost& host, const std::string& id)
    {
        auto profile = std::make_shared<Profile>(id, "");
        session.Await(host.Profiles().SynchronizedAdd(profile));
        return profile;
    }
    // Reads the name straight from the backend's records, past any device. An id that no student
    // has gives an empty string, which fails the comparison with an expected name.
    std::string BackendNameOf(const std::string& id)
    {
        for (const auto& student : shared.backend->Students()) {
            if (student.user->id == id)
                return student.user->identifier;
        }
        return "";
    }

    // Members are destroyed in reverse order, so the session outlives the backend; the hosts are
    // locals of the tests and go before both.
    HeadlessSession session;
    SharedBackend shared;
};

TEST_F(ProfileSynchronizers, EachStudentsProgressTravelsToAnotherDeviceWithoutTouchingAnyOthers)
{
    const auto tablet = Teacher();
    const auto sam = Add(*tablet, Sam);
    const auto ines = Add(*tablet, Ines);
    // Different level counts, 3 and 1, make a mix-up of the two students' saves visible on the
    // phone.
    tablet->StateOf(Sam).Play(3);
    tablet->StateOf(Ines).Play(1);
    session.Await(tablet->Profiles().Synchronize(sam));
    session.Await(tablet->Profiles().Synchronize(ines));

    const auto phone = Teacher();
    Add(*phone, Sam);
    Add(*phone, Ines);
    EXPECT_EQ(phone->StateOf(Sam).Saved(), "levels 3");
    EXPECT_EQ(phone->StateOf(Ines).Saved(), "levels 1");
    EXPECT_EQ(phone->Profiles().All().front()->Nickname(), "Sam") << "the name comes from the backend";
}

TEST_F(ProfileSynchronizers, AnAvatarChosenOnOneDeviceReachesTheOther)
{
    const auto tablet = Teacher();
    const auto sam = Add(*tablet, Sam);
    ProfileExtensions::SetAvatar(*sam, "owl");
    session.Await(tablet->Profiles().SynchronizedUpdate(sam));

    const auto phone = Teacher();
    const auto copy = Add(*phone, Sam);
    // The avatar is checked after a little more stepping, not at the moment the add completes.
    session.RunFor(0.1);
    EXPECT_EQ(ProfileExtensions::GetAvatar(*copy), "owl");
}

TEST_F(ProfileSynchronizers, ATeachersCopyHoldsTheClassesThatListTheStudentAndAStudentHoldsAllItsOwn)
{
    const auto teacher = Teacher();
    EXPECT_THAT(ClassesOf(*Add(*teacher, Sam)), ElementsAre("Offline class"));
    // Ines is in both classes since the fixture's constructor lists her in the second one, while
    // Sam stays with one. The second class was pushed to the end of the backend's groups, hence
    // its place here.
    EXPECT_THAT(ClassesOf(*Add(*teacher, Ines)), ElementsAre("Offline class", "Second class"));

    OnlineHost student{shared, "offline-student-ines", UserType::Student};
    session.Await(student.Session().Login({}));
    EXPECT_THAT(ClassesOf(*Add(student, Ines)), ElementsAre("Offline class", "Second class"));
}

TEST_F(ProfileSynchronizers, ARenameWhileTheBackendIsDownKeepsItsNameAndReachesTheBackendOnceItIsBack)
{
    const auto tablet = Teacher();
    const auto sam = Add(*tablet, Sam);
    // The network goes down after the login and the add, which both need it; just the rename meets
    // the error.
    shared.network->SetNetworkError(true);
    sam->SetNickname("Samuel");
    // Settle turns a failed task into an outcome that carries the error, so Await returns here and
    // the test can inspect it.
    const auto update = session.Await(Engine::Settle(tablet->Profiles().SynchronizedUpdate(sam)));
    EXPECT_TRUE(Engine::ErrorAs<ProfileSync::ProfileSynchronizationException>(update.error));
    EXPECT_EQ(tablet->Synchronizers().Get(*sam)->State(), SynchronizationState::Faulted);
    EXPECT_EQ(BackendNameOf(Sam), "Sam");

    shared.network->SetNetworkError(false);
    EXPECT_EQ(
        session.Await(Brimlo::Synchronization::SynchronizerExtensions::Synchronize(*tablet->Synchronizers().Get(*sam))),
        SynchronizationState::Synchronized);
    EXPECT_EQ(BackendNameOf(Sam), "Samuel") << "the failed push is sent again";
    EXPECT_EQ(sam->Nickname(), "Samuel") << "and no pull undoes the rename";
}

TEST_F(ProfileSynchronizers, ASecondRenameWhileTheFirstIsSentReachesTheBackendToo)
{
    const auto tablet = Teacher();
    const auto sam = Add(*tablet, Sam);
    sam->SetNickname("Samuel");
    const auto update = tablet->Profiles().SynchronizedUpdate(sam);
    session.RunFor(0.05);
    // If the update had already finished, the second rename would no longer overlap the first and
    // the rest would prove nothing, so the test ends here.
    ASSERT_FALSE(update.IsDone()) << "the first name is on its way";
    sam->SetNickname("Sammy");
    // No second SynchronizedUpdate is started: the one already running is awaited below and has to
    // cover "Sammy" as well.
    sam->InternalUpdate();
    session.Await(update);

    EXPECT_EQ(BackendNameOf(Sam), "Sammy");
    EXPECT_EQ(sam->Nickname(), "Sammy") << "the backend's answer to the first name does not undo the second";
    const auto& synchronizers = *tablet->Synchronizers().Get(*sam);
    EXPECT_EQ(synchronizers.State(), SynchronizationState::Synchronized);
}

TEST_F(ProfileSynchronizers, ANewNameForAProfileOnItsWayInIsNoFaultButOneForAProfileThatLeftWhileItsPullRanIs)
{
    const auto tablet = Teacher();
    auto& services = *tablet->container;
    // The star applies to the student's user pointer, not to the iterator, so record is the
    // backend's own object and renaming it below changes what a pull receives. Sam must be among
    // the backend's students.
    auto& record = *std::ranges::find(shared.backend->Students(), std::string{Sam}, [](const auto& student) {
                        return student.user->id;
                    })->user;
    // Expected results: on its way in gives 0 updates and no logged exception; held gives 1 update
    // and none; left while its pull ran gives 0 updates and one exception.
    const struct {
        const char* what;
        bool held;
        bool leaves;
    } cases[] = {{"on its way in", false, false}, {"held", true, false}, {"left while its pull ran", true, true}};
    for (const auto& c : cases) {
        // A fresh manager for each case keeps the cases apart. It is declared before the
        // synchronizer, so it is destroyed after it.
        Brimlo::Profiles::ProfileManager manager{4};
        const auto sam = std::make_shared<Profile>(Sam, "Sam");
        if (c.held)
            manager.Add(sam);
        int updates = 0;
        // Subscribed after the manager's Add, so the count covers what happens from here on.
        const auto updated = manager.OnUpdated().Subscribe([&](const auto&) { ++updates; });
        ProfileUserBackendSynchronizer synchronizer{sam,
                                                    manager,
                                                    services.Resolve<LoginAccess::ILoginAccessController>(),
                                                    services.Resolve<IUserTypeManager>(),
                                                    services.Resolve<Backend::IStudentService>(),
                                                    services.Resolve<Backend::IGroupService>(),
                                                    {}};
        // The name differs from the profile's initial "Sam" and from the other cases, for example
        // "Sam of held".
        record.SetUserName(std::string{"Sam of "} + c.what);
        // The log grows over all cases; remembering its length limits the check below to messages
        // of this one.
        const auto before = session.log.size();

        const auto run = Brimlo::Synchronization::SynchronizerExtensions::Synchronize(synchronizer);
        session.RunFor(0.05);
        ASSERT_FALSE(run.IsDone()) << c.what << ": the backend is still to answer";
        // The removal has to fall between the request and its answer, which is why the run was
        // stepped briefly and found unfinished first.
        if (c.leaves)
            manager.Remove(sam);
        EXPECT_EQ(session.Await(run), SynchronizationState::Synchronized) << c.what;

        EXPECT_EQ(sam->Nickname(), record.identifier) << c.what;
        EXPECT_EQ(updates, c.held && !c.leaves ? 1 : 0) << c.what << ": a held profile is stored with its new name";
        std::vector<std::string> exceptions;
        for (auto message = session.log.begin() + static_cast<std::ptrdiff_t>(before); message != session.log.end();
             ++message) {
            if (message->type == Engine::LogType::Exception)
                exceptions.push_back(message->text);
        }
        // The two branches have different matcher types, so one is converted explicitly to give
        // the conditional a common type. ElementsAre with one entry also demands that exactly one
        // exception was logged.
        const testing::Matcher<const std::vector<std::string>&> expected =
            c.leaves ? ElementsAre(testing::HasSubstr("BugFix: synchronizing not contained"))
                     : testing::Matcher<const std::vector<std::string>&>(testing::IsEmpty());
        EXPECT_THAT(exceptions, expected) << c.what;
        synchronizer.Stop();
    }
}

TEST_F(ProfileSynchronizers, AProfileLeftOnTheDeviceWithNobodySignedInEndsItsSynchronisationInAFault)
{
    // The user backend's own services, with no signer: nobody is signed in. A run, such as a resume's, sends nothing
    // and ends in a fault to recover from at the next run, as after a refusal, with no failure for the handler of
    // unobserved ones.
    const auto tablet = Teacher();
    auto& services = *tablet->container;
    // Neither service is given an authenticator through SetAuthenticator. The tablet's login
    // controller is still used below, so the missing signer is in these two services alone. They
    // stand outside the loop and outlive both synchronizers.
    Backend::UserStudentService students{"http://127.0.0.1:9", nullptr};
    Backend::GroupService groups{"http://127.0.0.1:9", nullptr};
    for (const auto userType : {UserType::Student, UserType::Teacher}) {
        // Sets the type in the tablet's own container, where the synchronizer's IUserTypeManager
        // comes from, so that the student's and the teacher's runs are both covered.
        services.Resolve<IUserTypeManager>().SetUserType(userType);
        Brimlo::Profiles::ProfileManager manager{4};
        const auto sam = std::make_shared<Profile>(Sam, "Sam");
        manager.Add(sam);
        ProfileUserBackendSynchronizer synchronizer{sam,
                                                    manager,
                                                    services.Resolve<LoginAccess::ILoginAccessController>(),
                                                    services.Resolve<IUserTypeManager>(),
                                                    students,
                                                    groups,
                                                    {}};
        const auto run = Engine::Settle(Brimlo::Synchronization::SynchronizerExtensions::Synchronize(synchronizer));
        const auto outcome = session.Await(run);
        // The task itself succeeds and Faulted is its value, unlike the failed SynchronizedUpdate
        // in the rename test. The assertion must come before the value is dereferenced.
        ASSERT_TRUE(outcome.Succeeded()) << Engine::MessageOf(outcome.error);
        EXPECT_EQ(*outcome.value, SynchronizationState::Faulted);
        // The chain is searched because the exception may be wrapped in another.
        EXPECT_TRUE(Engine::FindInChain<Glimmerax::CannotAuthenticateException>(synchronizer.FaultError()));
        synchronizer.Stop();
    }
}

TEST_F(ProfileSynchronizers, AProfileOfTheLocalClassNeverLeavesTheDevice)
{
    const auto tablet = Teacher();
    auto profile = std::make_shared<Profile>("on-this-device", "Pip");
    // The local group is set before the add, so the profile already belongs to it when its
    // synchronizer is looked up.
    ProfileExtensions::SetGroups(*profile, {Backend::GroupInfo{.id = ProfileExtensions::LocalGroupId}});
    session.Await(tablet->Profiles().SynchronizedAdd(profile));
    // The cast gives null for another kind of synchronizer, so this checks that the profile got
    // the stub.
    EXPECT_TRUE(dynamic_cast<ProfileSync::ProfileSynchronizerStub*>(tablet->Synchronizers().Get(*profile).get()));
    EXPECT_TRUE(shared.cloud->All().empty());
    EXPECT_THROW(tablet->Synchronizers().Create(profile), Brimlo::Profiles::ProfileException);
}

} // namespace
} // namespace Account::Profiles
