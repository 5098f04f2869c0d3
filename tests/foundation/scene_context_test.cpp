/*
 * Checks what a scene load does to the tree of loaded scenes: which scenes go, where the new one
 * hangs and whose services it can resolve. A load is asked of the loader in some scene's
 * container, and its mode and relationship are read from that scene's place in the tree. Tree()
 * turns the outcome into a text to compare. The later tests reach the same loaders through a
 * component, a command and the display.
 */
#include "engine/canvas/canvas.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "foundation/scenes/commands.h"
#include "foundation/scenes/scene_context_extensions.h"
#include "foundation/scenes/scene_context_mono_loader.h"
#include "foundation/transitions/scene_transitioner.h"
#include "tests/foundation/fixture.h"

namespace Glimmerax::Testing {
namespace {

using namespace SceneContexts;
using enum SceneContextRelationship;
using enum LoadSceneMode;

class SceneContext : public FoundationTest {
protected:
    // The loader is installed before any scene exists, so that scene containers can resolve it.
    // Define only registers a scene; nothing is loaded yet.
    SceneContext()
    {
        SceneContextLoader::Install(Application::Services());
        Scenes().Define({.name = "Profile", .contractNames = {"Player"}});
        for (const char* name : {"Menu", "Popup", "Play"})
            Scenes().Define({.name = name});
    }

