/*
 * Runs SyncProfileManager, the avatar and birthday synchroniser and the transfer of built-in
 * progress against in-memory fakes. Saves holds the device's levels by profile id, and the state
 * managers made from it work on that one map, so a test can compare the whole map after a call.
 * RecordingService plays the backend: it notes a request, waits, may fail, and then does the work.
 * Its failure strikes before the work and its lostAnswer after it, which separates a request that
 * did nothing from one whose result got lost. session.Await runs a task to its end and passes on
 * what it throws.
 */
#include "engine/tasks/waiting.h"
#include "family/profiles/profile_data_synchronizer.h"
#include "family/profiles/profile_extensions.h"
#include "family/profiles/sync_profile_manager.h"
#include "foundation/net/web_request.h"
#include "platform/headless/headless_session.h"
#include "profiles/cloudstorage/stub/cloud_storage_service_stub.h"
#include "profiles/model/profile_manager.h"
#include "profiles/profile_sync/profile_state_cloud_synchronizer.h"

#include <gmock/gmock.h>

#include <map>

namespace Family::Profiles {
namespace {

using namespace testing;
using namespace Glimmerax;
using Brimlo::Profiles::Profile;
using Brimlo::Profiles::ProfileManager;
using Brimlo::Synchronization::CommitPtr;
using Brimlo::Synchronization::SynchronizationState;
namespace Extensions = Runtime::ProfileExtensions;

/// A saved game that is as new as the number of levels won in it.
class LevelsCommit : public Brimlo::Synchronization::Commit {
public:
    explicit LevelsCommit(int levels) : Commit(std::to_string(levels), {}), levels(levels) {}
    // The cast throws std::bad_cast for a commit of another class, so the remote side has to be a
    // LevelsCommit too. The newer save is the one with more levels: 3 beats 2.
    Brimlo::Synchronization::Comparison CompareTo(const ICommit& remote) const override
    {
        return Brimlo::Synchronization::CompareByMeasure(levels, dynamic_cast<const LevelsCommit&>(remote).levels);
    }
    int levels;
};

/// The saves of the device by profile id. Like the game's, a profile without a save offers a new game.
struct Saves {
    // Caches nothing: each call looks up the id in the shared map, so two managers for one profile
    // see the same save. The Saves is held by reference and must outlive its managers and
    // factories.
    class Manager : public Brimlo::Profiles::Synchronization::IProfileStateManager {
    public:
        Manager(Saves& saves, std::string id) : m_saves(saves), m_id(std::move(id)) {}
        // Without an entry this gives a commit of 0 levels and not null, so it takes HasLocalState
        // to tell a missing save from a new game.
        CommitPtr GetState() override
        {
            const auto save = m_saves.levels.find(m_id);
            return std::make_shared<LevelsCommit>(save == m_saves.levels.end() ? 0 : save->second);
        }
        bool HasLocalState() override { return m_saves.levels.contains(m_id); }
        // Null deletes the save, and does nothing if there is none. Another commit creates the
        // entry or overwrites it, without asking which is newer; that is for the caller to decide.
        void SetState(CommitPtr state) override
        {
            if (state)
                m_saves.levels[m_id] = dynamic_cast<const LevelsCommit&>(*state).levels;
            else
                m_saves.levels.erase(m_id);
        }
        Brimlo::Profiles::Unsubscriber<CommitPtr> Subscribe(Brimlo::Profiles::IObserver<CommitPtr>&) override
        {
            return {};
        }
        void Dispose() override {}

    private:
        Saves& m_saves;
        std::string m_id;
    };
    class Factory : public IProfileStateManagerFactory {
    public:
        explicit Factory(Saves& saves) : m_saves(saves) {}
        Brimlo::Profiles::Synchronization::StateManagerPtr Create(const ProfilePtr& profile) override
        {
            return std::make_shared<Manager>(m_saves, profile->Id());
        }

    private:
        Saves& m_saves;
    };

