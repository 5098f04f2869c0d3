/*
 * Runs whole scenes in a headless session and compares what the window shows, pixel by pixel or by
 * the area it says it changed, with what the scene should look like. The Window fixture loads the
 * trial scene and steps frames at will; PaintedWindow and the turned-picture tests use the Player
 * audience, where the window holds frames back until pictures are painted in the background. Tests
 * of partial painting set a component's fields, step a frame, call PaintChanges, and then compare
 * Shown, the pixels left on the screen, with grabWindow, which renders the scene whole.
 */
#include "engine/ui/wake_after_first_frame.h"
#include "platform/display/game_window.h"
#include "platform/headless/headless_session.h"
#include "platform/system/assets_folder.h"
#include "tests/platform/trial_scene.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <gmock/gmock.h>

#include <fstream>

namespace Glimmerax::Platform {
namespace {

using namespace Engine;
namespace fs = std::filesystem;

/// The game's assets together with the trial scene's own.
struct TrialAssets : TemporaryFolder {
    // Links the entries of both folders side by side, so a test can add files here without
    // touching the sources. create_symlink throws when the name exists, so the two folders must
    // have no top-level name in common.
    TrialAssets()
    {
        for (const fs::path& folder : {FindAssetsFolder(), fs::path{GLIMMERAX_SOURCE_DIR "/tests/platform/fixtures"}}) {
            for (const auto& entry : fs::directory_iterator{folder})
                fs::create_symlink(entry.path(), Path() / entry.path().filename());
        }
    }
};

struct Window : testing::Test {
    Window()
    {
        Scenes().Define(TrialScene::Definition());
        trial = session.Await(Scenes().Load({"Trial"}))->Root().GetComponentsInChildren<TrialScene>().at(0);
    }
    void TearDown() override { EXPECT_THAT(session.Problems(), testing::IsEmpty()); }

    QImage Capture()
    {
        const auto file = Application::PersistentDataPath() / "capture.png";
        session.SavePng(file);
        return QImage{file.c_str()};
    }

