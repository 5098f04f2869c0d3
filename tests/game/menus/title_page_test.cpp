/*
 * Drives the title page, its age gate for parents and the about page, and checks their labels,
 * their fades and the scenes they lead to. Some tests start the game by itself and others through
 * a host that allows less, which changes the buttons on offer. The tests of the animation step one
 * frame at a time and compare what is drawn before and after. Where several ways or passes share
 * one game or folder, each has to leave it ready for the next.
 */
#include "game/menus/title/intro_menu.h"
#include "tests/game/fake_host.h"
#include "tests/game/running_game.h"

#include <set>

namespace Glimmerax::Algebra {
namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

constexpr const char* GateTitle = "For grown-ups";
constexpr Vector2 OnGate{512, 450};
constexpr Vector2 BesideGate{60, 400};

TEST(TitlePage, GreetsANewPlayerWithMusicAndLeadsToTheMapThroughBlack)
{
    RunningGame game;
    EXPECT_THAT(game.session.Labels(), UnorderedElementsAre("Play", "Options", "Quit", "For parents"));
    EXPECT_EQ(game.session.audio.music.path, "Sons/SndLoop_Game_WhilePlaying");

    game.Tap("ButPlay");
    // A second button pressed during the fade must do nothing: the game still goes to the map, and
    // only one click is heard.
    game.Tap("ButOptions");
    game.session.RunFor(0.15);
    EXPECT_EQ(game.SceneName(), "Intro");
    // About half black after 0.15 seconds, so the whole fade takes some 0.3 seconds and fits into
    // the 0.5 allowed below.
    EXPECT_NEAR(game.session.FindPicture("Images/Fx/black64")->tint.a, 0.5, 0.1);

    ASSERT_TRUE(game.Reaches("ScMenuChap", 0.5));
    // The map opens under a black that is still nearly full and then clears, so the change of
    // scene itself is not seen.
    EXPECT_GT(game.session.FindPicture("Images/Fx/black64")->tint.a, 0.9);
    game.session.RunFor(1);
    EXPECT_FALSE(game.session.FindPicture("Images/Fx/black64"));
    EXPECT_EQ(game.session.audio.TimesPlayed("Sons/click_sound"), 1);
    EXPECT_THAT(game.Problems(), IsEmpty());
}

TEST(TitlePage, FadesInOnTheGamesScreensButLeavesAHostsToItsOwnTransition)
{
    for (const bool fadesIn : {true, false}) {
        RunningGame game;
        Scenes().Define({.name = "Next", .fadesIn = fadesIn});
        SceneLayout::Find<Menu>(Scenes().Active(), "Menu").LoadScene("Next");
        ASSERT_TRUE(game.session.RunUntil([] { return static_cast<bool>(Scenes().Find("Next")); }, 1));
        // The new scene exists now, and one step lets it draw, with the black over it or without.
        game.session.Step();
        // A host's scene is never hidden behind the game's black.
        EXPECT_EQ(game.session.FindPicture("Images/Fx/black64") != nullptr, fadesIn);
        game.session.RunFor(1.5);
        EXPECT_EQ(game.session.FindPicture("Images/Fx/black64"), nullptr);
    }
}

TEST(TitlePage, QuitsByItsButtonOrTheBackKey)
{
    for (const bool byKey : {false, true}) {
        RunningGame game;
        byKey ? game.session.TapKey(Key::Escape) : game.Tap("ButQuit");
        EXPECT_TRUE(game.session.GetRuntime().quitRequested);
    }
}

TEST(TitlePage, OffersOnlyWhatItsHostAllows)
{
    FakeHost host;
    RunningGame game{{}, [&](auto&) { host.Start("Intro"); }};
    EXPECT_THAT(game.session.Labels(), UnorderedElementsAre("Play", "For parents"));
    EXPECT_FLOAT_EQ(game.Find("ButWeb").GetCanvasRect().Bottom(), 600);

    // Options and Quit are not on offer here, so tapping them must neither leave the page nor
    // quit. The button for parents calls on the host once instead of opening the gate.
    for (const char* button : {"ButOptions", "ButQuit", "ButWeb"})
        game.Tap(button);
    EXPECT_EQ(host.parentAreaVisits, 1);
    EXPECT_FALSE(game.Shows(GateTitle));
    EXPECT_FALSE(game.Find<IntroMenu>("Menu").IsUnloading());
    EXPECT_FALSE(game.session.GetRuntime().quitRequested);
}

TEST(TitlePage, IsInertUnderAModalScreenOrAPopupAndWakesWhenThatIsGone)
{
    RunningGame game;
    // Inert means two things: no label is drawn, and a tap on Play does not start leaving the
    // page.
    const auto isInert = [&] {
        game.Tap("ButPlay");
        return game.session.Labels().empty() && !game.Find<IntroMenu>("Menu").IsUnloading();
    };
    // The flag is static and outlives this game: left set, it would reach title menus in tests
    // that run later in the same process.
    IntroMenu::DisableGUI = true;
    EXPECT_TRUE(isInert());
    IntroMenu::DisableGUI = false;

    std::array<Handle<Yarv::ViewSystem::View>, 2> popups;
    for (auto& popup : popups) {
        SceneObject& object = Scenes().Active().CreateObject("Popup");
        popup = object.AddComponent<Yarv::ViewSystem::View>();
        object.AddComponent<ViewLayerElement>(game.Find<ViewLayer>("PopupViewLayer"));
        game.session.Step();
        popup->SetVisible(false);
        popup->SetVisible(true);
    }
    // The other popup is still open, so hiding this one must not wake the menu.
    popups[0]->SetVisible(false);
    EXPECT_TRUE(isInert());

    // This popup is destroyed without being hidden first, and the menu has to wake all the same.
    // The steps give the destruction time to take effect.
    popups[1]->Object().Destroy();
    game.session.StepFrames(2);
    game.Tap("ButPlay");
    EXPECT_TRUE(game.Reaches("ScMenuChap"));
}

TEST(TitlePage, TurnsItsSwirlThroughAnglesThatComeBackAndItsRaysInSmallSteps)
{
    RunningGame game;
    const auto degrees = [&](const char* picture) { return game.session.FindPicture(picture)->transform.degrees; };
    // The set compares exact float values, so angles that differ only by rounding would count as
    // two.
    std::set<float> swirlAngles;
    float swirlTurned = 0;
    float raysTurned = 0;
    int raysSteps = 0;
    for (int frame = 0; frame < 2 * Time::FramesPerSecond; ++frame) {
        const float swirl = degrees("Images/Title/Swirl");
        const float rays = degrees("Images/Title/Rays");
        game.session.Step();
        // The swirl's five arms look the same after a fifth of a turn.
        const float swirlStep = std::fmod(degrees("Images/Title/Swirl") - swirl + 360, 72);
        // Adding 360 keeps the step positive when an angle wraps: a swirl going from 71 to 0.5
        // gives 289.5, which is 1.5 once the turns of 72 are taken out. A small step backwards
        // would come out close to 72 or 360 and break the limits below.
        const float raysStep = std::fmod(degrees("Images/Title/Rays") - rays + 360, 360);
        EXPECT_LE(swirlStep, 1.7f) << frame;
        EXPECT_LE(raysStep, 0.5f) << frame;
        swirlTurned += swirlStep;
        raysTurned += raysStep;
        raysSteps += raysStep > 0 ? 1 : 0;
        swirlAngles.insert(degrees("Images/Title/Swirl"));
    }
    // 100 and 10 degrees a second, as ever.
    EXPECT_NEAR(swirlTurned, 200, 2);
    EXPECT_NEAR(raysTurned, 20, 0.5);
    // 20 degrees in 40 steps: the rays move half a degree at a time, twenty times a second.
    EXPECT_NEAR(raysSteps, 40, 1);
    // 72 degrees in steps of about 1.67 make some 43 angles, after which the very same values must
    // come round again.
    EXPECT_LE(swirlAngles.size(), 43u);
}

TEST(TitlePage, MovesItsIslandAndFirefliesOnlyAsItsRaysStep)
{
    RunningGame game;
    const auto rays = [&] { return game.session.FindPicture("Images/Title/Rays")->transform.degrees; };
    // Lists the places in drawing order, so two lists are equal only if neither the island nor a
    // firefly has moved.
    const auto places = [&] {
        std::vector<Rect> places;
        for (const DrawItem& item : game.session.Drawn()) {
            const Picture* picture = item.GetPicture();
            if (picture && (picture->path == "Images/Title/Firefly" || picture->path == "Images/Title/Island"))
                places.push_back(item.rect);
        }
        return places;
    };
    const auto start = places();
    ASSERT_EQ(start.size(), 13u);
    int moves = 0;
    for (int frame = 0; frame < 2 * Time::FramesPerSecond; ++frame) {
        const auto before = places();
        const float raysBefore = rays();
        game.session.Step();
        // One move counts however many pictures shift in the frame, and the rays must have turned
        // in that same frame.
        if (places() != before) {
            ++moves;
            EXPECT_NE(rays(), raysBefore) << frame;
        }
    }
    EXPECT_NEAR(moves, 40, 1);
    EXPECT_NE(places(), start);
}

TEST(AgeGate, ClosesWithoutLettingAnyoneThroughUnlessItIsHeld)
{
    RunningGame game;
    auto& session = game.session;
    const auto holdFor2Seconds = [&] {
        session.PressPointer(OnGate);
        session.RunFor(2);
    };
    // Each way starts with the gate open and the pointer up beside it.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"letting go", [&] { holdFor2Seconds(), session.ReleasePointer(OnGate); }},
        {"sliding off", [&] { holdFor2Seconds(), session.MovePointer(BesideGate); }},
        {"a press beside it, even on Play", [&] { game.Tap("ButPlay"); }},
        {"the back key", [&] { session.TapKey(Key::Escape); }},
    };
    for (const auto& [name, close] : ways) {
        game.Tap("ButWeb");
        session.MovePointer(BesideGate);
        session.StepFrames(2);
        ASSERT_TRUE(game.Shows(GateTitle)) << name;

        close();
        // Four seconds is longer than the hold that opens the gate, so a hold that went on
        // counting would show up as a change of scene.
        session.RunFor(4);
        EXPECT_FALSE(game.Shows(GateTitle)) << name;
        ASSERT_EQ(game.SceneName(), "Intro") << name;
        // Sliding off leaves the pointer pressed, and the next way needs it up.
        session.ReleasePointer(BesideGate);
        session.StepFrames(2);
    }
    // The back key closed the gate and did no more, although on the bare title page it quits.
    EXPECT_FALSE(session.GetRuntime().quitRequested);