    std::map<std::string, int> levels;
};

/// A family profile service in memory that writes down what it is asked, and can fail or keep its answers back.
class RecordingService : public Brimlo::Profiles::Service::IProfileService, public Engine::TaskScope {
public:
    // Ids count up from the size of stored, so the first child of an empty service is "1", the id
    // that the tests' save maps use. The record is stored before lostAnswer is thrown: the caller
    // sees an error although the child exists.
    Engine::Task<ProfilePtr> Create(std::string nickname, Engine::CancellationToken cancellation) override
    {
        co_await Answer("POST", cancellation);
        auto profile = std::make_shared<Profile>(std::to_string(stored.size() + 1), nickname);
        stored[profile->Id()] = {nickname, "", {}};
        if (lostAnswer)
            std::rethrow_exception(lostAnswer);
        co_return profile;
    }
    Engine::Task<ProfilePtr> Delete(ProfilePtr profile, Engine::CancellationToken cancellation) override
    {
        co_await Answer("DELETE", cancellation);
        stored.erase(profile->Id());
        co_return profile;
    }
    // Reads the profile after the wait, so the record takes the values of that moment. It replaces
    // the whole record, and adds one if the id is new.
    Engine::Task<ProfilePtr> Update(ProfilePtr profile, Engine::CancellationToken cancellation) override
    {
        co_await Answer("PUT", cancellation);
        stored[profile->Id()] = {profile->Nickname(), Extensions::GetEmoteId(*profile),
                                 Extensions::GetBirthday(*profile)};
        co_return profile;
    }
    // Builds a new profile from the record, so the caller has to copy the values to its own
    // object. An unknown id makes at throw std::out_of_range.
    Engine::Task<ProfilePtr> Get(std::string id, Engine::CancellationToken cancellation) override
    {
        co_await Answer("GET", cancellation);
        const auto& record = stored.at(id);
        auto profile = std::make_shared<Profile>(id, record.nickname);
        Extensions::SetAvatar(*profile, record.emoteId);
        Extensions::SetBirthday(*profile, record.birthday);
        co_return profile;
    }
    // A listing carries ids and nicknames but no avatars or birthdays; those take a Get per child.
    Engine::Task<std::vector<ProfilePtr>> GetProfiles(Engine::CancellationToken cancellation) override
    {
        co_await Answer("LIST", cancellation);
        std::vector<ProfilePtr> profiles;
        profiles.reserve(stored.size());
        for (const auto& [id, record] : stored)
            profiles.push_back(std::make_shared<Profile>(id, record.nickname));
        co_return profiles;
    }

    struct Record {
        std::string nickname;
        std::string emoteId;
        Birthday birthday;
    };
    std::map<std::string, Record> stored;
    std::vector<std::string> calls;
    /// Seconds before each answer.
    double delay = 0.1;
    // Fails each request until it is reset. Held by value, it is thrown as a plain
    // Engine::Exception, whereas lostAnswer, an exception_ptr, keeps its more special type.
    std::optional<Engine::Exception> failure;
    /// A creation does its work, and then fails with this.
    std::exception_ptr lostAnswer;

private:
    // Noted before the wait, so a cancelled or failed request still shows in calls. The callers
    // touch stored after this returns, so such a request changes nothing there. The failure is
    // looked up after the wait, and one set in the meantime counts.
    Engine::Task<> Answer(std::string method, Engine::CancellationToken cancellation)
    {
        calls.push_back(method);
        co_await Engine::Delay(delay, cancellation);
        if (failure)
            throw *failure;
    }
};

// Gives a factory that makes a default-constructed T on each call, for settings that do not matter
// to a test.
template <class T>
Brimlo::FactoryPtr<T> Defaults()
{
    return std::make_shared<Brimlo::Synchronization::FuncFactory<T>>([] { return T{}; });
}

/// A family's device whose profiles have their play states, and nothing else, to synchronise.
struct FamilyProfiles : Test {
    std::vector<std::string> Members() const
    {
        std::vector<std::string> members;
        for (const auto& member : manager.All())
            members.push_back(member->ToString());
        return members;
    }

