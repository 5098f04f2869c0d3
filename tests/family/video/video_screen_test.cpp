/*
 * Runs the video screen from launch to completion on a headless session whose clock the tests
 * advance, then checks what it shows, what it tells the analytics and how it ends. The fixture
 * builds a screen under the persistent scene and publishes its own manager as the global instance;
 * a test launches settings, steps the session, and reads the view, the drawn items, the log or the
 * recorded events. The first tests need no session and try the variant choice, the skip gesture
 * and the fade alone. One test uses the real decoder and therefore waits in real time.
 */
#include "engine/resources.h"
#include "family/app/family_manager.h"
#include "family/gates/internet_gate.h"
#include "family/localisation/localization_provider.h"
#include "family/service/family_service_stub.h"
#include "family/video/video_screen.h"
#include "tests/foundation/fixture.h"
#include "tests/support/recording_analytics.h"

#include <thread>

namespace Family::Video {
namespace {

using namespace Glimmerax::Testing;
using Engine::TouchPhase;
using Glimmerax::Platform::ClockedVideos;
using Glimmerax::Platform::TemporaryFolder;

TEST(VideoVariants, TheNearestShapeWinsAndTheFirstOfEqualOnes)
{
    VideoSettings settings;
    // The ratios are 1.333, 1.6, 1.6 and, for the entry without a height, 0. For 16:9 (1.778) both
    // 1.6 entries are 0.178 away, so list order decides between them.
    settings.settings = {{.name = "4:3", .width = 1024, .height = 768},
                         {.name = "16:10", .width = 1280, .height = 800},
                         {.name = "also 16:10", .width = 640, .height = 400},
                         {.name = "no height", .width = 640, .height = 0}};
    EXPECT_EQ(settings.GetClosestVideoSettingToRatio(16.0 / 9)->name, "16:10");
    EXPECT_EQ(settings.GetClosestVideoSettingToRatio(1.3)->name, "4:3");
    // A plain division by the zero height would give infinity, which could not be the nearest.
    // Counted as 0 the entry is 0.1 away, while 4:3 is 1.233 away.
    EXPECT_EQ(settings.GetClosestVideoSettingToRatio(0.1)->name, "no height") << "whose shape counts as 0";
    // An empty list gives null, so a caller has to test the pointer before reading the variant.
    EXPECT_EQ(VideoSettings{}.GetClosestVideoSettingToRatio(1), nullptr);

    const VideoSetting localised{.externalVideoUrl = "https://video.example/en.m3u8",
                                 .localizations = {{"de", "https://video.example/de.m3u8"}}};
    EXPECT_EQ(localised.GetURLForLanguageCode("de"), "https://video.example/de.m3u8");
    // A code without an exact entry falls back to the general address, even when an entry for its
    // base language exists.
    EXPECT_EQ(localised.GetURLForLanguageCode("de-AT"), "https://video.example/en.m3u8") << "exact codes only";
}

TEST(VideoSkipGesture, FourFingersLandingTogetherTwiceRevealTheButtonOnce)
{
    // Builds one frame of touches with finger ids counted from 0, all in the same phase.
    const auto fingers = [](int count, TouchPhase phase = TouchPhase::Began) {
        std::vector<Engine::Touch> touches;
        touches.reserve(static_cast<std::size_t>(count));
        for (int finger = 0; finger < count; ++finger)
            touches.push_back({.fingerId = finger, .phase = phase});
        return touches;
    };
    VideoSkipCheatDetector three;
    EXPECT_FALSE(three.CountFrame(fingers(3)));
    EXPECT_FALSE(three.CountFrame(fingers(3)));
    // Five resting fingers are above the threshold of four, so only their phase keeps this frame
    // from counting.
    EXPECT_FALSE(three.CountFrame(fingers(5, TouchPhase::Stationary))) << "only fingers that land count";

    VideoSkipCheatDetector four;
    EXPECT_FALSE(four.CountFrame(fingers(4)));
    // A frame without touches between the two landings does not reset the count: the four fingers
    // before it and the four after it make the pair.
    EXPECT_FALSE(four.CountFrame({}));
    // True marks the single frame that completes the gesture, not a lasting state, so the caller
    // has to act on it at once.
    EXPECT_TRUE(four.CountFrame(fingers(4)));
    EXPECT_FALSE(four.CountFrame(fingers(4))) << "and then never again";
    EXPECT_FALSE(four.CountFrame(fingers(4)));
}

TEST(VideoFadeIn, ReachesFullOpacityInAThirdOfASecondFromWhereItStood)
{
    CanvasVideoFader fader;
    EXPECT_EQ(fader.Alpha(), 0);
    fader.Begin();
    const float step = 0.1f;
    std::vector<float> alphas;
    // Six frames run two past the end of the fade. Begin makes the first step count for nothing,
    // and each later 0.1 seconds adds a third: 0, 1/3, 2/3, 1. Full opacity thus comes with the
    // fourth frame, after 0.3 counted seconds.
    for (int frame = 0; frame < 6; ++frame) {
        fader.Step(step);
        alphas.push_back(fader.Alpha());
    }
    EXPECT_NEAR(alphas[0], 0, 1e-5) << "the first frame uses no time yet";
    EXPECT_NEAR(alphas[1], 1 / 3.f, 1e-5);
    EXPECT_NEAR(alphas[2], 2 / 3.f, 1e-5);
    EXPECT_NEAR(alphas[3], 1, 1e-5);
    EXPECT_FALSE(fader.Fading());
}

/// The video screen on the session's clock, with the family manager's analytics and texts.
struct VideoScreen : testing::Test {
    VideoScreen()
    {
        session.Step();
        Build();
    }
    // The manager is a member of the fixture, so the global pointer to it has to be cleared before
    // the members are destroyed.
    ~VideoScreen() override { BrimloFamilyManager::Instance = nullptr; }

