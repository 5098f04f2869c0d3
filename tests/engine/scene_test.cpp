/*
 * Drives scenes, components, services and the screen through a headless session and checks what
 * they do from frame to frame. Components and services write their callbacks into a shared trace,
 * so most of the order rules are checked by comparing that list. Time moves on when a test steps
 * the session or awaits something through it, and awaiting a load can run frames too. Other tests
 * read clocks, the draw list or the screen size instead of the trace.
 */
#include "engine/canvas/canvas.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "engine/tasks/waiting.h"
#include "platform/headless/headless_session.h"

#include <gmock/gmock.h>

namespace Glimmerax::Engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Trace = std::vector<std::string>;

// Notes each lifecycle callback in the trace. The task started from OnEnable adds two more
// entries, which show where waits for the next frame and for the end of the frame resume among the
// callbacks.
class Probe : public Component {
public:
    explicit Probe(Trace& trace) : m_trace(trace) {}

private:
    Task<> Wait()
    {
        co_await NextFrame();
        m_trace.push_back("task");
        co_await EndOfFrame();
        m_trace.push_back("end of frame");
    }
    void Awake() override { m_trace.push_back("awake"); }
    void OnEnable() override
    {
        m_trace.push_back("enable");
        // Nobody awaits this task; it goes on by itself and notes "task" between update and late,
        // and "end of frame" after draw.
        Wait();
    }
    void Start() override { m_trace.push_back("start"); }
    void FixedUpdate() override { m_trace.push_back("fixed"); }
    void Update() override { m_trace.push_back("update"); }
    void LateUpdate() override { m_trace.push_back("late"); }
    void OnGUI() override { m_trace.push_back("draw"); }
    void OnDisable() override { m_trace.push_back("disable"); }
    void OnDestroy() override { m_trace.push_back("destroy"); }
    void OnApplicationQuit() override { m_trace.push_back("quit"); }

    Trace& m_trace;
};

struct Thrower : Component {
    void Update() override { throw InvalidOperationException{"oops"}; }
};

// Notes each service callback together with its letter, such as "tick a". The destructor writes
// too, so the trace tells being disposed from being destroyed.
template <char Name>
struct Service : IInitializable, ITickable, IDisposable, ILateDisposable {
    explicit Service(Trace& log) : trace(log) {}
    ~Service() override { Note("destroy"); }
    void Initialize() override { Note("initialize"); }
    void Tick() override { Note("tick"); }
    void Dispose() override { Note("dispose"); }
    void LateDispose() override { Note("late"); }
    void Note(const char* what) { trace.push_back(std::string{what} + ' ' + Name); }
    Trace& trace;
};

// Holds the trace and the session that a test runs in. The session is optional so that a test can
// end it early and look at what the shutdown left in the trace.
struct SceneLife : testing::Test {
    Trace Taken() { return std::exchange(trace, {}); }
    Handle<Scene> Load(SceneLoadRequest request) { return session->Await(Scenes().Load(std::move(request))); }

    // Must stand before the session: members are destroyed in reverse order, and components still
    // write to the trace while the session shuts down.
    Trace trace;
    std::optional<Platform::HeadlessSession> session{std::in_place};
};

TEST_F(SceneLife, AFrameCallsComponentsInOrderAndOutlivesAnException)
{
    const Handle<SceneObject> object = Scenes().Persistent().CreateObject("Probe");
    object->AddComponent<Thrower>();
    object->AddComponent<Probe>(trace);
    // Awake and enable run inside AddComponent, while start waits for the first frame.
    EXPECT_THAT(Taken(), ElementsAre("awake", "enable"));

    // Destroy takes effect at the end of the frame, so the object still goes through the whole
    // step before "disable" and "destroy".
    object->Destroy();
    // A step of 0.045 seconds is long enough for two fixed updates but brings a single update.
    session->Step(0.045);
    EXPECT_THAT(trace, ElementsAre("start", "fixed", "fixed", "update", "task", "late", "draw", "end of frame",
                                   "disable", "destroy"));
    EXPECT_FALSE(object);
    // The Thrower was added first, yet the Probe beside it got its update; the exception ends up
    // in the session's problems.
    EXPECT_THAT(session->Problems(), ElementsAre("InvalidOperationException: oops"));
}

/// A routine that keeps its component alive while it runs, as a view's visibility does.
struct Keeper : Component {
    Routine Hold(Trace* trace)
    {
        // Lives in the coroutine's frame, so the component cannot be freed while the routine
        // exists. A routine started on a dying component would therefore keep it alive for good,
        // as the loop never ends.
        const auto self = shared_from_this();
        for (;;) {
            trace->push_back(self ? "held" : "lost");
            co_yield WaitForNextFrame{};
        }
    }
};