    // The order of these members matters: each is built from those above it and destroyed before
    // them, so the manager goes first and the session last.
    Platform::HeadlessSession session;
    Saves saves;
    std::shared_ptr<Saves::Factory> stateManagers = std::make_shared<Saves::Factory>(saves);
    RecordingService service;
    // Room for two profiles, so that the third creation meets the limit.
    ProfileManager plain{2};
    Brimlo::Profiles::Synchronization::ProfileSynchronizerManager synchronizers{
        std::make_shared<Brimlo::Profiles::Synchronization::ProfileStateSynchronizerFactory>(
            std::make_shared<Brimlo::CloudStorage::CloudStorageServiceStubWithRefresh>(
                "family", std::make_shared<Brimlo::CloudStorage::Stubs::NetworkStub>(),
                std::make_shared<Brimlo::CloudStorage::CloudStorageStub>()),
            Defaults<Brimlo::Synchronization::Triggers>(), stateManagers,
            Defaults<Brimlo::Synchronization::CloudSynchronizerSettings>())};
    SyncProfileManager manager{stateManagers, plain, service, synchronizers};
};

TEST_F(FamilyProfiles, TheFirstProfileMadeAtTheServiceTakesTheBuiltInProgress)
{
    saves.levels = {{"auto", 3}};
    const auto lio = session.Await(manager.SynchronizedCreate("Lio"));
    EXPECT_THAT(Members(), ElementsAre("Profile(1, Lio)"));
    EXPECT_EQ(manager.Get("1"), lio);
    // The built-in save has moved and was not copied: the 3 levels are under "1" and "auto" is
    // gone.
    EXPECT_EQ(saves.levels, (std::map<std::string, int>{{"1", 3}}));

    saves.levels["auto"] = 6;
    session.Await(manager.SynchronizedCreate("Noa"));
    EXPECT_EQ(saves.levels, (std::map<std::string, int>{{"1", 3}, {"auto", 6}})) << "a second profile takes nothing";

    EXPECT_THAT([&] { session.Await(manager.SynchronizedCreate("Sami")); },
                Throws<Brimlo::Profiles::ProfileException>(
                    Property(&Engine::Exception::Message, HasSubstr("excess of capacity"))));
    EXPECT_THAT(service.stored, SizeIs(2)) << "the full list refused before the service made anything";
    EXPECT_THAT(Members(), SizeIs(2));
}

TEST_F(FamilyProfiles, AFailedCreationOrDeletionChangesNothingHere)
{
    saves.levels = {{"auto", 3}};
    service.failure = Engine::Exception{"500 Internal Server Error"};
    EXPECT_THROW(session.Await(manager.SynchronizedCreate("Lio")), Engine::Exception);
    EXPECT_THAT(Members(), IsEmpty());
    EXPECT_EQ(saves.levels, (std::map<std::string, int>{{"auto", 3}})) << "no save lost";

    service.failure.reset();
    // The id is "1" again, since the failed attempt stored nothing and the count is still 0.
    const auto lio = session.Await(manager.SynchronizedCreate("Lio"));
    service.failure = Engine::Exception{"no answer"};
    EXPECT_THROW(session.Await(manager.SynchronizedDelete(lio)), Engine::Exception);
    EXPECT_THAT(Members(), ElementsAre("Profile(1, Lio)"));
    EXPECT_EQ(saves.levels, (std::map<std::string, int>{{"1", 3}}));

    // Cleared so that the check below covers the stray profile alone: it must be turned down
    // before a request goes out.
    service.calls.clear();
    EXPECT_THAT([&] { session.Await(manager.SynchronizedDelete(std::make_shared<Profile>("7", "Stray"))); },
                Throws<Engine::ArgumentException>(
                    Property(&Engine::Exception::Message, StrEq("Profile Profile(7, Stray) is unknown"))));
    EXPECT_THAT(service.calls, IsEmpty());
}

TEST_F(FamilyProfiles, AChildThatTheServiceMadeBeforeItsAnswerWasLostIsFoundAndNotMadeTwice)
{
    service.lostAnswer =
        std::make_exception_ptr(Net::Http::WebRequestException{"Connection closed before the whole answer came"});
    // The POST stores "1" and then breaks off. The manager cannot know whether the child was made,
    // so it asks for the list and takes over the Lio it finds there instead of posting again.
    const auto lio = session.Await(manager.SynchronizedCreate("Lio"));
    EXPECT_EQ(lio->Id(), "1");
    EXPECT_THAT(Members(), ElementsAre("Profile(1, Lio)"));
    EXPECT_THAT(service.calls, ElementsAre("POST", "LIST"));

    // A second child of another name that was not made is no other child's.
    service.lostAnswer = nullptr;
    // With failure set a listing would fail too, so the creation ends in an error and Lio, who is
    // already here, is not handed out as Noa.
    service.failure = Engine::Exception{"no answer"};
    EXPECT_THROW(session.Await(manager.SynchronizedCreate("Noa")), Engine::Exception);
    EXPECT_THAT(Members(), ElementsAre("Profile(1, Lio)"));

    // A refusal made nothing, and the service is not asked again.
    service.failure.reset();
    service.calls.clear();
    // A status is an answer, so there is no doubt to clear up and no LIST follows the POST. The
    // check below names WebRequestException, and EXPECT_THROW accepts classes derived from it.
    service.lostAnswer = std::make_exception_ptr(Net::Http::HttpStatusException{Engine::HttpResponse{.status = 503}});
    EXPECT_THROW(session.Await(manager.SynchronizedCreate("Noa")), Net::Http::WebRequestException);
    EXPECT_THAT(service.calls, ElementsAre("POST"));
}

TEST_F(FamilyProfiles, DeletingAProfileNeverSynchronisedStillDeletesItsSaveHere)
{
    const auto lio = session.Await(manager.SynchronizedCreate("Lio"));
    // Put in after the creation, so this save is Lio's own and not one moved over from the
    // built-in progress.
    saves.levels = {{"1", 4}};
    // The premise of the test: there is no synchroniser yet whose state manager could clear the
    // save.
    ASSERT_FALSE(synchronizers.Contains(*lio));
    session.Await(manager.SynchronizedDelete(lio));
    EXPECT_THAT(Members(), IsEmpty());
    EXPECT_FALSE(synchronizers.Contains(*lio));
    EXPECT_THAT(saves.levels, IsEmpty());
    EXPECT_THAT(service.stored, IsEmpty());
}

/// One child's avatar and birthday, kept in step with the service.
struct ChildData : Test {
    // The service and the device begin with the same data, so whatever a test changes afterwards
    // is the one difference between them.
    ChildData()
    {
        service.stored["1"] = {"Lio", "sheep", {2019, 4, 9}};
        Extensions::SetAvatar(*lio, "sheep");
        Extensions::SetBirthday(*lio, {2019, 4, 9});
        list.Add(lio);
    }
    // A failed request comes back as the state Faulted and not as an exception; the cause is then
    // in synchronizer.Fault().
    SynchronizationState Synchronize()
    {
        return session.Await(Brimlo::Synchronization::SynchronizerExtensions::Synchronize(synchronizer));
    }