    // A test may call this again to get a fresh screen. The three pointers then refer to the
    // newest one, and the locale is back at "en", so a test that needs another language sets it
    // after this call.
    void Build()
    {
        manager.Analytics = analytics;
        texts->SetLocale("en");
        manager.LocalizationProvider = texts;
        BrimloFamilyManager::Instance = &manager;
        auto& object = Scenes().Persistent().Root().CreateChild("Video");
        const auto parts = AddVideoScreen(object);
        // These are plain pointers into objects that belong to the scene; the fixture does not own
        // them.
        controller = &parts.controller;
        view = &parts.view;
        screen = object.GetComponent<ControlScreen>();
        session.Step();
    }

    // Makes settings with one embedded variant of 640 by 360. The external address stays empty,
    // which is why the analytics events of such clips end in a bare "video_url=".
    static VideoSettings Clip(std::string path, std::vector<VideoLocalization> subtitles = {})
    {
        return {.useEmbeddedVideo = true,
                .settings = {{.name = "welcome",
                              .embeddedVideoPath = std::move(path),
                              .width = 640,
                              .height = 360,
                              .embeddedSubtitles = std::move(subtitles)}}};
    }
    Task<ScreenController::Completion> Launch(VideoSettings settings)
    {
        // The returned task is done when the screen completes, and its Result throws if the screen
        // ended with an error.
        return controller->Launch(manager, std::make_shared<VideoScreenLaunchData>(std::move(settings)));
    }
    std::string Subtitle() const
    {
        // Looked up anew on each call, so it follows a rebuilt screen. A hidden text reads as
        // empty, which lets tests treat "no cue" and "hidden" alike.
        const auto text = screen->Find(VideoScreenView::SubtitlePart);
        return text.Visible() ? text.Value() : "";
    }