/// Asks a sibling for a routine as it goes, as a controller torn down after its busy indicator does.
struct Latecomer : Component {
    Latecomer(Keeper& keeper, Trace& trace, std::optional<Task<>>& asked) : keeper(keeper), trace(trace), asked(asked)
    {}
    void OnDestroy() override { asked = keeper.StartRoutine(keeper.Hold(&trace)); }
    Keeper& keeper;
    Trace& trace;
    std::optional<Task<>>& asked;
};

TEST_F(SceneLife, AComponentWhoseObjectIsGoneStartsNoRoutine)
{
    SceneObject& parent = Scenes().Persistent().CreateObject("Parent");
    auto& keeper = parent.CreateChild("Keeper").AddComponent<Keeper>();
    const std::weak_ptr<Component> kept = keeper.shared_from_this();
    std::optional<Task<>> asked;
    parent.CreateChild("Latecomer").AddComponent<Latecomer>(keeper, trace, asked);
    parent.Destroy();
    session->Step();

    // OnDestroy ran and got a task back, but one that is already done and carries a cancellation.
    // The empty trace shows that the body of Hold never reached its first entry, and the expired
    // pointer that nothing still owns the keeper.
    ASSERT_TRUE(asked);
    EXPECT_TRUE(asked->IsDone());
    EXPECT_TRUE(IsCancellation(asked->Error()));
    EXPECT_THAT(trace, IsEmpty());
    EXPECT_TRUE(kept.expired());
}

TEST_F(SceneLife, GameTimeStandsStillInAPauseAndDoesNotLeapAfterAStall)
{
    session->GetRuntime().SetPaused(true);
    session->RunFor(10);
    EXPECT_TRUE(session->audio.paused);
    session->GetRuntime().SetPaused(false);
    session->Step(0.1);
    // The ten paused seconds count for the real time alone: 10 + 0.1 there, 0.1 here.
    EXPECT_NEAR(Time::Now(), 0.1, 1e-6);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 10.1, 1e-6);
    session->Step(60);
    // The step of 60 seconds may add less than 0.4 to the 0.1 reached so far.
    EXPECT_LT(Time::Now(), 0.5);
}

/// What a component saw of its clock.
struct Watch : Component {
    Task<> Wait(double seconds)
    {
        co_await Delay(seconds);
        waited = Time::Now();
    }
    void FixedUpdate() override { ++fixedSteps; }
    void Update() override
    {
        updated = Time::Now();
        deltas += Time::Delta();
        // Taking the value and leaving 0 behind starts one wait for each request, not one on every
        // update.
        if (const double seconds = std::exchange(wait, 0))
            Wait(seconds);
    }
    void OnGUI() override { drawn = Time::Now(); }

    int fixedSteps = 0;
    double updated = 0;
    double drawn = 0;
    double deltas = 0;
    double wait = 0;
    double waited = 0;
};

TEST_F(SceneLife, AHeldSceneStandsStillAndThenGoesOnFromWhereItStood)
{
    // Set by the build functions during the loads below, and valid as long as those scenes stay
    // loaded.
    Watch* game = nullptr;
    Watch* menu = nullptr;
    Scenes().Define(
        {.name = "Game", .build = [&](Scene& scene) { game = &scene.CreateObject("W").AddComponent<Watch>(); }});
    Scenes().Define(
        {.name = "Menu", .build = [&](Scene& scene) { menu = &scene.CreateObject("W").AddComponent<Watch>(); }});
    const auto scene = Load({"Game"});
    Load({"Menu", LoadSceneMode::Additive});
    session->RunFor(1);
    const double stood = game->drawn;
    auto hold = Scenes().Hold(*scene);
    // A scene stands still until its last hold is gone. The first hold ends after one second and
    // this one after two, which is why the menu gets to stood + 2 while the game stays at stood.
    auto overlapping = Scenes().Hold(*scene);
    session->RunFor(1);
    hold.Dispose();
    // Taken while the first hold is already disposed of, so an equal count a second later shows
    // that the other one is enough.
    const int fixedSteps = game->fixedSteps;
    session->RunFor(1);

    EXPECT_TRUE(scene->IsHeld());
    EXPECT_EQ(game->fixedSteps, fixedSteps);
    EXPECT_LT(game->updated, stood + 0.02);
    EXPECT_NEAR(game->drawn, stood, 1e-9) << "drawn as it stood";
    EXPECT_NEAR(menu->updated, stood + 2, 0.02) << "the other scene goes on";

    overlapping.Dispose();
    // Cleared so that the sum covers the half second after the release and nothing from before the
    // hold.
    game->deltas = 0;
    game->wait = 1;
    session->RunFor(0.5);
    EXPECT_FALSE(scene->IsHeld());
    EXPECT_NEAR(game->updated, stood + 0.5, 0.02);
    EXPECT_NEAR(game->deltas, 0.5, 0.02);
    EXPECT_EQ(game->waited, 0) << "a wait lasts as long on the scene's clock";
    session->RunFor(1);
    // The wait starts after two held seconds and lasts one. Inside the task Time::Now() gives the
    // program's time, hence stood + 3, where an update of the scene would read about stood + 1 at
    // that moment.
    EXPECT_NEAR(game->waited, stood + 3, 0.05) << "tasks keep the program's clock";
}