    Platform::HeadlessSession session;
    RecordingService service;
    ProfileManager list{10};
    std::shared_ptr<Profile> lio = std::make_shared<Profile>("1", "Lio");
    BrimloProfileDataSynchronizer synchronizer{lio, service, list, {}};
};

TEST_F(ChildData, PushesAChangeMadeHereAndElseTakesTheServices)
{
    int listUpdates = 0;
    auto counting = list.OnUpdated().Subscribe([&](const auto&) { ++listUpdates; });
    Extensions::SetAvatar(*lio, "moose");
    // A change made here is sent without a GET first, so the service's record is overwritten, and
    // the list tells its observers once.
    EXPECT_EQ(Synchronize(), SynchronizationState::Synchronized);
    EXPECT_THAT(service.calls, ElementsAre("PUT"));
    EXPECT_EQ(service.stored["1"].emoteId, "moose");
    EXPECT_EQ(listUpdates, 1);

    // Nothing has changed here since the PUT, so this run fetches, and the service's values
    // replace the local ones.
    service.stored["1"] = {"Lio", "robot", {2018, 0, 1}};
    EXPECT_EQ(Synchronize(), SynchronizationState::Synchronized);
    EXPECT_THAT(service.calls, ElementsAre("PUT", "GET"));
    EXPECT_EQ(Extensions::GetEmoteId(*lio), "robot");
    EXPECT_EQ(Extensions::GetBirthday(*lio), (Birthday{2018, 0, 1}));
}

TEST_F(ChildData, ASecondRequestWaitsForTheRunningOneAndThenSends)
{
    Extensions::SetAvatar(*lio, "moose");
    auto first = synchronizer.Synchronize(synchronizer.State());
    // Lets the first run get as far as its PUT, which is noted but still waiting out the delay of
    // 0.1 seconds when the second request comes.
    session.Step();
    auto second = synchronizer.Synchronize(synchronizer.State());
    EXPECT_THROW(session.Await(first), Engine::OperationCanceledException) << "the framework cancels it";
    EXPECT_EQ(session.Await(second), SynchronizationState::Synchronized);
    EXPECT_THAT(service.calls, ElementsAre("PUT", "PUT")) << "the cancelled one sent nothing lasting";
    EXPECT_EQ(service.stored["1"].emoteId, "moose");
}

TEST_F(ChildData, AFailureIsAFaultWithItsCauseAndACancellationPassesThrough)
{
    service.failure = Engine::Exception{"no answer"};
    Extensions::SetAvatar(*lio, "moose");
    // The PUT failed before the record was written, so "moose" is still unsent and has to go out
    // with a later run.
    EXPECT_EQ(Synchronize(), SynchronizationState::Faulted);
    ASSERT_TRUE(synchronizer.Fault());
    EXPECT_EQ(Engine::MessageOf(synchronizer.Fault()->Inner()), "no answer");

    service.failure.reset();
    Engine::CancellationTokenSource cancel;
    auto cancelled = synchronizer.Synchronize(synchronizer.State(), cancel.Token());
    // Cancelled before the task is awaited. Unlike a failure, this reaches the caller as an
    // exception and leaves the state and the earlier fault in place.
    cancel.Cancel();
    EXPECT_THROW(session.Await(cancelled), Engine::OperationCanceledException);
    EXPECT_EQ(synchronizer.State(), SynchronizationState::Faulted) << "the state stays as it was";

    EXPECT_EQ(Synchronize(), SynchronizationState::Synchronized) << "the next run tries the change again";
    EXPECT_EQ(service.stored["1"].emoteId, "moose");
    // A run that succeeds clears the fault of the earlier one.
    EXPECT_FALSE(synchronizer.Fault());
}

TEST(AutoStateTransfer, MovesTheBuiltInProgressToTheFirstProfileUnlessItsOwnIsNewer)
{
    // "auto" goes before "default_b_family_user" even with fewer levels: 3 and 5 give 3, and both
    // entries are gone. Against a save of its own the newer one wins: 3 against 4 leaves 4, 3
    // against 2 gives 3. With no saves at all, no entry of 0 levels is made.
    const struct {
        std::map<std::string, int> before;
        std::map<std::string, int> after;
    } cases[] = {
        {{{"auto", 3}, {"default_b_family_user", 5}}, {{"1", 3}}},
        {{{"default_b_family_user", 5}}, {{"1", 5}}},
        {{{"auto", 3}, {"1", 4}}, {{"1", 4}}},
        {{{"auto", 3}, {"1", 2}}, {{"1", 3}}},
        {{{"1", 2}}, {{"1", 2}}},
        {{}, {}},
    };
    Platform::HeadlessSession session;
    for (const auto& c : cases) {
        // A fresh copy for each case, so that the table keeps its values for the message below.
        // The transfer is done when the call returns; there is no task to await.
        Saves saves{c.before};
        ProfileAutoStateTransferor{std::make_shared<Saves::Factory>(saves)}.TryAutoStateTransfer(
            std::make_shared<Profile>("1", "Lio"));
        EXPECT_EQ(saves.levels, c.after) << testing::PrintToString(c.before);
    }

    // Here the profile is itself one of the two built-in ones, so a transfer would move or delete
    // a save that is in use.
    Saves builtIn{{{"auto", 3}, {"default_b_family_user", 5}}};
    for (const char* id : {"auto", "default_b_family_user"})
        ProfileAutoStateTransferor{std::make_shared<Saves::Factory>(builtIn)}.TryAutoStateTransfer(
            std::make_shared<Profile>(id, ""));
    EXPECT_EQ(builtIn.levels.size(), 2U) << "a built-in profile takes nothing";
}

} // namespace
} // namespace Family::Profiles