    // Declared before the session, which is given this folder's path; members are destroyed in
    // reverse, so the files outlast the session that reads them.
    TrialAssets assets;
    HeadlessSession session{{.runtime = {.assetsFolder = assets.Path()}}};
    TrialScene* trial;
};

TEST_F(Window, ShowsPicturesTintedTurnedAndMasked)
{
    const QImage image = Capture();
    EXPECT_EQ(image.pixelColor(100, 100), Qt::white);
    EXPECT_EQ(image.pixelColor(260, 100), Qt::red);
    // The bar turned about (392, 72) covers x 392 to 424 and y 40 to 296, so (408, 280) lies in
    // it, while (600, 56) is blue only if it was left unturned.
    EXPECT_EQ(image.pixelColor(408, 280), Qt::blue);
    EXPECT_NE(image.pixelColor(600, 56), Qt::blue);
    // Turning (300, 537) back by 20 degrees about (300, 420) gives about (340, 530), and (560,
    // 632) gives about (617, 530). Both lie in the 500 by 60 picture, so only the mask can keep
    // the second from being green.
    EXPECT_EQ(image.pixelColor(300, 537), Qt::green);
    EXPECT_NE(image.pixelColor(560, 632), Qt::green);
    // A screen's picture, tinted.
    EXPECT_EQ(image.pixelColor(910, 330), Qt::magenta);
}

TEST_F(Window, AScreensPictureIsPaintedAsFineAsTheWindowShowsIt)
{
    // The icon is 90 units wide in a Stage, which grows with the smaller of the window's sides against 1024 by 768.
    const struct {
        Vector2 window;
        double pixels;
    } cases[] = {
        {{1024, 768}, 90}, {{2048, 1536}, 180}, {{1080, 2340}, 90 * 1080.0 / 1024}, {{2340, 1080}, 90 * 1080.0 / 768}};
    const auto icon = Scenes().FindObject("Trial")->GetComponent<ControlScreen>()->Find<Control>("icon");
    for (const auto& c : cases) {
        session.ResizeWindow(c.window);
        session.Step();
        // At 1080 by 2340 the factors are 1.05 and 3.05; the smaller gives about 94.9 pixels. At
        // 2340 by 1080 they are 2.29 and 1.41, which gives about 126.6.
        EXPECT_NEAR(icon.GetNumber("implicitWidth"), c.pixels, 1) << c.window.x << 'x' << c.window.y;
    }
}

TEST_F(Window, APictureIsShownWhereverItMovesByAWholePixelOrOnAndOffTheScreen)
{
    const auto shownAfterMoving = [&](Vector2 drift, QPoint pixel) {
        trial->drift = drift;
        session.Step();
        return Capture().pixelColor(pixel);
    };
    // The square covers columns 40 to 167, so 100 lies inside it and 168 is the first column to
    // its right. With the square moved away, both show what lies behind it, and these colours
    // stand for that in the checks below.
    const QColor left = shownAfterMoving({-1000, 0}, {100, 100});
    const QColor right = Capture().pixelColor(168, 100);
    ASSERT_NE(left, Qt::white);
    ASSERT_NE(right, Qt::white);
    EXPECT_EQ(shownAfterMoving({-1001, 0}, {100, 100}), left);
    EXPECT_EQ(shownAfterMoving({0, 0}, {100, 100}), Qt::white);
    EXPECT_EQ(shownAfterMoving({1, 0}, {168, 100}), Qt::white);
    EXPECT_EQ(shownAfterMoving({0, 0}, {168, 100}), right);
    EXPECT_EQ(shownAfterMoving({0, 2000}, {100, 100}), left);
}

TEST_F(Window, ScalesTheSceneToFitAndMapsThePointerBack)
{
    // The factors are 2448 / 1024 = 2.39 and 1536 / 768 = 2, so the scene is shown at twice its
    // size, 2048 wide, with a black bar of 200 pixels at either side. The square's left edge, at
    // 40, falls on column 200 + 80.
    session.ResizeWindow({2448, 1536});
    session.Tap({100, 300});
    EXPECT_THAT(trial->presses, testing::ElementsAre(Vector2{100, 300}));

    const QImage image = Capture();
    EXPECT_EQ(image.pixelColor(199, 700), Qt::black);
    // The edge of the white square is sharp, so it has been painted anew for this size.
    EXPECT_EQ(image.pixelColor(200 + 80, 200), Qt::white);
    EXPECT_LT(image.pixelColor(200 + 79, 200).red(), 100);
}

TEST_F(Window, AButtonTakesClicksAndKeysAndKeepsThemFromTheCanvas)
{
    session.Click(trial->button);
    session.TapKey(HeadlessSession::ControlKey::Return);
    EXPECT_EQ(trial->count.Value(), "2");
    EXPECT_EQ(session.audio.TimesPlayed("Sons/click_sound"), 2);

    // A disabled button takes no click but still covers the canvas, so the press does not fall
    // through to it.
    trial->button.SetInteractable(false);
    session.Click(trial->button);
    EXPECT_EQ(trial->clicks, 2);
    EXPECT_THAT(trial->presses, testing::IsEmpty());
}

TEST_F(Window, ScreensAnimateOnTheEnginesClock)
{
    session.RunFor(0.5);
    EXPECT_NEAR(trial->count.GetNumber("x"), 80, 6);
    session.RunFor(0.6);
    EXPECT_EQ(trial->count.GetNumber("x"), 130);
}

TEST_F(Window, AMissingScreenOrNameIsAnError)
{
    EXPECT_THROW(ControlScreen{"Nothing"}, InvalidOperationException);
    EXPECT_THROW(trial->button.Find("nothing"), KeyNotFoundException);
    EXPECT_THROW(trial->button.Set("nothing", true), InvalidOperationException);
}

TEST_F(Window, AScreenPreparedBeforehandLoadsAsAnyOtherAndAFaultyOneIsStillAnErrorWhenItLoads)
{
    std::ofstream{assets.Path() / "Broken.qml"} << "import QtQuick\nItem { width: }\n";
    // Preparing a broken or a missing screen must not throw here; the error comes only when the
    // ControlScreen is made.
    for (const char* screen : {"Trial", "Pictured", "Broken", "Nothing"})
        PrepareScreen(screen);
    // One asked for at once waits for its compilation; the others have had a frame.
    const ControlScreen pictured{"Pictured"};
    session.Step();
    const ControlScreen prepared{"Trial"};

    EXPECT_NO_THROW(pictured.Find("square"));
    EXPECT_EQ(prepared.Find<List>("rows").Count(), 0);
    EXPECT_NO_THROW(prepared.Find<Button>("button"));
    EXPECT_THROW(ControlScreen{"Broken"}, InvalidOperationException);
    EXPECT_THROW(ControlScreen{"Nothing"}, InvalidOperationException);
}

TEST_F(Window, AListShowsItsRowsThroughItsDelegateAndARowKeepsToItsValues)
{
    const auto list = Scenes().FindObject("Trial")->GetComponent<ControlScreen>()->Find<List>("rows");
    const auto shown = [&] {
        std::vector<std::string> texts;
        texts.reserve(static_cast<std::size_t>(list.Count()));
        for (int index = 0; index < list.Count(); ++index)
            texts.push_back(list.At(index).Entry().GetText("text"));
        return texts;
    };
    // Handles follow their row, not a position: inserting Cy at 0 moves Ada from 0 to 1 and Bo
    // from 1 to 2, and removing Ada brings Bo back to 1.
    const ListRow ada = list.Append({{"name", "Ada"}, {"bright", true}});
    const ListRow bo = list.Append({{"name", "Bo"}, {"bright", false}});
    const ListRow cy = list.Insert(0, {{"name", "Cy"}, {"bright", true}});
    EXPECT_THAT(shown(), testing::ElementsAre("Cy", "Ada", "Bo"));
    EXPECT_EQ(bo.Entry().GetNumber("opacity"), 0.5);

    ada.Remove();
    bo.Set("name", "Bea");
    bo.Set("bright", true);
    EXPECT_THAT(shown(), testing::ElementsAre("Cy", "Bea"));
    EXPECT_EQ(bo.Index(), 1);
    EXPECT_EQ(bo.Entry().GetNumber("opacity"), 1);
    EXPECT_TRUE(ada.Removed());
    EXPECT_THROW(ada.Entry(), InvalidOperationException);

    EXPECT_THROW(list.Append({{"name", "Di"}}), ArgumentException);
    EXPECT_THROW(list.Insert(3, {{"name", "Di"}, {"bright", true}}), ArgumentOutOfRangeException);
    EXPECT_THROW(bo.Set("age", 3.0), ArgumentException);
    EXPECT_THROW(list.At(2), ArgumentOutOfRangeException);
    EXPECT_THROW(List{trial->button}, InvalidOperationException);

    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(cy.Removed());
}

TEST_F(Window, AScreenLoadedWhenShownComesOnlyThenAsItsHandlesWereToldAndWhereItWasMade)
{
    Scene& scene = Scenes().Active();
    const auto make = [&](const std::string& name, ScreenLoading loading) -> const ControlScreen& {
        return scene.CreateObject(name).AddComponent<ControlScreen>("Trial", loading);
    };
    // Made and hidden before the frame is drawn, as a scene's hidden dialogs are; made and left shown; and one made
    // after them, at once, which lies above them.
    const auto& hidden = make("Hidden", ScreenLoading::WhenShown);
    const auto& shown = make("Shown", ScreenLoading::WhenShown);
    const auto& above = make("Above", ScreenLoading::AtOnce);
    // Hidden before any frame has run, so the screen is not loaded, and the steps below work on
    // handles to controls that do not exist yet.
    hidden.Object().SetActive(false);
    const auto count = hidden.Find<Text>("count");
    const auto rows = hidden.Find<List>("rows");
    // The value and the click handler are kept for the screen and take effect when it loads; until
    // then the list counts as empty.
    count.SetValue("7");
    int clicks = 0;
    const Subscription click = hidden.Find<Button>("button").OnClick([&] { ++clicks; });
    EXPECT_EQ(rows.Count(), 0);
    session.StepFrames(3);
    EXPECT_FALSE(hidden.Loaded());
    EXPECT_TRUE(shown.Loaded());
    EXPECT_FALSE(count.Visible());

    shown.Object().SetActive(false);
    hidden.Object().SetActive(true);
    EXPECT_TRUE(hidden.Loaded());
    session.Step();
    EXPECT_TRUE(count.Visible());
    EXPECT_EQ(count.Value(), "7");
    // All these screens are the same Trial, so their buttons lie at the same place and the click
    // goes to the topmost. The order follows when the components were made, not when they loaded:
    // Hidden loaded last and still lies below Above.
    session.Click(hidden.Find<Button>("button"));
    EXPECT_EQ(clicks, 0) << "the screen made after it lies above it";
    above.Object().SetActive(false);
    session.Click(hidden.Find<Button>("button"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(trial->clicks, 0);
    rows.Append({{"name", "Ada"}, {"bright", true}});
    EXPECT_EQ(rows.At(0).Entry().GetText("text"), "Ada");
}

TEST_F(Window, WhatASceneHidesAsItStartsComesOnePieceAFrameAndAPieceShownSoonerIsPassedOver)
{
    Scene& scene = Scenes().Active();
    auto& later = WakeAfterFirstFrame::Of(scene);
    EXPECT_EQ(&WakeAfterFirstFrame::Of(scene), &later);
    std::vector<std::string> made;
    const auto sleeper = [&](const std::string& name) -> const ControlScreen& {
        auto& object = scene.CreateObject(name);
        const auto& screen = object.AddComponent<ControlScreen>("Trial", ScreenLoading::WhenShown);
        later.Add(object, screen);
        return screen;
    };
    const auto& owner = *trial;
    auto& gone = scene.CreateObject("Gone").AddComponent<Component>();
    // The queue is rows, Dialog, gone, Menu, icons. The first two frames take one each; by the
    // third, gone has been destroyed and Menu opened by hand, so both are skipped without using up
    // a frame and icons runs in it.
    later.Add(owner, [&] { made.push_back("rows"); });
    const auto& dialog = sleeper("Dialog");
    later.Add(gone, [&] { made.push_back("from a component that is gone"); });
    const auto& menu = sleeper("Menu");
    later.Add(owner, [&] { made.push_back("icons"); });
    gone.Object().Destroy();
    EXPECT_FALSE(dialog.Object().ActiveSelf()) << "it sleeps until its turn";

    session.Step();
    EXPECT_THAT(made, testing::ElementsAre("rows"));
    EXPECT_FALSE(dialog.Loaded());
    session.Step();
    EXPECT_TRUE(dialog.Loaded());
    EXPECT_FALSE(menu.Loaded());
    // Opened before its turn, the menu wakes and loads at once; its turn and the gone component's are passed over.
    menu.Object().SetActive(true);
    EXPECT_TRUE(menu.Loaded());
    session.Step();
    EXPECT_THAT(made, testing::ElementsAre("rows", "icons"));
    session.StepFrames(2);
    EXPECT_THAT(made, testing::ElementsAre("rows", "icons"));
}

TEST_F(Window, TextWrapsOnlyWhereItMust)
{
    const TextStyle style{.size = 32};
    for (const char* text : {"Drag the card across", "カードをはんたいがわへ うごかそう"}) {
        const Vector2 line = Canvas::MeasureText(text, style);
        // A limit equal to the text's own width must not break the line, though a rounding error
        // in comparing the two would.
        EXPECT_EQ(Canvas::MeasureText(text, style, line.x), line) << text;
        EXPECT_EQ(Canvas::MeasureText(text, style, line.x * 0.75f).y, 2 * line.y) << text;
    }
}

/// One large picture, turned about its centre.
class TurnedIcon : public Component {
public:
    // The half diagonal is 160 times the root of 2, about 226, so at any angle the picture stays
    // within x 234 to 686 and y 134 to 586, inside the 1024 by 768 scene.
    static constexpr Rect Place{300, 200, 320, 320};
    static SceneDefinition Definition()
    {
        return {.name = "Turned", .build = [](Scene& scene) { scene.CreateObject("Icon").AddComponent<TurnedIcon>(); }};
    }

    float degrees = 0;

private:
    void OnGUI() override
    {
        Canvas::RotateAround(degrees, Place.Center());
        Canvas::DrawPicture(Place, Resources::LoadPicture("Images/Icon"));
    }
};

/// How many pixels differ much.
int Unlike(const QImage& shown, const QImage& expected)
{
    int unlike = 0;
    // Reads both images at the coordinates of the first, so they must be of the same size.
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            const int difference =
                std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            // The channel that differs most decides: (200, 100, 50) against (200, 140, 50) differs
            // by 40 and counts, while a difference of 32 does not.
            unlike += difference > 32 ? 1 : 0;
        }
    }
    return unlike;
}

/// Loads the scene of one trial component, lets the window paint its pictures, and gives the component.
template <typename Trial>
Trial& Settled(HeadlessSession& session, const char* scene)
{
    Scenes().Define(Trial::Definition());
    auto& trial = *session.Await(Scenes().Load({scene}))->Root().GetComponentsInChildren<Trial>().at(0);
    session.RunFor(1);
    return trial;
}

GameWindow& WindowOf(HeadlessSession& session)
{
    return dynamic_cast<QtDisplay&>(session.GetRuntime().platform.Display()).Window();
}

/// Has the window paint again what changed, as the desktop's frame loop does.
void PaintChanges(GameWindow& window)
{
    QEvent request{QEvent::UpdateRequest};
    // sendEvent delivers at once, so the window has handled the request by the time this returns;
    // a posted event would wait for the event loop.
    QCoreApplication::sendEvent(&window, &request);
}

/// What the window shows on the screen, painted again only where it changed.
QImage Shown(const GameWindow& window)
{
    // grabWindow of the screen reads the pixels as they stand, while grabWindow of the window
    // renders the scene again; a stale or missed area shows only as a difference between the two.
    // QImage's == also compares formats, so both sides are brought to RGB32.
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QRectF InWindow(const GameWindow& window, const Rect& rect)
{
    return QRectF{window.ToWindow(rect.Position()), window.ToWindow(rect.Position() + rect.Size())};
}

TEST(TurnedPicture, IsShownWhereAndHowTheWindowWouldTurnItAndSmoothOnceItStands)
{
    HeadlessSession session{{.audience = QtDisplay::Audience::Player}};
    Scenes().Define(TurnedIcon::Definition());
    auto& icon = *session.Await(Scenes().Load({"Turned"}))->Root().GetComponentsInChildren<TurnedIcon>().at(0);
    // Until the picture has been painted for its size, in the background, and the window shows it.
    session.RunFor(1);
    ASSERT_FALSE(dynamic_cast<QtDisplay&>(session.GetRuntime().platform.Display()).Window().HoldsBack());
    const QString svg = QString::fromStdString(Resources::LoadPicture("Images/Icon")->file.native());
    const auto capture = [&] {
        const auto file = Application::PersistentDataPath() / "capture.png";
        session.SavePng(file);
        return QImage{file.c_str()}.convertToFormat(QImage::Format_RGB32);
    };
    // As the window turns a picture: painted for its size, and sampled plainly while it turns.
    const auto turnedByWindow = [&](float degrees, QPainter::RenderHints hints) {
        QImage upright{static_cast<int>(TurnedIcon::Place.width), static_cast<int>(TurnedIcon::Place.height),
                       QImage::Format_ARGB32_Premultiplied};
        upright.fill(Qt::transparent);
        {
            QPainter painter{&upright};
            QSvgRenderer{svg}.render(&painter, QRectF{upright.rect()});
        }
        QImage expected{1024, 768, QImage::Format_RGB32};
        expected.fill(Qt::black);
        QPainter painter{&expected};
        painter.setRenderHints(hints);
        const QPointF centre{TurnedIcon::Place.Center().x, TurnedIcon::Place.Center().y};
        // Moves the centre to the origin, turns, and moves back, so that the picture turns about
        // its centre rather than the window's corner.
        painter.translate(centre);
        painter.rotate(degrees);
        painter.translate(-centre);
        painter.drawImage(QPointF{TurnedIcon::Place.x, TurnedIcon::Place.y}, upright);
        return expected;
    };

    // Edges may fall a little differently; a picture out of place or cut short differs over thousands of pixels.
    constexpr int FewPixels = 200;
    for (const float degrees : {30.f, -100.5f, 181.f}) {
        icon.degrees = degrees;
        session.Step();
        EXPECT_LT(Unlike(capture(), turnedByWindow(degrees, {})), FewPixels) << degrees;
    }
    // Standing still for a second changes how the window samples the picture, so the same angle,
    // 181, is now compared with smooth sampling.
    session.RunFor(1);
    EXPECT_LT(Unlike(capture(), turnedByWindow(181, QPainter::SmoothPixmapTransform)), FewPixels);
    EXPECT_THAT(session.Problems(), testing::IsEmpty());
}

TEST(TurnedPicture, WhatTheWindowShowsAfterPaintingOnlyWhatChangedIsWhatItWouldPaintWhole)
{
    HeadlessSession session{{.audience = QtDisplay::Audience::Player}};
    auto& icon = Settled<TurnedIcon>(session, "Turned");
    auto& window = WindowOf(session);
    const auto paint = [&] { PaintChanges(window); };
    const auto shown = [&] { return Shown(window); };
    paint();
    const QImage upright = shown();
    ASSERT_EQ(upright.size(), window.grabWindow().size());
    // Turning by steps, by a fraction of a pixel, and standing still long enough to be turned smoothly.
    for (const float degrees : {12.f, 12.5f, 13.f, -40.f, -40.01f, 95.f}) {
        // At 226 units from the centre half a degree moves a corner by about 2 units, and the
        // hundredth from -40 to -40.01 by about 0.04, which must still be painted right.
        icon.degrees = degrees;
        session.Step();
        paint();
        EXPECT_EQ(Unlike(shown(), window.grabWindow().convertToFormat(QImage::Format_RGB32)), 0) << degrees;
    }
    // Guards against a window whose two images agree only because neither turned the picture.
    EXPECT_GT(Unlike(shown(), upright), 0);
    session.RunFor(1);
    paint();
    EXPECT_EQ(Unlike(shown(), window.grabWindow().convertToFormat(QImage::Format_RGB32)), 0);
}

/// A large picture turned about its centre, its lower part hidden by an opaque one drawn after it, or not.
class TurnedUnderCover : public Component {
public:
    // Covers x 200 to 720 and y 420 to 720. A turned icon reaches at most x 234 to 686 and down to
    // 586, so all of it below 420 is hidden at any angle.
    static constexpr Rect Cover{200, 420, 520, 300};
    static SceneDefinition Definition()
    {
        return {.name = "UnderCover",
                .build = [](Scene& scene) { scene.CreateObject("Icon").AddComponent<TurnedUnderCover>(); }};
    }

    float degrees = 0;
    bool covered = true;

private:
    void OnGUI() override
    {
        {
            // Gives the state back at the end of the block; otherwise the cover would be turned
            // too.
            const Canvas::SavedState saved;
            Canvas::RotateAround(degrees, TurnedIcon::Place.Center());
            Canvas::DrawPicture(TurnedIcon::Place, Resources::LoadPicture("Images/Icon"));
        }
        if (covered)
            Canvas::DrawPicture(Cover, Resources::LoadPicture("Images/Title/Background"));
    }
};

TEST(TurnedPicture, ThatComesBackToItsAnglesIsShownAsWhenFirstPaintedAndOnlyWhereItIsNotHidden)
{
    HeadlessSession session{{.audience = QtDisplay::Audience::Player}};
    auto& icon = Settled<TurnedUnderCover>(session, "UnderCover");
    auto& window = WindowOf(session);
    const auto show = [&](float degrees) {
        icon.degrees = degrees;
        session.Step();
        PaintChanges(window);
        return Shown(window);
    };
    // Painted at the first turns, kept when they come back, and then laid over the window as they are kept.
    constexpr float Angles[] = {20, 20.5f, 21};
    std::vector<QImage> first;
    for (const float degrees : Angles)
        first.push_back(show(degrees));
    const QRectF cover = InWindow(window, TurnedUnderCover::Cover);
    // Rounds 0 and 1 check only the pixels; the changed area is limited in round 2, when every
    // angle has already come back twice, with one pixel allowed at the cover's edge.
    for (int round = 0; round < 3; ++round) {
        for (std::size_t angle = 0; angle < std::size(Angles); ++angle) {
            const QImage shown = show(Angles[angle]);
            EXPECT_EQ(shown, first[angle]) << round << " " << Angles[angle];
            EXPECT_EQ(shown, window.grabWindow().convertToFormat(QImage::Format_RGB32)) << round;
            // Once it is laid over the window as it is kept, what the cover hides is not painted again.
            if (round > 1)
                EXPECT_LE(window.CanvasChangedArea().bottom(), cover.top() + 1) << Angles[angle];
        }
    }
    // Uncovered, it is shown whole again.
    icon.covered = false;
    session.Step();
    PaintChanges(window);
    const QImage uncovered = Shown(window);
    int seenBelow = 0;
    // The scene draws nothing else, so with the cover gone any pixel here that is not black
    // belongs to the icon. A cover left standing would be counted as well, which the comparison
    // with the whole painting rules out.
    for (int y = static_cast<int>(cover.top()) + 1; y < uncovered.height(); ++y) {
        for (int x = 0; x < uncovered.width(); ++x)
            seenBelow += uncovered.pixel(x, y) != qRgb(0, 0, 0) ? 1 : 0;
    }
    EXPECT_GT(seenBelow, 5000);
    EXPECT_EQ(uncovered, window.grabWindow().convertToFormat(QImage::Format_RGB32));
    EXPECT_THAT(session.Problems(), testing::IsEmpty());
}

/// A large picture turned about its centre over an opaque one that lies under all of it, with or without a small
/// picture drawn between them, out of sight.
class TurnedOverGround : public Component {
public:
    // Spans x 220 to 700 and y 120 to 600, which leaves 14 units around the widest reach of the
    // turned picture, so the ground lies under every corner at any angle.
    static constexpr Rect Ground{220, 120, 480, 480};
    static constexpr Rect Place{300, 200, 320, 320};
    static SceneDefinition Definition()
    {
        return {.name = "OverGround",
                .build = [](Scene& scene) { scene.CreateObject("Icon").AddComponent<TurnedOverGround>(); }};
    }

    float degrees = 0;
    bool between = false;

private:
    void OnGUI() override
    {
        Canvas::DrawPicture(Ground, Resources::LoadPicture("Images/Title/Background"));
        // Lies off the scene, from -50 to -42, so it changes the order of drawing but not a pixel.
        if (between)
            Canvas::DrawPicture({-50, -50, 8, 8}, Resources::LoadPicture("Images/Icon"));
        Canvas::RotateAround(degrees, Place.Center());
        Canvas::DrawPicture(Place, Resources::LoadPicture("Images/Icon"));
    }
};

TEST(TurnedPicture, OverAnOpaquePictureIsShownAsTheWindowLaysItOverAndPaintsAllOfThatAgain)
{
    HeadlessSession session{{.audience = QtDisplay::Audience::Player}};
    auto& icon = Settled<TurnedOverGround>(session, "OverGround");
    GameWindow& window = WindowOf(session);
    const QRectF ground = InWindow(window, TurnedOverGround::Ground);
    for (const float degrees : {12.f, 12.5f, -40.f}) {
        // Painted onto the ground, the turn covers all of it.
        icon.between = false;
        icon.degrees = degrees;
        session.Step();
        PaintChanges(window);
        // Drawn in by a pixel on each side, so that rounding at the ground's edges does not decide
        // the check.
        EXPECT_TRUE(window.CanvasChangedArea().contains(ground.adjusted(1, 1, -1, -1))) << degrees;
        const QImage onto = Shown(window);
        EXPECT_EQ(Unlike(onto, window.grabWindow().convertToFormat(QImage::Format_RGB32)), 0) << degrees;

        // With a picture between them, the window lays the turn over the ground itself, to the same pixels.
        icon.between = true;
        // The detour over one more degree makes the last frame a turn, with the picture between
        // already in place; going straight there would leave the angle as it was just shown.
        icon.degrees = degrees + 1;
        session.Step();
        icon.degrees = degrees;
        session.Step();
        PaintChanges(window);
        EXPECT_FALSE(window.CanvasChangedArea().contains(ground.adjusted(1, 1, -1, -1))) << degrees;
        EXPECT_EQ(Shown(window), onto) << degrees;
    }
    EXPECT_THAT(session.Problems(), testing::IsEmpty());
}

/// A row of squares over the ground, and another picture drawn after them; only the squares at `shown` are drawn.
class RowOfSquares : public Component {
public:
    // Squares are 40 wide and 60 apart, so place 5 covers x 400 to 440, and places 0 to 6 fit in
    // the row. Beside starts at 600 and shares no column with it.
    static constexpr Rect Row{100, 400, 400, 40};
    static constexpr Rect Beside{600, 100, 320, 320};
    static SceneDefinition Definition()
    {
        return {.name = "Row", .build = [](Scene& scene) { scene.CreateObject("Row").AddComponent<RowOfSquares>(); }};
    }

    std::vector<int> shown{0, 1, 2, 3, 4};

private:
    void OnGUI() override
    {
        const Picture* icon = Resources::LoadPicture("Images/Icon");
        Canvas::DrawPicture(Screen::Bounds(), Resources::LoadPicture("Images/fond/Fond1"));
        for (const int place : shown) {
            Canvas::State().tint = {0.1f * static_cast<float>(place), 1, 1, 1};
            Canvas::DrawPicture({Row.x + 60 * static_cast<float>(place), Row.y, 40, 40}, icon);
        }
        // Otherwise the picture beside would take the last square's tint and change whenever that
        // square does.
        Canvas::State().tint = White;
        Canvas::DrawPicture(Beside, Resources::LoadPicture("Images/Title/Logo"));
    }
};

TEST(ChangingList, ASquareThatComesOrGoesPaintsOnlyTheRowAgain)
{
    HeadlessSession session{{.audience = QtDisplay::Audience::Player}};
    Scenes().Define(RowOfSquares::Definition());
    auto& row = *session.Await(Scenes().Load({"Row"}))->Root().GetComponentsInChildren<RowOfSquares>().at(0);
    session.RunFor(1);
    auto& window = dynamic_cast<QtDisplay&>(session.GetRuntime().platform.Display()).Window();
    const auto paint = [&] { PaintChanges(window); };
    const auto shown = [&] { return Shown(window); };
    paint();
    const auto inWindow = [&](const Rect& rect) { return InWindow(window, rect); };
    // Takes one from the middle, puts it back, adds one at the end, drops several, empties the row
    // and fills it again. Neighbouring entries differ, as does the first from the component's
    // default, so each step has something to paint.
    const std::vector<int> rows[] = {{0, 1, 3, 4}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4, 5}, {1, 2}, {}, {0, 2, 4}};
    for (const auto& squares : rows) {
        row.shown = squares;
        session.Step();
        paint();
        const QRectF changed = window.CanvasChangedArea();
        EXPECT_FALSE(changed.isEmpty()) << squares.size();
        // A square that goes must have the ground under it restored, but no change may reach
        // outside the row, where the picture beside and the rest of the ground stand.
        EXPECT_TRUE(inWindow(RowOfSquares::Row).contains(changed)) << squares.size();
        EXPECT_EQ(Unlike(shown(), window.grabWindow().convertToFormat(QImage::Format_RGB32)), 0) << squares.size();
    }
    EXPECT_THAT(session.Problems(), testing::IsEmpty());
}

/// A window that paints every frame, as the player's does.
struct PaintedWindow : testing::Test {
    PaintedWindow() { Scenes().Define(TrialScene::Definition()); }
    void TearDown() override { EXPECT_THAT(session.Problems(), testing::IsEmpty()); }

