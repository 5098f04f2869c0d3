/*
 * Checks how a scene change is covered, worked on and uncovered again. The first tests run the
 * manager and the free-standing helpers with a transitioner that draws nothing and writes its
 * steps into `story`, so that the order of events can be compared as one list. The later ones run
 * the real templates and compare screenshots, opacity or the list of drawn pictures. Progress is
 * driven through `session`, by awaiting a task, running until a condition holds or stepping
 * frames.
 */
#include "engine/screen.h"
#include "foundation/transitions/scene_transitioner.h"
#include "foundation/transitions/transitioner_manager.h"
#include "foundation/transitions/tumbix_transitioner.h"
#include "tests/foundation/fixture.h"

namespace Glimmerax::Testing {
namespace {

using namespace Transitions;
using namespace TumbixWall;
using State = ITransitionerManager::TransitionState;

class RecordingTransitioner : public ITransitioner {
public:
    explicit RecordingTransitioner(std::vector<std::string>& story) : m_story(story) {}
    Task<> Intro(CancellationToken) override { return Play("intro"); }
    Task<> Outro(CancellationToken) override { return Play("outro"); }
    void Dispose() override { m_story.emplace_back("dispose"); }

private:
    // An ordinary function and not a coroutine: the entry is written when a half begins, at the
    // call itself, and the returned delay stands for its duration.
    Task<> Play(const char* half)
    {
        m_story.emplace_back(half);
        return Delay(1);
    }

    std::vector<std::string>& m_story;
};

class Transition : public FoundationTest {
protected:
    TransitionTask Work(const char* name)
    {
        return [this, name](const CancellationToken&) {
            story.emplace_back(name);
            return Delay(1);
        };
    }

