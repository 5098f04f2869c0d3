/*
 * Tests the cover that hides the screen while a piece of work, such as loading a scene, is done.
 * The fixture supplies work that ends only when a test sets its result or exception, so the tests
 * can look at the cover before, during and after it. They move the session's clock to either side
 * of the expected times.
 */
#include "family/app/scene_transitioner.h"
#include "tests/family/stub_environment.h"

namespace Family::Testing {
namespace {

using testing::SizeIs;

class FamilyTransition : public StubEnvironment {
protected:
    FamilyTransition() { BrimloFamilyManager::Instance = &manager; }
    ~FamilyTransition() override { BrimloFamilyManager::Instance = nullptr; }

    /// A piece of work that ends when the test says so, and notes when it began.
    SceneTransitioner::Work Work()
    {
        // The moment is noted when the work is called, and an empty began therefore means that it
        // has not started. The token is ignored.
        return [this](Engine::CancellationToken) {
            began = Engine::Time::Now();
            return finish.GetTask();
        };
    }
    static bool Covered() { return static_cast<bool>(Engine::Scenes().FindObject("Transition")); }

    std::optional<double> began;
    Engine::TaskSource<> finish;
};

TEST_F(FamilyTransition, CoversTheWorkFor350MillisecondsBeforeAndUncoversItIn300After)
{
    const double start = Engine::Time::Now();
    const auto transition = SceneTransitioner::Run(Work(), 0, true);
    // 0.3 lies before the 0.35 of the cover's animation and the further 0.1 lies beyond it, so the
    // work must begin between the two checks.
    session.RunFor(0.3);
    EXPECT_TRUE(Covered());
    EXPECT_FALSE(began);
    session.RunFor(0.1);
    ASSERT_TRUE(began);
    EXPECT_NEAR(*began - start, 0.35, 0.05);

    finish.SetResult();
    session.Step();
    // The waiter is released as soon as the work ends, while the cover is still fading; 0.35
    // later, past the 0.3 it takes, the cover is gone.
    EXPECT_TRUE(transition.IsDone());
    EXPECT_TRUE(Covered());
    session.RunFor(0.35);
    EXPECT_FALSE(Covered());
}

TEST_F(FamilyTransition, WithoutItsAnimationTheWorkRunsAtOnceUncovered)
{
    const auto transition = SceneTransitioner::Run(Work(), 0, false);
    // No frame is stepped before this check, so the work must have been called within Run itself.
    EXPECT_TRUE(began);
    EXPECT_FALSE(Covered());
    finish.SetResult();
    session.Step();
    EXPECT_TRUE(transition.IsDone());
}

TEST_F(FamilyTransition, AFailedWorkUncoversTheScreenFailsItsWaiterAndSaysSo)
{
    const auto transition = SceneTransitioner::Run(Work(), 0, true);
    session.RunFor(0.4);
    // The work fails while covered. The cover must go all the same, or the player would be left
    // with a hidden screen.
    finish.SetException(std::make_exception_ptr(Engine::IOException{"The scene could not be read"}));
    session.RunFor(0.3);
    EXPECT_FALSE(Covered());
    EXPECT_THROW(transition.Result(), Engine::IOException);
    EXPECT_THAT(OpenDialogs(), SizeIs(1));
    EXPECT_TRUE(session.Logged("A family transition failed"));
}

TEST_F(FamilyTransition, OneThatNobodyAwaitsMayBeCutShortByTheProgramsEnd)
{
    // The program quits while the cover still hides the work: the sanitizers' build sees whatever that leaves.
    SceneTransitioner::Start(Work(), 0, true);
    // Runs past the 0.35 of covering, so the work has begun; finish is left unset on purpose.
    session.RunFor(0.4);
    ASSERT_TRUE(began);
    EXPECT_TRUE(Covered());
    EXPECT_TRUE(session.Problems().empty());
}

} // namespace
} // namespace Family::Testing
