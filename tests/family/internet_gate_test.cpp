/*
 * Drives an internet gate over the stub environment, with a flag of the fixture standing for the
 * network. Each test opens the no-connection popup, lets time pass so that it can be answered or
 * closed, and then checks which popups are left and how often the action has run.
 */
#include "family/gates/internet_gate.h"
#include "tests/family/stub_environment.h"

#include <algorithm>

namespace Family::Testing {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

class NoConnection : public StubEnvironment {
protected:
    NoConnection()
    {
        // Reads the flag at the time of the call, so a test changes the network between two
        // answers just by setting online.
        manager.internetReachable = [this] { return online; };
    }

    /// Answers the popup that is open.
    void Retry()
    {
        session.RunFor(0.3);
        session.TapKey(Engine::Key::Escape);
        // The answered popup is gone half a second later.
        session.RunFor(0.6);
    }

    /// The popups that still wait for an answer, not those on their way out.
    static auto Asking()
    {
        return std::ranges::count_if(OpenDialogs(), [](const auto* dialog) { return dialog->IsWaitingForUser(); });
    }

    InternetGate gate{manager};
    bool online = false;
    int reconnected = 0;
};

TEST_F(NoConnection, ThePopupComesBackUntilTheNetworkIsThereAndThenTheActionRuns)
{
    gate.EnsureInternetReachable([this] { ++reconnected; }, false);
    session.RunFor(0.3);
    EXPECT_EQ(DialogText("message"), "not_connected_to_internet");
    EXPECT_EQ(DialogText("ok"), "retry");
    Retry();
    EXPECT_THAT(OpenDialogs(), SizeIs(1));
    EXPECT_EQ(reconnected, 0);
    online = true;
    Retry();
    EXPECT_EQ(reconnected, 1);
    EXPECT_THAT(OpenDialogs(), IsEmpty());

    gate.EnsureInternetReachable([this] { ++reconnected; }, false);
    // With the network there the action runs within the call: no frame passes before the count is
    // 2.
    EXPECT_EQ(reconnected, 2);
}

TEST_F(NoConnection, ASecondChainReplacesTheFirstAndAClosedPopupRunsNothing)
{
    gate.ShowNoConnectionPopup([this] { reconnected += 10; }, false);
    session.RunFor(0.3);
    // The first chain would add 10 and this one 1, so a wrong count also tells which of them ran.
    gate.ShowNoConnectionPopup([this] { ++reconnected; }, true);
    session.RunFor(0.6);
    EXPECT_THAT(OpenDialogs(), SizeIs(1));
    online = true;
    session.Click(OpenDialogs().back()->Object().GetComponent<ControlScreen>()->Find("close"));
    session.RunFor(0.6);
    EXPECT_EQ(reconnected, 0);
    EXPECT_THAT(session.Problems(), IsEmpty());
}

TEST_F(NoConnection, AQuittingProgramClosesThePopupAndAsksNothingMore)
{
    gate.ShowNoConnectionPopup([this] { ++reconnected; }, false);
    session.RunFor(0.3);
    ASSERT_EQ(Asking(), 1);
    session.GetRuntime().quitting.Raise();
    // No frame has passed since the signal, so the popup has to stop waiting while the signal is
    // being raised.
    EXPECT_EQ(Asking(), 0);
    gate.EnsureInternetReachable([this] { ++reconnected; }, false);
    session.RunFor(0.6);
    EXPECT_THAT(OpenDialogs(), IsEmpty());
    EXPECT_EQ(reconnected, 0);
    EXPECT_THAT(session.Problems(), IsEmpty());
}

} // namespace
} // namespace Family::Testing