TEST_F(SceneLife, ASingleLoadReplacesAllButWhatIsKept)
{
    Scenes().Define({.name = "A", .build = [&](Scene& scene) {
                         // Disabled before its first frame, so its Update does not throw and add a
                         // problem.
                         scene.CreateObject("Gone").AddComponent<Thrower>().SetEnabled(false);
                         scene.CreateObject("Kept").AddComponent<Probe>(trace).Object().KeepAcrossScenes();
                     }});
    Scenes().Define({.name = "B"});
    const auto a = Load({"A"});
    Load({"B", LoadSceneMode::Additive});
    EXPECT_EQ(Scenes().Active().Name(), "A");
    // Replaces both A and the B that was added beside it, so one scene is left. The kept object is
    // still found although the scene it was built in is gone.
    Load({"B"});

    EXPECT_FALSE(a);
    EXPECT_EQ(Scenes().Loaded().size(), 1u);
    EXPECT_FALSE(Scenes().FindObject("Gone"));
    EXPECT_TRUE(Scenes().FindObject("Kept"));
    // Throws away the entries up to here, so that the trace holds nothing but the shutdown.
    Taken();
    session.reset();
    EXPECT_THAT(trace, ElementsAre("quit", "disable", "destroy"));
}

TEST_F(SceneLife, ServicesLiveInBindingOrderAndChildrenSeeTheirParents)
{
    // Gives the services their Trace: the types after the service in BindSingle are what its
    // constructor takes.
    Application::Services().BindReference(trace);
    Scenes().Define({.name = "Profile",
                     .install =
                         [](Container& container) {
                             container.BindSingle<Service<'a'>, Trace>();
                             container.BindSingle<Service<'b'>, Trace>();
                         },
                     .contractNames = {"Profile"}});
    Scenes().Define({.name = "Menu", .parentContractNames = {"Profile"}});
    // Menu names a parent contract that no loaded scene offers yet, so it cannot load.
    EXPECT_THROW(Load({"Menu"}), InvalidOperationException);

    const auto profile = Load({"Profile"});
    EXPECT_THAT(Taken(), ElementsAre("initialize a", "initialize b"));
    const auto menu = Load({"Menu", LoadSceneMode::Additive});
    // The load of Menu ran one frame, in which the parent's services ticked once each.
    EXPECT_THAT(Taken(), ElementsAre("tick a", "tick b"));
    EXPECT_EQ(&menu->Resolve<Service<'a'>>(), &profile->Resolve<Service<'a'>>());
    EXPECT_EQ(menu->GetContainer().ResolveAll<ITickable>().size(), 2u);

    // Unloading the parent disposes of its services at once, but Menu can still resolve them, so
    // they are destroyed when Menu goes too. Disposal follows the binding order, destruction the
    // reverse.
    session->Await(Scenes().Unload("Profile"));
    EXPECT_THAT(Taken(), ElementsAre("tick a", "tick b", "dispose a", "dispose b", "late a", "late b"));
    session->Await(Scenes().Unload("Menu"));
    EXPECT_THAT(Taken(), ElementsAre("destroy b", "destroy a"));
}

struct Stacker : Component {
    void OnGUI() override
    {
        const Picture* picture = Resources::LoadPicture("Images/Icon");
        for (const auto& [layer, order, name] : drawn) {
            // Layer and order are state that the following draw calls pick up, so they must be set
            // before the label and the picture.
            Canvas::State().layer = layer;
            Canvas::State().order = order;
            Canvas::DrawLabel({}, name);
            Canvas::DrawPicture({}, picture);
        }
    }
    std::vector<std::tuple<Layer, float, std::string>> drawn;
};