    // An empty name means the persistent scene, above all loaded ones. Any other scene must be
    // loaded, since the result of Find is dereferenced.
    static ISceneContextLoader& LoaderOf(const std::string& scene)
    {
        return (scene.empty() ? Scenes().Persistent() : *Scenes().Find(scene)).Resolve<ISceneContextLoader>();
    }
    // Dereferences the result, so a load that is expected to give null has to call LoadSceneAsync
    // directly.
    void Load(const std::string& from, const char* scene, LoadSceneMode mode, SceneContextRelationship relationship)
    {
        EXPECT_EQ(session.Await(LoaderOf(from).LoadSceneAsync(scene, mode, relationship))->Context()->Name(), scene);
    }
    // Gives "Profile Profile>Menu Menu>Popup". The first load is Single at the top and clears
    // whatever was there, so loops can call this again for each case.
    void LoadProfileMenuAndPopup()
    {
        Load("", "Profile", Single, None);
        Load("Profile", "Menu", Single, Child);
        Load("Menu", "Popup", Additive, Child);
    }
    /// Each loaded scene, after its parent: "Profile Profile>Menu".
    static std::string Tree()
    {
        std::vector<std::string> scenes;
        for (const auto& scene : Scenes().Loaded()) {
            // Empty for a scene at the top, which is then written without a parent.
            const auto parent = SceneContextExtensions::GetParentContext(*scene);
            scenes.push_back((parent ? parent->Name() + ">" : "") + scene->Name());
        }
        return fmt::to_string(fmt::join(scenes, " "));
    }
    /// Loads "Lobby" with a wall of its own and a component that goes on to another scene behind it.
    Handle<SceneContextMonoLoader> LoadMenuThatGoesTo(const char* scene, SceneContextMonoLoader::LoadEvent event)
    {
        // Runs when the scene is loaded and not at Define, so it captures copies of the arguments.
        Scenes().Define({.name = "Lobby", .build = [=](Scene& menu) {
                             auto& object = menu.CreateObject("Loader");
                             Transitions::TransitionerMonoInstaller::Install(
                                 menu.GetContainer(),
                                 object.AddComponent<Transitions::SceneMonoTransitioner>(
                                     Transitions::SceneTransitioner::Settings{Transitions::TransitionTemplates::Wall}));
                             // Single with Sibling makes the new scene take the place of Lobby
                             // itself, below Profile.
                             object.AddComponent<SceneContextMonoLoader>(
                                 menu.GetContainer(),
                                 SceneContextMonoLoader::Settings{true, event, {scene}, Single, Sibling});
                         }});
        Load("", "Profile", Single, None);
        Load("Profile", "Lobby", Single, Child);
        return Scenes().FindObject("Loader")->GetComponent<SceneContextMonoLoader>();
    }
};

// The relationship picks the parent and Single clears what lies below it. From Menu, Sibling means
// Profile, so Menu and Popup go; Child means Menu, so only Popup goes; None clears everything.
// Profile has no loaded parent, so its Sibling clears everything too.
TEST_F(SceneContext, ALoadReplacesOnlyWhatLiesBelowItsParent)
{
    const struct {
        const char* from;
        const char* scene;
        LoadSceneMode mode;
        SceneContextRelationship relationship;
        const char* tree;
    } cases[] = {
        {"Menu", "Play", Single, Sibling, "Profile Profile>Play"},
        {"Menu", "Menu", Single, Sibling, "Profile Profile>Menu"},
        {"Menu", "Play", Single, Child, "Profile Profile>Menu Menu>Play"},
        {"Menu", "Play", Additive, Sibling, "Profile Profile>Menu Menu>Popup Profile>Play"},
        {"Menu", "Play", Single, None, "Play"},
        {"Profile", "Play", Single, Sibling, "Play"},
    };
    for (const auto& c : cases) {
        LoadProfileMenuAndPopup();
        Load(c.from, c.scene, c.mode, c.relationship);
        EXPECT_EQ(Tree(), c.tree);
    }
    EXPECT_THAT(session.Problems(), IsEmpty());
}

TEST_F(SceneContext, UnloadsNewestFirstAndTheNewSceneSeesItsParentsServices)
{
    LoadProfileMenuAndPopup();
    const auto progress = std::make_shared<int>(7);
    // Bound after Profile was loaded and before Play is, so Play must find it through its parent.
    // The addresses are compared below to show that it is the same object and not a copy.
    Scenes().Find("Profile")->GetContainer().BindInstance(progress);
    std::vector<std::string> unloaded;
    const auto listening = Scenes().sceneUnloaded.Subscribe([&](const auto& name) { unloaded.push_back(name); });

    // Binds into the new scene's own container. It uses long so that it cannot be confused with
    // the int from Profile.
    const auto bindChapter = [](Container& container) { container.BindInstance(std::make_shared<long>(3)); };
    const auto play = session.Await(LoaderOf("Menu").LoadSceneAsync("Play", Single, Sibling, {bindChapter}))->Context();
    // Children go before their parents.
    EXPECT_THAT(unloaded, ElementsAre("Popup", "Menu"));
    EXPECT_EQ(&play->Resolve<int>(), progress.get());
    EXPECT_EQ(play->Resolve<long>(), 3);
}

TEST_F(SceneContext, AnImpossibleLoadFailsBeforeAnythingIsUnloaded)
{
    LoadProfileMenuAndPopup();
    // The persistent scene has no parent, so nothing can be loaded beside it.
    EXPECT_THROW(Load("", "Play", Single, Sibling), InvalidOperationException);
    EXPECT_THROW(Load("Menu", "Nowhere", Single, Sibling), ArgumentException);
    EXPECT_THROW(Load("Menu", "Play", Single, SceneContextRelationship{7}), ArgumentOutOfRangeException);
    // The search goes by contract and not by scene name, and neither Menu's ancestors nor their
    // contracts offer "Popup".
    EXPECT_THAT([&] { session.Await(LoaderOf("Menu").LoadSceneInAncestorContext("Popup", "Play", Single, Child)); },
                ThrowsMessage<InvalidOperationException>("Scene Menu has no ancestor with contract Popup"));
    EXPECT_EQ(Tree(), "Profile Profile>Menu Menu>Popup");
}

TEST_F(SceneContext, ALoadIntoAContextThatAnotherLoadTookAwayLoadsNothing)
{
    // The loader of a scene that has gone since.
    for (const auto relationship : {Child, Sibling}) {
        LoadProfileMenuAndPopup();
        // Shared ownership keeps the loader alive after its scene has been unloaded.
        const auto kept = Scenes().Find("Menu")->GetContainer().ResolveShared<ISceneContextLoader>();
        Load("", "Play", Single, None);
        // A lost context gives null without an exception, and the check at the end shows that it
        // is not logged as a problem either.
        EXPECT_EQ(session.Await(kept->LoadSceneAsync("Popup", Single, relationship)), nullptr);
        EXPECT_EQ(Tree(), "Play");
    }

    // A load whose context goes as it would come, or while it still unloads what lay below it.
    for (const bool twoBelow : {false, true}) {
        LoadProfileMenuAndPopup();
        if (twoBelow)
            Load("Menu", "Play", Additive, Child);
        // Both loads are started before either is awaited, so they overlap. The second takes away
        // Menu, below which the first wants to put Play. With two scenes below Menu, the first has
        // more to unload before it can notice.
        auto below = LoaderOf("Menu").LoadSceneAsync("Play", Single, Child);
        auto replacing = LoaderOf("").LoadSceneAsync("Profile", Single, None);
        EXPECT_EQ(session.Await(below), nullptr) << twoBelow;
        EXPECT_EQ(session.Await(replacing)->Context()->Name(), "Profile");
        EXPECT_EQ(Tree(), "Profile") << twoBelow;
    }
    EXPECT_THAT(session.Problems(), IsEmpty());
}

TEST_F(SceneContext, ContractsFindAnAncestorOrAParent)
{
    SceneContextSettingsInstaller{{{{{"Level"}, "Player"}}}}.InstallBindings(Application::Services());
    Scenes().Define({.name = "Level", .parentContractNames = {"Player"}});
    LoadProfileMenuAndPopup();

    // Level asks for a parent with the contract "Player", which Profile has, so it lands there
    // although Menu was asked for a child. Popup, below Menu, still goes, while Menu stays.
    Load("Menu", "Level", Single, Child);
    EXPECT_EQ(Tree(), "Profile Profile>Menu Profile>Level");
    // Climbs from Menu to Profile, which has the contract, and clears all that lies below it,
    // Level included.
    session.Await(LoaderOf("Menu").LoadSceneInAncestorContext("Player", "Popup", Single, Child));
    EXPECT_EQ(Tree(), "Profile Profile>Popup");
}

TEST_F(SceneContext, AComponentReplacesItsOwnSceneBehindATransitionOnce)
{
    LoadMenuThatGoesTo("Play", SceneContextMonoLoader::LoadEvent::EscapeReleased);
    session.TapKey(Key::Escape);
    // The second key press comes while the first load is under way and must not start another.
    session.TapKey(Key::Escape);
    ASSERT_TRUE(session.RunUntil([] { return static_cast<bool>(Scenes().Find("Play")); }));
    // Play is already loaded while the transition still covers the screen.
    EXPECT_FALSE(session.Drawn().empty());

    // Leaves the transition time to finish and to remove its object.
    session.RunFor(2);
    EXPECT_EQ(Tree(), "Profile Profile>Play");
    EXPECT_FALSE(Scenes().FindObject("Transition"));
    EXPECT_THAT(session.Problems(), IsEmpty());
}

TEST_F(SceneContext, AFailedLoadIsLoggedAndUncoversTheScreen)
{
    // With the event Never, only the calls below start a load.
    const auto loader = LoadMenuThatGoesTo("Nowhere", SceneContextMonoLoader::LoadEvent::Never);
    // The failure is logged by the component, so awaiting it does not throw.
    session.Await(loader->LoadAsync());
    session.Step();
    EXPECT_TRUE(session.Logged("There is no scene named Nowhere"));
    EXPECT_FALSE(loader->IsLoaded());
    // Nothing drawn means that the wall has been taken away again, though no scene came.
    EXPECT_THAT(session.Drawn(), IsEmpty());

    loader->settings.sceneToLoad = {"Profile"};
    loader->Load();
    // The message is there right after the call, without a step.
    EXPECT_TRUE(session.Logged("Scene Profile already loaded, skipping load"));
}

TEST_F(SceneContext, CommandsLoadBelowTheApplicationAndWriteToTheLog)
{
    Load("", "Profile", Single, None);
    float progress = 0;
    session.Await(Commands::LoadSceneCommand{"Play", Additive}.Execute({}, [&](float done) { progress = done; }));
    // Play stands beside Profile without a parent, because the command loads from the top.
    EXPECT_EQ(Tree(), "Profile Play");
    EXPECT_EQ(progress, 1);

    Commands::DebugLogCommand{"Tag", "value", LogType::Warning}.Execute();
    // A warning counts as a problem, with tag and value joined by a colon.
    EXPECT_THAT(session.Problems(), ElementsAre("Tag: value"));
}

/// Covers the screen with one picture.
class WholeScreenPicture : public Component {
public:
    explicit WholeScreenPicture(const char* name) : picture(Resources::LoadPicture(name)) {}