    // Declared before the session, which keeps a pointer to it: members are destroyed in reverse
    // order, so the players' source outlives its user.
    ClockedVideos videos;
    HeadlessSession session{{.videos = &videos}};
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<Localization::LocalizationProvider> texts =
        std::make_shared<Localization::LocalizationProvider>("BrimloFamily", nullptr);
    BrimloFamilyManager manager;
    ControlScreen* screen = nullptr;
    VideoScreenView* view = nullptr;
    VideoScreenViewController* controller = nullptr;
};

TEST_F(VideoScreen, ShowsEachCueOfEitherFormatAtItsTimeAndCompletesAtTheEnd)
{
    for (const std::string file : {"BrimloFamily/Video/Welcome.vtt", "BrimloFamily/Video/Welcome_de.srt"}) {
        SCOPED_TRACE(file);
        // The first pass uses the screen from the constructor. That one has completed by the
        // second pass, which therefore builds its own.
        if (file.ends_with(".srt"))
            Build();
        // Both files are listed under "en", the current locale, so the second pass shows the
        // German text without a change of language.
        auto launch = Launch(Clip("BrimloFamily/Video/Welcome.webm", {{"en", file}}));
        session.Step();
        ASSERT_NE(view->VideoPlayer(), nullptr);
        ASSERT_EQ(view->VideoPlayer()->GetState(), IVideoPlayer::State::Playing);
        EXPECT_EQ(controller->SettingForCurrentScreen()->name, "welcome");

        std::vector<std::pair<double, std::string>> changes;
        // The bound is on the session's whole elapsed time and is not reset between passes. The
        // clip lasts 4 seconds, so both passes together need a little more than 8.
        while (!launch.IsDone() && session.clock.elapsed < 10) {
            session.Step(0.05);
            // The player is gone once the screen has completed, so the last step may have no time
            // to read.
            const double time = view->VideoPlayer() ? view->VideoPlayer()->Time() : -1;
            // Only changes of the text are kept. The first entry is the empty text before any cue,
            // so the first cue is entry 1.
            if (changes.empty() || changes.back().second != Subtitle())
                changes.emplace_back(time, Subtitle());
        }
        ASSERT_TRUE(launch.IsDone());
        EXPECT_NO_THROW(launch.Result());
        ASSERT_GE(changes.size(), 7U);
        // Starts and ends of the three cues in turn: text appears at 0.3, 1.6 and 2.8 and goes at
        // 1.5, 2.7 and 3.9.
        const double starts[] = {0.3, 1.5, 1.6, 2.7, 2.8, 3.9};
        // Entry 0 is skipped because it only records the initial state. A change is seen at the
        // first frame at or after its time, so it may come up to one frame of 0.05 seconds late;
        // the extra 0.001 absorbs rounding.
        for (std::size_t change = 0; change < 6; ++change)
            EXPECT_NEAR(changes[change + 1].first, starts[change], 0.051) << changes[change + 1].second;
        EXPECT_THAT(changes[1].second, HasSubstr(file.ends_with(".srt") ? "Insel" : "island"));
        EXPECT_EQ(changes[2].second, "") << "nothing shows between cues";
        EXPECT_THAT(changes[5].second, HasSubstr("\n")) << "a cue of two lines keeps them apart";
        EXPECT_EQ(view->VideoPlayer(), nullptr) << "the player goes with the screen";
        EXPECT_THAT(analytics->events, ElementsAre("View Video video_url=")) << "a clip of the app's own";
        // The recorder is shared by both passes, and the next one again expects exactly one event.
        analytics->events.clear();
    }
}

TEST_F(VideoScreen, FadesThePictureInOnTheCanvas)
{
    auto launch = Launch(Clip("BrimloFamily/Video/Welcome.webm"));
    session.Step();
    // Finds the first drawn item that holds a video picture, or null while none is drawn, so the
    // test asserts on it before reading the tint.
    const auto frame = [&]() -> const DrawItem* {
        for (const auto& item : session.Drawn())
            if (std::holds_alternative<FrameDrawing>(item.content))
                return &item;
        return nullptr;
    };
    session.StepFrames(3);
    ASSERT_NE(frame(), nullptr);
    EXPECT_LT(frame()->tint.a, 1);
    // Half a second is longer than the fade's 0.3 seconds, so the picture must be fully opaque by
    // now.
    session.RunFor(0.5);
    ASSERT_NE(frame(), nullptr);
    EXPECT_EQ(frame()->tint.a, 1);
    // 640 by 360 fitted across the screen's width, centred.
    const Vector2 screenSize = Screen::Size();
    EXPECT_FLOAT_EQ(frame()->rect.width, screenSize.x);
    // The height follows from the width: a screen 1280 wide gives 1280 * 360 / 640 = 720.
    EXPECT_FLOAT_EQ(frame()->rect.height, screenSize.x * 360 / 640);
    EXPECT_FLOAT_EQ(frame()->rect.y + frame()->rect.height / 2, screenSize.y / 2);
}

TEST_F(VideoScreen, TheSkipButtonEndsTheVideoAndTellsWhereItWas)
{
    auto launch = Launch(Clip("BrimloFamily/Video/Welcome.webm"));
    // Stops well inside the 4 second clip, so the end of the screen can only come from the button.
    session.RunFor(1.5);
    ASSERT_TRUE(view->SkipVisible()) << "a desktop has no fingers for the gesture";
    EXPECT_TRUE(session.device.keptAwake) << "while it plays";
    session.Click(screen->Find(VideoScreenView::SkipPart));
    ASSERT_TRUE(launch.IsDone());
    EXPECT_NO_THROW(launch.Result());
    ASSERT_EQ(analytics->events.size(), 2U);
    // The view event is sent when the screen ends, also after a skip, so it follows the skip
    // event.
    EXPECT_EQ(analytics->events[1], "View Video video_url=");
    EXPECT_THAT(analytics->events[0], HasSubstr("Video Skipped"));
    EXPECT_THAT(analytics->events[0], HasSubstr("video_duration=4.00"));
    // Accepts 1.50 to 1.69, which leaves room for the frames spent on starting and clicking.
    EXPECT_THAT(analytics->events[0], testing::MatchesRegex(".*video_skipped_at_time=1\\.[5-6][0-9].*"));
    EXPECT_FALSE(session.device.keptAwake) << "the device may sleep again";
}

TEST_F(VideoScreen, AMissingVideoEndsTheScreenWithItsErrorAndALogLine)
{
    auto launch = Launch(Clip("BrimloFamily/Video/Gone.webm"));
    ASSERT_TRUE(session.RunUntil([&] { return launch.IsDone(); }, 1));
    // The failure is kept in the task and thrown by Result. Its wording differs from the log
    // line's, so both are checked.
    EXPECT_THAT([&] { launch.Result(); }, ThrowsMessage<std::exception>(HasSubstr("video player error:No video at")));
    EXPECT_TRUE(session.Logged("The video cannot be played: No video at"));
    EXPECT_FALSE(session.device.keptAwake);
}

TEST_F(VideoScreen, WithNoVariantOrNoAddressItCompletesAtOnce)
{
    // Empty settings hold no variant at all. That counts as a normal completion: the log tells of
    // it, but Result does not throw.
    auto none = Launch({});
    session.Step();
    ASSERT_TRUE(none.IsDone());
    EXPECT_NO_THROW(none.Result());
    EXPECT_TRUE(session.Logged("no video to play"));
}

TEST_F(VideoScreen, AStreamedVideoWithoutAnAddressForTheLanguageCompletesAtOnce)
{
    VideoSettings streamed = Clip("");
    // The clip has neither an external address nor localised ones, so the streamed branch finds
    // nothing to play and ends before it makes a player.
    streamed.useEmbeddedVideo = false;
    auto launch = Launch(streamed);
    session.Step();
    ASSERT_TRUE(launch.IsDone());
    EXPECT_NO_THROW(launch.Result());
    EXPECT_EQ(view->VideoPlayer(), nullptr);
}

TEST_F(VideoScreen, AStreamedVideoThatEndsTellsTheAnalyticsItsAddress)
{
    // The stand-in players play any file that exists; a streamed address is taken as it stands.
    const auto clip = Resources::FileOf("BrimloFamily/Video/Welcome", ".webm");
    ASSERT_TRUE(clip);
    VideoSettings streamed = Clip("");
    streamed.useEmbeddedVideo = false;
    streamed.settings[0].externalVideoUrl = clip->string();
    auto launch = Launch(streamed);
    // Six seconds leave room for the clip's four, so the launch ends by playing through.
    ASSERT_TRUE(session.RunUntil([&] { return launch.IsDone(); }, 6));
    EXPECT_THAT(analytics->events, ElementsAre("View Video video_url=" + clip->string()));
}

/// Frames while the real player decodes in real time, for at most so many seconds.
bool RunUntilDecoded(HeadlessSession& session, const std::function<bool()>& condition, double seconds = 20)
{
    // The deadline uses the real clock because decoding runs in real time, whatever the session's
    // clock says.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>{seconds};
    while (!condition() && std::chrono::steady_clock::now() < until) {
        // Gives the decoder time to work between frames; without the pause the loop would spin
        // through frames at full load.
        std::this_thread::sleep_for(std::chrono::milliseconds{5});
        session.Step();
    }
    // Asked once more, so a condition that came true in the last step before the deadline still
    // counts.
    return condition();
}

/// The real player, decoding with the machine's back end.
TEST(VideoPlayer, PlaysTheShippedClipAndReportsABrokenFile)
{
    HeadlessSession session;
    session.Step();
    auto player = Videos().Make();
    const auto clip = Resources::FileOf("BrimloFamily/Video/Welcome", ".webm");
    ASSERT_TRUE(clip);
    player->SetSource(clip->string());
    player->Play();
    ASSERT_TRUE(RunUntilDecoded(session, [&] { return player->Frame() != nullptr; })) << player->Error();
    EXPECT_EQ(player->Frame()->Size(), (Vector2{640, 360}));
    EXPECT_TRUE(RunUntilDecoded(session, [&] { return player->Time() > 0.5; })) << "it plays on";

    TemporaryFolder folder;
    const auto broken = folder.Path() / "broken.webm";
    // The file exists but holds plain text, so the failure has to come from reading its content
    // and not from a missing path.
    ReplaceFile(Files(), broken, "not a video at all");
    auto other = Videos().Make();
    other->SetSource(broken.string());
    other->Play();
    ASSERT_TRUE(RunUntilDecoded(session, [&] { return other->GetState() == IVideoPlayer::State::Failed; }));
    EXPECT_FALSE(other->Error().empty());
    EXPECT_EQ(other->Frame(), nullptr);
}

/// The family service's subtitles: it keeps the languages asked for, and may fail.
class SubtitleService : public BrimloFamilyServiceStub {
public:
    SubtitleService() : BrimloFamilyServiceStub({}) {}