TEST_F(SceneLife, TheDrawListIsStackedByLayerAndOrderAndKeepsTheOrderOfEquals)
{
    auto& stacker = Scenes().Persistent().CreateObject("Stacker").AddComponent<Stacker>();
    stacker.drawn = {{Layer::Cover, 0, "e"},     {Layer::Interface, 2, "c"}, {Layer::Interface, -1, "a"},
                     {Layer::Interface, 2, "d"}, {Layer::Scenery, 5, "z"},   {Layer::Interface, 0, "b"}};
    const auto labels = [&] {
        std::string text;
        for (const DrawItem& item : session->Drawn()) {
            if (item.GetLabel())
                text += item.GetLabel()->text;
        }
        return text;
    };
    session->Step();
    // The layer counts before the order: "z" comes first despite its 5, and "e" last with 0.
    // Within Interface the orders -1, 0, 2, 2 give "abcd", where "c" stays ahead of "d" because it
    // was drawn first.
    EXPECT_EQ(labels(), "zabcde");
    EXPECT_EQ(session->Drawn().size(), 12U);
    // The first item is the label "z"; its picture has the same layer and order and so stays right
    // behind it.
    EXPECT_EQ(session->Drawn()[1].GetPicture(), Resources::LoadPicture("Images/Icon"));

    stacker.drawn.erase(stacker.drawn.begin(), stacker.drawn.begin() + 3);
    session->Step();
    EXPECT_EQ(labels(), "zbd");
}

TEST_F(SceneLife, AFailedLoadOrDefinitionLeavesNothingBehind)
{
    struct Egg;
    struct Hen {
        Egg& egg;
    };
    struct Egg {
        Hen& hen;
    };
    Scenes().Define({.name = "Circle",
                     .install =
                         [](Container& container) {
                             // Hen needs an Egg and Egg needs a Hen, so neither can be made first
                             // and the load has to fail.
                             container.BindSingle<Hen, Egg>().NonLazy();
                             container.BindSingle<Egg, Hen>();
                         },
                     .build = [&](Scene& scene) { scene.CreateObject("Probe").AddComponent<Probe>(trace); }});
    EXPECT_THROW(Load({"Unknown"}), ArgumentException);
    EXPECT_THROW(Load({"Circle"}), InvalidOperationException);
    // A second definition of a name is refused, and the first stays.
    EXPECT_THROW(Scenes().Define({.name = "Circle"}), InvalidOperationException);
    // Still throws, whereas the refused definition, having no services, would have nothing
    // circular to fail on.
    EXPECT_THROW(Load({"Circle"}), InvalidOperationException);
    EXPECT_THAT(Scenes().Loaded(), IsEmpty());
    EXPECT_THAT(trace, IsEmpty());
}

TEST_F(SceneLife, OnlyTheNextSceneTakesANewWindowSize)
{
    Scenes().Define({.name = "Context", .hasLayout = false});
    Scenes().Define({.name = "Menu"});
    Load({"Context"});
    Load({"Menu", LoadSceneMode::Additive});
    session->ResizeWindow({1920, 1080});
    session->Await(Scenes().Unload("Menu"));
    // Neither the resize nor the unload changes the size; the load of Menu below takes it from the
    // window.
    EXPECT_EQ(Screen::Width(), 1024);
    Load({"Menu", LoadSceneMode::Additive});
    EXPECT_EQ(Screen::Width(), 1920);
}

TEST_F(SceneLife, TheScreenTurnsAtTheNextFrameAndKeepsItsTurnForTheNextScene)
{
    using enum Screen::Orientation;
    Scenes().Define({.name = "Menu"});
    Load({"Menu"});
    ASSERT_EQ(Screen::Size(), (Vector2{1024, 768}));
    EXPECT_EQ(Screen::CurrentOrientation(), LandscapeLeft);

    Screen::RequestOrientation(PortraitUpsideDown);
    EXPECT_EQ(Screen::Width(), 1024) << "a turn waits for the next frame";
    session->StepFrames(1);
    EXPECT_EQ(Screen::Size(), (Vector2{768, 1024}));
    EXPECT_EQ(Screen::CurrentOrientation(), PortraitUpsideDown);

    // The window keeps its sides; a new scene takes them as the screen's turn has them.
    session->ResizeWindow({1920, 1080});
    Load({"Menu"});
    EXPECT_EQ(Screen::Size(), (Vector2{1080, 1920}));

    // Turning by itself, the screen goes the way the window lies unless that way is not allowed.
    Screen::RequestOrientation(AutoRotation);
    session->StepFrames(1);
    EXPECT_EQ(Screen::CurrentOrientation(), Portrait) << "an automatic turn starts from where the screen is";
    // With both portrait ways forbidden the automatic turn must leave Portrait at the next frame,
    // and the sides swap from 1080 by 1920 to 1920 by 1080.
    Screen::SetRotations(
        {.landscapeLeft = true, .landscapeRight = true, .portrait = false, .portraitUpsideDown = false});
    session->StepFrames(1);
    EXPECT_EQ(Screen::Size(), (Vector2{1920, 1080}));
    EXPECT_EQ(Screen::CurrentOrientation(), LandscapeLeft);
}

} // namespace
} // namespace Glimmerax::Engine