    // Declared before `manager`, so it outlives the transitioners that refer to it.
    std::vector<std::string> story;
    TransitionerManager manager{[this] { return std::make_shared<RecordingTransitioner>(story); }};
};

TEST_F(Transition, WorkJoinsARunningOneButWaitsOutAnOutro)
{
    manager.Transition(Work("first"));
    manager.Transition(Work("joined"));
    ASSERT_TRUE(session.RunUntil([&] { return manager.State() == State::OUTRO; }));

    // The manager is in its outro now, so the requests below can no longer join the running cover
    // and have to wait until it is disposed of. "withdrawn" is cancelled during that wait and must
    // not appear in the story.
    const CancellationTokenSource impatience;
    const auto withdrawn = manager.Transition(Work("withdrawn"), impatience.Token());
    impatience.Cancel();
    manager.Transition(Work("late"), {}, {.intro = false, .outro = false});
    session.Await(manager.Transition(Work("later")));
    EXPECT_TRUE(IsCancellation(withdrawn.Error()));
    EXPECT_THAT(story, ElementsAre("intro", "joined", "first", "outro", "dispose", "intro", "late", "outro", "dispose",
                                   "intro", "later", "outro", "dispose"));
}

TEST_F(Transition, FailedWorkIsUncoveredAndFreesTheManager)
{
    // There is no `co_await` in it, so the exception leaves the call itself and not a returned
    // task. The cover must still be lifted, which the first "intro", "outro", "dispose" show.
    const auto fail = [](const CancellationToken&) -> Task<> { throw IOException{"lost"}; };
    EXPECT_THROW(session.Await(manager.Transition(fail)), IOException);
    EXPECT_EQ(manager.State(), State::NONE);

    const CancellationTokenSource impatience;
    const auto waiting =
        manager.Transition([](CancellationToken token) { return Delay(10, token); }, impatience.Token());
    // Waits for the work to begin, so that the cancellation meets the work and not the intro.
    ASSERT_TRUE(session.RunUntil([&] { return manager.State() == State::TASK; }));
    impatience.Cancel();
    EXPECT_THROW(session.Await(waiting), OperationCanceledException);

    // Without both halves a transitioner is still disposed of at the end, hence "bare", "dispose".
    session.Await(manager.Transition(Work("bare"), {}, {.intro = false, .outro = false}));
    EXPECT_THAT(story, ElementsAre("intro", "outro", "dispose", "intro", "outro", "dispose", "bare", "dispose"));
}

TEST_F(Transition, WorksWithoutAManagerToo)
{
    const auto transitioner = std::make_shared<RecordingTransitioner>(story);
    session.Await(TransitionerExtensions::Transition(transitioner, Work("work")));
    const auto fail = [](const CancellationToken&) -> Task<> { throw IOException{"lost"}; };
    EXPECT_THROW(session.Await(TransitionerExtensions::Transition(transitioner, fail)), IOException);
    // Without work only the intro plays, and the result stands for the cover: its first
    // `DisposeAsync` plays the outro, the second adds nothing. No "dispose" is in the story,
    // because the caller keeps the transitioner.
    const auto covered = session.Await(TransitionerExtensions::Transition(transitioner));
    session.Await(covered->DisposeAsync());
    session.Await(covered->DisposeAsync());
    EXPECT_THAT(story, ElementsAre("intro", "work", "outro", "intro", "outro", "intro", "outro"));
}

TEST_F(Transition, EachTemplateHidesTheSceneThroughALoadAndThenGoes)
{
    const auto sceneShowing = [](const char* ground) {
        struct Ground : Component {
            explicit Ground(const char* path) : path(path) {}
            void OnGUI() override { Canvas::DrawPicture(Screen::Bounds(), Resources::LoadPicture(path)); }
            const char* path;
        };
        return SceneDefinition{.name = ground,
                               .build = [=](Scene& scene) { scene.Root().AddComponent<Ground>(ground); }};
    };
    const auto lookAfterLoading = [&](const char* ground) {
        if (!Scenes().IsDefined(ground))
            Scenes().Define(sceneShowing(ground));
        session.Await(Scenes().Load({.name = ground}));
        return session.GetRuntime().platform.Display().CapturePng();
    };
    const std::string uncovered = lookAfterLoading("Images/fond/Fond1");

    for (const char* path : {TransitionTemplates::Fade, TransitionTemplates::Clouds, TransitionTemplates::Wall}) {
        SceneTransitioner transitioner{{path}};
        // An outro with no intro before it has to pass without a problem in the log.
        session.Await(transitioner.Outro());
        session.Await(transitioner.Intro());
        const std::string atEndOfIntro = session.GetRuntime().platform.Display().CapturePng();
        // The scene underneath has changed, yet the picture must equal the one from the end of the
        // intro, so nothing shows through. Comparing inside `EXPECT_TRUE` keeps the PNG bytes out
        // of the failure message.
        EXPECT_TRUE(lookAfterLoading("Images/fond/FondPapier") == atEndOfIntro) << path;
        session.Await(transitioner.Outro());
        EXPECT_FALSE(Scenes().FindObject("Transition")) << path;
        EXPECT_TRUE(lookAfterLoading("Images/fond/Fond1") == uncovered) << path;
    }
    EXPECT_THAT(session.Problems(), IsEmpty());
    EXPECT_THROW(session.Await(SceneTransitioner{{"Nowhere"}}.Intro()), ArgumentException);
}

TEST_F(Transition, AVeilThatComesBeforeTheFirstFrameIsThereAtOnceAndOneThatComesLaterFadesIn)
{
    const auto veil = [] {
        return Scenes().FindObject("Transition")->GetComponent<ControlScreen>()->Find("veil").Opacity();
    };
    // The first half of the test depends on this: once a frame has been shown, the veil fades in
    // instead of appearing at once.
    ASSERT_EQ(Time::FrameCount(), 0);
    SceneTransitioner first{{TransitionTemplates::Fade}};
    EXPECT_TRUE(first.Intro().IsDone()) << "the window shows nothing yet that it could hide";
    EXPECT_EQ(veil(), 1);
    session.Await(first.Outro());

    SceneTransitioner later{{TransitionTemplates::Fade}};
    const auto intro = later.Intro();
    session.StepFrames(2);
    EXPECT_FALSE(intro.IsDone());
    EXPECT_GT(veil(), 0);
    EXPECT_LT(veil(), 1);
    session.Await(intro);
    EXPECT_EQ(veil(), 1);
}

TEST_F(Transition, TheWallZigzagsInPairsOfTen)
{
    auto& wall = Root().CreateChild("Wall").AddComponent<TumbixTransitioner>();
    for (int round = 0; round < 5; ++round) {
        const double start = Time::Now();
        session.Await(wall.Intro());
        EXPECT_NEAR(Time::Now() - start, 0.7125 + HeadlessSession::FrameLength, 2 * HeadlessSession::FrameLength);

        const DrawList& drawn = session.Drawn();
        ASSERT_EQ(drawn.size(), 2 * 16);
        // Reads the digit at the end of the picture's path, so a path ending in 7 gives 7.
        const auto value = [&](std::size_t index) { return drawn[index].GetPicture()->path.back() - '0'; };
        for (std::size_t lower = 0; lower < drawn.size(); lower += 2) {
            EXPECT_EQ(value(lower) + value(lower + 1), 10);
            EXPECT_EQ(drawn[lower].rect.y, drawn[lower + 1].rect.Bottom());
            // Compares with the pair two places back. In 7, 8, 9, 8 the 9 differs from the 7 by 2,
            // while the last 8 equals the 8 before the turn, because the pair between them is 9.
            // The same holds around 1. The first two pairs have nothing to compare with.
            if (lower >= 4) {
                const bool turnsRound = value(lower - 2) == 1 || value(lower - 2) == 9;
                EXPECT_EQ(std::abs(value(lower) - value(lower - 4)), turnsRound ? 0 : 2);
            }
        }
        session.Await(wall.Outro());
        EXPECT_THAT(session.Drawn(), IsEmpty());
    }
}

TEST_F(Transition, TheWallPlaysTheSoundOfItsCreaturesMeetingOrSaysThatItHasNone)
{
    auto& wall = static_cast<TumbixTransitioner&>(TransitionTemplates::Find(TransitionTemplates::Wall)(Root()));
    wall.PlaySound();
    EXPECT_EQ(session.audio.effects.size(), 1);
    wall.tumbixTogetherSound = nullptr;
    wall.PlaySound();
    EXPECT_THAT(session.Problems(), ElementsAre("m_TumbixTogetherSound not defined"));
}

TEST(FillScreenTest, FillsTheViewOrKeepsThePicturesProportions)
{
    HeadlessSession session{{.display = {.size = {400, 800}}}};
    const auto scaleWith = [](FillScreen::Settings settings) {
        auto& parent = Scenes().Persistent().CreateObject("Parent");
        parent.scale = {2, 2};
        return parent.CreateChild("Quad").AddComponent<FillScreen>(settings).Object().scale;
    };
    const Picture wide{.width = 200, .height = 100};
    // The parent's scale of 2 multiplies these values. {2.5, 5} spans 5 by 10, the 1:2 shape of
    // the 400 by 800 display; {5, 2.5} spans 10 by 5, the 2:1 shape of the picture.
    EXPECT_EQ(scaleWith({}), (Vector2{2.5f, 5}));
    EXPECT_EQ(scaleWith({.keepRatio = true, .picture = &wide}), (Vector2{5, 2.5f}));
}

} // namespace
} // namespace Glimmerax::Testing