    GameWindow& Shown() { return dynamic_cast<QtDisplay&>(session.GetRuntime().platform.Display()).Window(); }
    /// Runs frames until the trial scene has drawn its first, which shows pictures never painted before.
    void LoadTheTrial()
    {
        const auto loading = Scenes().Load({"Trial"});
        ASSERT_TRUE(session.RunUntil([&] { return session.FindPicture("White") != nullptr; }, 5));
    }
    /// Whether what the canvas shows is black, with the trial's ground and its white square, or neither.
    static std::optional<bool> ShowsTheTrial(const QImage& image)
    {
        // (100, 100) lies in the plain square and (500, 700) outside everything OnGUI draws over
        // the ground. A mixed result, such as a white square on black, gives no value, which
        // equals neither true nor false and so fails either check.
        const QColor square = image.pixelColor(100, 100);
        const QColor ground = image.pixelColor(500, 700);
        if (square == Qt::black && ground == Qt::black)
            return false;
        if (square == Qt::white && ground != Qt::black)
            return true;
        return std::nullopt;
    }

    TrialAssets assets;
    HeadlessSession session{{.runtime = {.assetsFolder = assets.Path()}, .audience = QtDisplay::Audience::Player}};
};

TEST_F(PaintedWindow, ANewScreenIsShownWholeOnceItsPicturesArePaintedAndItsTimeWaitsMeanwhile)
{
    LoadTheTrial();
    EXPECT_EQ(ShowsTheTrial(Shown().grabWindow()), false);
    // Taken while pictures are still being painted, so the run below includes frames held back;
    // the clock must have moved by just the counted frames times FrameLength.
    const long frame = Time::FrameCount();
    const double now = Time::Now();
    session.RunFor(0.5);
    EXPECT_EQ(ShowsTheTrial(Shown().grabWindow()), true);
    // The frames that the window held back did not happen, and the game did not leap over them.
    EXPECT_NEAR(Time::Now() - now, static_cast<double>(Time::FrameCount() - frame) * HeadlessSession::FrameLength,
                1e-9);

    // The canvas's pictures that are shown lend their old sizes while the new ones are painted; a screen's picture
    // cannot, and its screen would hold the window back.
    Scenes().FindObject("Trial")->GetComponent<ControlScreen>()->Root().Set("visible", false);
    session.ResizeWindow({2048, 1536});
    session.GetRuntime().RunFrame();
    EXPECT_FALSE(Shown().HoldsBack());
    // At twice the size (200, 200) is the scene's (100, 100), inside the square, whose old
    // painting must stand in for the new one.
    EXPECT_EQ(Shown().grabWindow().pixelColor(200, 200), Qt::white);
}

TEST_F(PaintedWindow, ANewScreensControlsArePaintedOnlyWithItsPictures)
{
    LoadTheTrial();
    ASSERT_TRUE(Shown().HoldsBack());
    int paintings = 0;
    QObject::connect(&Shown(), &QQuickWindow::afterRendering, [&] { ++paintings; });
    const auto askForPainting = [&] {
        QEvent request{QEvent::UpdateRequest};
        QCoreApplication::sendEvent(&Shown(), &request);
    };
    // The trial's controls, shown at once, would stand over the black of the screen before it.
    askForPainting();
    EXPECT_EQ(paintings, 0);

    Shown().AwaitPictures();
    askForPainting();
    // Read before grabWindow, which renders the scene itself and could add to the count.
    EXPECT_EQ(paintings, 1);
    EXPECT_EQ(ShowsTheTrial(Shown().grabWindow()), true);
}

TEST_F(PaintedWindow, AScreensPicturesArePaintedInTheBackgroundAndTheScreenIsShownOnlyWithThem)
{
    LoadTheTrial();
    Shown().AwaitPictures();
    // Lets the trial scene settle first, so that what holds the window back later can only be the
    // new screen's picture.
    session.StepFrames(2);
    ASSERT_FALSE(Shown().HoldsBack());
    int paintings = 0;
    QObject::connect(&Shown(), &QQuickWindow::afterRendering, [&] { ++paintings; });
    const auto askForPainting = [&] {
        QEvent request{QEvent::UpdateRequest};
        QCoreApplication::sendEvent(&Shown(), &request);
    };
    const auto green = [&] { return Shown().grabWindow().pixelColor(500, 350) == Qt::green; };
    constexpr int Painting = 2;

    const auto& screen = Scenes().Active().CreateObject("Pictured").AddComponent<ControlScreen>("Pictured");
    EXPECT_EQ(screen.Find<Control>("square").GetNumber("status"), Painting);
    askForPainting();
    EXPECT_EQ(paintings, 0);
    // The frame after it holds the window back, and the game's time waits with it.
    session.GetRuntime().RunFrame();
    // Counted after the first frame, which still runs; the second is held back, so the number must
    // stay the same.
    const long frame = Time::FrameCount();
    EXPECT_TRUE(Shown().HoldsBack());
    session.GetRuntime().RunFrame();
    EXPECT_EQ(Time::FrameCount(), frame);

    Shown().AwaitPictures();
    EXPECT_FALSE(Shown().HoldsBack());
    askForPainting();
    EXPECT_EQ(paintings, 1);
    EXPECT_TRUE(green());
}

TEST_F(PaintedWindow, ACaptureWaitsForThePicturesBeingPainted)
{
    LoadTheTrial();
    Scenes().Active().CreateObject("Pictured").AddComponent<ControlScreen>("Pictured");
    const auto file = Application::PersistentDataPath() / "capture.png";
    session.SavePng(file);
    const QImage capture{file.c_str()};
    EXPECT_EQ(ShowsTheTrial(capture), true);
    EXPECT_EQ(capture.pixelColor(500, 350), Qt::green);
}

TEST_F(PaintedWindow, ClosesWhilePicturesAreBeingPainted)
{
    LoadTheTrial();
    // What is tested comes after this line: the session is destroyed while the window still holds
    // back, and the folder of assets, declared before it, still exists then. TearDown must find no
    // problem reported either.
    EXPECT_TRUE(Shown().HoldsBack());
}

} // namespace
} // namespace Glimmerax::Platform