    Task<std::string> LoadSubtitles(std::string link, std::string language) override
    {
        // Noted before the failure, so a refused request is still seen as asked.
        asked.push_back(link + " " + language);
        if (fails)
            throw Engine::InvalidOperationException{"The subtitle service refused"};
        // The only cue runs from 0 to 3 seconds, so a check half a second into the clip finds it
        // showing.
        return Engine::CompletedTask<std::string>("WEBVTT\n\n00:00.000 --> 00:03.000\nHallo\n");
    }

    std::vector<std::string> asked;
    bool fails = false;
};

TEST_F(VideoScreen, FetchesSubtitlesOfAnotherLanguageFromTheFamilyServiceAndPlaysEvenWhenTheFetchFails)
{
    const struct {
        const char* locale;
        bool fails;
        // Null means that the service must not be asked at all.
        const char* asked;
        const char* subtitle;
    } cases[] = {
        {"en", false, nullptr, "An island floats up"},
        {"de", false, "https://video.example/welcome.m3u8 de", "Hallo"},
        {"de", true, "https://video.example/welcome.m3u8 de", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string{c.locale} + (c.fails ? " failing" : ""));
        // Comes before SetLocale, since Build sets the locale back to "en".
        Build();
        const auto service = std::make_shared<SubtitleService>();
        service->fails = c.fails;
        manager.Service = service;
        texts->SetLocale(c.locale);
        // The clip brings subtitles for English only, so German has to come from the service.
        auto settings = Clip("BrimloFamily/Video/Welcome.webm", {{"en", "BrimloFamily/Video/Welcome.vtt"}});
        // This link is what the service is asked with, although the picture itself comes from the
        // embedded file.
        settings.httpLiveStreamingLink = "https://video.example/welcome.m3u8";
        auto launch = Launch(std::move(settings));
        // At 0.5 seconds the first cue of the English file, 0.3 to 1.5, and the fetched one are
        // both on show.
        session.RunFor(0.5);
        if (c.asked)
            EXPECT_THAT(service->asked, ElementsAre(c.asked));
        else
            EXPECT_THAT(service->asked, IsEmpty()) << "English asks nothing";
        // The log is not cleared between cases, so the failing one has to be last; its line would
        // otherwise be found in the cases after it.
        EXPECT_EQ(c.fails, session.Logged("The subtitle service refused"));
        ASSERT_NE(view->VideoPlayer(), nullptr);
        EXPECT_EQ(view->VideoPlayer()->GetState(), IVideoPlayer::State::Playing);
        EXPECT_THAT(Subtitle(), HasSubstr(c.subtitle));
        // Ends this launch before the next pass builds another screen and moves the fixture's
        // pointers to it.
        session.Click(screen->Find(VideoScreenView::SkipPart));
        ASSERT_TRUE(launch.IsDone());
    }
}

TEST_F(VideoScreen, OfflineItWaitsAtTheNoConnectionPopupAndFetchesOnceTheNetworkIsBack)
{
    auto& dialogs = Brimlo::Family::UserDialogSystem::UserDialogManager::Create(Scenes().Persistent().Root());
    manager.UserDialogManager = &dialogs;
    bool online = false;
    // The lambda reads the local variable by reference, so changing it later switches the network
    // on for the manager.
    manager.internetReachable = [&online] { return online; };
    manager.internetGate = std::make_shared<InternetGate>(manager);
    const auto service = std::make_shared<SubtitleService>();
    manager.Service = service;
    texts->SetLocale("de");
    auto settings = Clip("BrimloFamily/Video/Welcome.webm");
    settings.httpLiveStreamingLink = "https://video.example/welcome.m3u8";
    auto launch = Launch(std::move(settings));
    // Both passes check the screen while it is offline. The first Escape finds the network still
    // missing, so the second pass must see the same waiting state; only the second Escape comes
    // with the network back.
    for (const bool reconnected : {false, true}) {
        session.RunFor(0.5);
        EXPECT_TRUE(session.Logged("ShowNoConnectionPopup"));
        const auto* player = view->VideoPlayer();
        // Whether a player exists already is left open; it just must not be playing.
        EXPECT_TRUE(!player || player->GetState() != IVideoPlayer::State::Playing) << "nothing plays meanwhile";
        EXPECT_THAT(service->asked, IsEmpty());
        // Set before the key press, so that whatever the closing popup sets off sees the new
        // state.
        online = reconnected;
        session.TapKey(Engine::Key::Escape);
    }
    session.RunFor(0.5);
    // Exactly one request: the two waits left none behind that would be repeated now.
    EXPECT_THAT(service->asked, ElementsAre("https://video.example/welcome.m3u8 de"));
    ASSERT_NE(view->VideoPlayer(), nullptr);
    EXPECT_EQ(view->VideoPlayer()->GetState(), IVideoPlayer::State::Playing);
    EXPECT_EQ(Subtitle(), "Hallo");
    dialogs.DestroyAllRequests();
}

} // namespace
} // namespace Family::Video
