/*
 * Checks that play sessions come and go with the profiles of a manager, and that the current
 * session and its play time follow starting, pausing and quitting. The fixture holds a manager
 * that already contains one profile, and a headless session that completes the tasks and moves the
 * clock. A manager with slow sessions serves to measure how tearing down is ordered.
 */
#include "engine/tasks/waiting.h"
#include "platform/headless/headless_session.h"
#include "profiles/session/profile_session_manager.h"

#include <gmock/gmock.h>

namespace Brimlo::Profiles::Session {
namespace {

using namespace testing;

struct Sessions : Test {
    Sessions() { profiles.Add(ann); }

    Glimmerax::Platform::HeadlessSession session;
    ProfileManager profiles{3};
    ProfilePtr ann = std::make_shared<Profile>("a", "Ann");
    ProfilePtr bob = std::make_shared<Profile>("b", "Bob");
};

TEST_F(Sessions, FollowTheProfilesUntilDisposed)
{
    ProfileSessionManagerStub sessions{profiles};
    profiles.Add(bob);
    // One profile was there before the sessions were made and one came later; both have a session.
    EXPECT_THAT(sessions.Sessions(), SizeIs(2));
    EXPECT_THAT([&] { sessions.Create(bob); },
                ThrowsMessage<Engine::InvalidOperationException>("Profile(b, Bob) already added"));

    const auto play = session.Await(sessions.Start(bob));
    profiles.Remove(bob);
    // The session handed out keeps playing after its profile is removed, but the manager has
    // forgotten it, so quitting yields null.
    EXPECT_TRUE(play->IsPlaying());
    EXPECT_FALSE(sessions.IsPlaying(*bob));
    EXPECT_THROW(sessions.Remove(*bob), Engine::InvalidOperationException);
    EXPECT_EQ(session.Await(sessions.Quit(bob)), nullptr);

    sessions.Dispose();
    profiles.Add(bob);
    EXPECT_THAT(sessions.Sessions(), IsEmpty());
}

TEST_F(Sessions, OnlyOneThatRunsIsCurrentAndOnlyThenDoesItsClockGo)
{
    ProfileSessionManagerStub sessions{profiles};
    const auto play = std::dynamic_pointer_cast<ProfilePlaySession>(session.Await(sessions.Start(ann)));
    session.Step(2);
    play->Pause();
    EXPECT_EQ(sessions.GetCurrent(), nullptr);
    session.Step(10);
    play->Resume();
    session.Step(1);
    EXPECT_EQ(sessions.GetCurrent()->Profile(), ann);

    EXPECT_EQ(session.Await(sessions.Quit(ann)), play);
    session.Step(10);
    // Two seconds before the pause and one after resuming make 3; the ten paused seconds and the
    // ten after quitting do not count.
    EXPECT_DOUBLE_EQ(play->PlayTime(), 3);
    EXPECT_EQ(sessions.GetCurrent(), nullptr);
}

/// Its sessions take a second to tear down.
struct SlowManager : ProfileSessionManager {
    struct SlowSession : ProfileSessionManagerStub::Session {
        using Session::Session;
        Engine::Task<PlaySessionPtr> TearDown() override
        {
            co_await Engine::Delay(1);
            co_return co_await Session::TearDown();
        }
    };

    // Called from this constructor because a virtual call made while the base is being built would
    // not reach the override below.
    explicit SlowManager(const IProfileManager& profiles) { Follow(profiles); }
    SessionPtr CreateProfileContext(const ProfilePtr& profile) override
    {
        return std::make_shared<SlowSession>(profile);
    }
};

TEST_F(Sessions, StartingOneTearsDownAllInTurn)
{
    profiles.Add(bob);
    SlowManager sessions{profiles};
    sessions.TryGet(*bob)->Setup();
    const auto guest = std::make_shared<Profile>("g", "Guest");
    session.Await(sessions.Start(guest));
    // Ann and Bob take one second each, one after the other; side by side they would take one in
    // all. The guest is not among the profiles and still gets a session.
    EXPECT_NEAR(session.clock.elapsed, 2, 0.1);
    EXPECT_EQ(sessions.GetCurrent()->Profile(), guest);
    EXPECT_EQ(sessions.TryGet(*bob)->PlaySession(), nullptr);
}

} // namespace
} // namespace Brimlo::Profiles::Session