    // Public so that a test can swap the picture of a scene already on the screen.
    const Picture* picture;

private:
    void OnGUI() override { Canvas::DrawPicture(Screen::Bounds(), picture); }
};

TEST(SceneContextPictures, ANewSceneOnTheScreenLetsGoOfWhatOnlyTheScenesThatItReplacedShowed)
{
    HeadlessSession session{{.audience = Platform::QtDisplay::Audience::Player}};
    SceneContextLoader::Install(Application::Services());
    constexpr const char* Ground = "Images/fond/Fond1";
    for (const auto& [name, picture] : {std::pair{"Before", Ground}, std::pair{"After", "Images/Icon"}}) {
        // The picture is captured by value, since the scene is built only after this loop has
        // ended.
        Scenes().Define({.name = name, .build = [picture](Scene& scene) {
                             scene.CreateObject("Picture").AddComponent<WholeScreenPicture>(picture);
                         }});
    }
    IDisplay& display = session.GetRuntime().platform.Display();
    // Waits until the display no longer holds back the window, so each scene has really been shown
    // before the next one replaces it.
    const auto show = [&](const char* scene) {
        session.Await(Scenes().Persistent().Resolve<ISceneContextLoader>().LoadSceneAsync(scene, Single, None));
        ASSERT_TRUE(session.RunUntil([&] { return !display.HoldsBack(); }, 5));
    };
    show("Before");
    show("After");

    // Shown again, the ground of the scene that went is painted anew, and the window waits for it meanwhile.
    Scenes().FindObject("Picture")->GetComponent<WholeScreenPicture>()->picture = Resources::LoadPicture(Ground);
    // One step draws the swapped picture. Had it been kept from the first scene, the window would
    // have nothing to wait for.
    session.Step();
    EXPECT_TRUE(display.HoldsBack());
    EXPECT_THAT(session.Problems(), IsEmpty());
}

} // namespace
} // namespace Glimmerax::Testing