    game.Tap("ButWeb");
    session.PressPointer(OnGate);
    // The hold takes between 3.4 and 3.9 seconds. The pointer stays down between the two checks,
    // so their times add up.
    EXPECT_FALSE(game.Reaches("ScAbout", 3.4));
    EXPECT_TRUE(game.Reaches("ScAbout", 0.5));
    EXPECT_THAT(game.Problems(), IsEmpty());
}

TEST(AboutPage, HasLinksOnlyWhenTheSettingsNameAWebSite)
{
    // Both passes share this folder: the first finds no settings in it, and the second finds the
    // file written at the end of the first.
    const Platform::TemporaryFolder data;
    for (const bool hasSite : {false, true}) {
        RunningGame game{RunningGame::In(data), "ScAbout"};
        EXPECT_THAT(game.session.Labels(), testing::Contains(testing::StartsWith("Version: 1.")));
        EXPECT_EQ(game.Shows("Website"), hasSite);
        game.Tap("Privacy");
        game.Tap("QMX");
        // Addresses are listed in the order of the taps, and the slash that ends the setting is
        // not carried over into them.
        if (hasSite)
            EXPECT_THAT(game.session.device.openedUrls,
                        ElementsAre("https://example.org/privacy-policy", "https://example.org"));
        else
            EXPECT_THAT(game.session.device.openedUrls, IsEmpty());

        game.TapPicture("Images/Fx/BTNBackFull");
        EXPECT_TRUE(game.Reaches("Intro"));
        ReplaceFile(Files(), data.Path() / "settings.json", R"({"webSiteUrl": "https://example.org/"})");
    }
}

} // namespace
} // namespace Glimmerax::Algebra
