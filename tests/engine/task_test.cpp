/*
 * Checks how tasks, routines and events run on the frames of a headless session. A task hands its
 * result or its exception to whoever awaits it, and ends early when its token is cancelled or its
 * scope goes away. Routines yield what they want to wait for and need a scope to run them, or a
 * caller that steps them by hand. The trace records which parts of a coroutine were reached.
 */
#include "engine/tasks/routine.h"
#include "engine/tasks/waiting.h"
#include "platform/headless/headless_session.h"

#include <gmock/gmock.h>

namespace Glimmerax::Engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Trace = std::vector<std::string>;

struct Tasks : testing::Test {
    Platform::HeadlessSession session;
    Trace trace;
};

Task<int> AnswerAfter(double seconds, CancellationToken cancellation = {})
{
    co_await Delay(seconds, cancellation);
    co_return 42;
}

Task<int> FailNextFrame()
{
    co_await NextFrame();
    throw FormatException{"bad", std::make_exception_ptr(IOException{"cause"})};
}

Task<int> Relay(Task<int> task)
{
    co_return co_await task;
}

// Its member coroutines belong to the scope and end with it. Step is static and has no scope of
// its own, so it ends because the Work awaiting it does.
struct Worker : TaskScope {
    Task<int> Work(Trace* trace)
    {
        // Calls back when it is destroyed, so "cleaned up" shows that the locals of an ended
        // coroutine are released.
        const Subscription cleanUp{[trace] { trace->push_back("cleaned up"); }};
        co_await Step(trace);
        trace->push_back("resumed");
        co_return 1;
    }
    static Task<> Step(Trace* trace)
    {
        co_await NextFrame();
        trace->push_back("stepped");
    }
    Task<> EndItself(Trace* trace)
    {
        EndTasks();
        trace->push_back("ran on");
        co_await NextFrame();
        trace->push_back("resumed");
    }
};

TEST_F(Tasks, GiveTheirResultOrFailureToEveryAwaiter)
{
    const auto answer = AnswerAfter(0.5);
    const auto first = Relay(answer);
    const auto second = Relay(answer);
    // Thirty frames are half a second, so after 29 the answer is still due and one more step
    // brings it.
    session.StepFrames(29);
    EXPECT_FALSE(first.IsDone());
    session.Step();
    EXPECT_EQ(first.Result() + second.Result(), 84);

    const auto failure = FailNextFrame();
    // Settling gives each task its own value or error instead of throwing at the first failure. An
    // answer that is long finished can be awaited again.
    const auto outcomes = session.Await(SettleAll(std::vector{Relay(failure), answer, Relay(failure)}));
    EXPECT_EQ(MessageOf(outcomes[0].error), "bad");
    EXPECT_EQ(outcomes[1].value, 42);
    EXPECT_TRUE(ErrorAs<FormatException>(outcomes[2].error));
    EXPECT_THAT(session.Problems(), IsEmpty());
}

TEST_F(Tasks, LogAFailureThatNobodyAwaitsButNoCancellation)
{
    const CancellationTokenSource source;
    AnswerAfter(1, source.Token());
    FailNextFrame();
    source.Cancel();
    session.Step();
    EXPECT_THAT(session.Problems(), ElementsAre("FormatException: bad ---> IOException: cause"));
}

TEST_F(Tasks, EndWithTheirScopeAndTakeTheirCalleesAlong)
{
    auto worker = std::make_unique<Worker>();
    const auto outsider = Relay(worker->Work(&trace));
    worker.reset();
    EXPECT_THROW(session.Await(outsider), OperationCanceledException);
    // Gives Step the frames in which it would have written "stepped" had it outlived its caller.
    session.StepFrames(3);
    EXPECT_THAT(trace, ElementsAre("cleaned up"));
}

TEST_F(Tasks, ThatEndTheirOwnScopeRunOnToTheirNextWaitOnly)
{
    Worker worker;
    // EndTasks does not stop the running code; the cancellation strikes at the next co_await, so
    // "resumed" is never written.
    EXPECT_THROW(session.Await(worker.EndItself(&trace)), OperationCanceledException);
    EXPECT_THAT(trace, ElementsAre("ran on"));
}

TEST_F(Tasks, HonourTimeLimitsAndLinkedTokens)
{
    EXPECT_EQ(session.Await(WithTimeout(AnswerAfter(1), 2)), 42);
    EXPECT_THROW(session.Await(WithTimeout(AnswerAfter(2), 1)), TimeoutException);

    const CancellationTokenSource outer;
    const auto linked = CancellationTokenSource::LinkedTo({{}, outer.Token()});
    const auto work = AnswerAfter(5);
    // Cancelling gives up this waiting, not the work itself, which still yields 42 after its five
    // seconds.
    const auto waiting = WithCancellation(work, linked.Token());
    outer.CancelAfter(1);
    EXPECT_THROW(session.Await(waiting), OperationCanceledException);
    EXPECT_EQ(session.Await(work), 42);
    EXPECT_TRUE(IsCancellation(AnswerAfter(1, linked.Token()).Error()));
}

Routine Inner(Trace* trace)
{
    co_yield WaitForSeconds{1};
    trace->push_back("inner");
}

Routine Outer(Trace* trace)
{
    trace->push_back("first");
    co_yield Inner(trace);
    trace->push_back("last");
}

TEST_F(Tasks, RoutinesWaitAsTheyAskUnlessSteppedByHand)
{
    TaskScope scope;
    const auto run = Routine::Run(scope, Outer(&trace));
    // Inner waits a full second, so after 0.9 seconds Outer has written "first" and is still
    // waiting for it.
    session.RunFor(0.9);
    EXPECT_THAT(trace, ElementsAre("first"));
    session.Await(run, 0.2);
    EXPECT_THAT(std::exchange(trace, {}), ElementsAre("first", "inner", "last"));

    auto byHand = Outer(&trace);
    // Stepping by hand stops at the yield without running the Inner that was yielded, so "inner"
    // is missing from the trace.
    EXPECT_TRUE(byHand.MoveNext());
    EXPECT_FALSE(byHand.MoveNext());
    EXPECT_THAT(trace, ElementsAre("first", "last"));
}

TEST(Events, LetHandlersComeAndGoWhileTheyAreTold)
{
    Event<> event;
    Trace trace;
    Subscription first, second, third;
    // Changes the handlers in the middle of a Raise: the second is no longer told in that same
    // round, and the third has to wait for the next.
    first = event.Subscribe([&] {
        trace.push_back("first");
        first.Dispose();
        second.Dispose();
        third = event.Subscribe([&] { trace.push_back("third"); });
    });
    second = event.Subscribe([&] { trace.push_back("second"); });
    event.Raise();
    EXPECT_THAT(trace, ElementsAre("first"));
    event.Raise();
    EXPECT_THAT(trace, ElementsAre("first", "third"));
}

} // namespace
} // namespace Glimmerax::Engine
