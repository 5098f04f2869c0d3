#pragma once

#include "engine/event.h"
#include "engine/input.h"
#include "engine/json.h"
#include "engine/scenes/scene.h"
#include "engine/ui/controls.h"
#include "engine/video.h"
#include "family/screens/screen_controller.h"
#include "family/video/subtitles.h"
#include "foundation/analytics/analytics.h"
#include "foundation/views/view.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Family::Video {

struct VideoLocalization {
    std::string languageCode;
    std::string url;
};

/// One variant of a video, made for one shape of screen.
struct VideoSetting {
    std::string name;
    std::string externalVideoUrl;
    std::string embeddedVideoPath;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<VideoLocalization> localizations;
    /// Subtitles shipped with the video, by language: resource paths with their ".vtt" or ".srt".
    std::vector<VideoLocalization> embeddedSubtitles;

    double Ratio() const { return height == 0 ? 0 : static_cast<double>(width) / height; }
    /// The address of the first localisation in exactly that language, or else the external one.
    const std::string& GetURLForLanguageCode(const std::string& code) const;
    /// Empty when none was shipped for the language.
    std::string EmbeddedSubtitlesFor(const std::string& code) const;
};

struct VideoSettings {
    bool useEmbeddedVideo = false;
    std::vector<VideoSetting> settings;
    /// The streaming playlist from which the family service fetches subtitles.
    std::string httpLiveStreamingLink;

    /// The first of the variants nearest in shape; null without variants.
    const VideoSetting* GetClosestVideoSettingToRatio(double ratio) const;
    /// What a configuration file holds. Throws `FormatException` for a damaged one.
    static VideoSettings FromJson(const Engine::Json& json);
};

/// Shows the cue of the moment in a text element. The cues come from WebVTT or SubRip text.
class SubtitleDisplayer {
public:
    /// Hides the element and empties it.
    explicit SubtitleDisplayer(Engine::Text textField);

    /// WebVTT text.
    void LoadFromString(std::string_view text);
    /// A resource named with its extension: ".srt" is read as SubRip, anything else as WebVTT. A missing one is
    /// logged and changes nothing.
    void LoadFromResoucesPath(std::string_view path);
    void UpdateForTime(double seconds);
    bool Loaded() const { return !std::holds_alternative<std::monostate>(m_parser); }
    const std::string& CurrentText() const { return m_currentText; }

private:
    template <class Parser>
    void Show(Parser& parser, double seconds);

    struct Cue {
        double from = 0;
        double to = 0;
        bool blank = false;
        bool operator==(const Cue&) const = default;
    };

    Engine::Text m_textField;
    std::variant<std::monostate, VTTParser, SRTParser> m_parser;
    std::optional<Cue> m_currentSubtitle;
    std::string m_currentText;
};

/// Fades the picture in from transparent once playback starts.
class CanvasVideoFader {
public:
    static constexpr float Duration = 0.3f;

    void Begin();
    /// One frame of the given length.
    void Step(float deltaTime);
    float Alpha() const { return m_alpha; }
    bool Fading() const { return m_fading; }

private:
    float m_alpha = 0;
    float m_from = 0;
    float m_elapsed = 0;
    bool m_fading = false;
};

/// Notices the grown-up's gesture that reveals the skip button: several fingers landing together, twice.
class VideoSkipCheatDetector {
public:
    int simultaneousTouches = 4;
    int eventThreshold = 2;
    int repetitions = 0;

    /// The touches of one frame; true in the frame that reveals the button, and never again.
    bool CountFrame(const std::vector<Engine::Touch>& touches);

private:
    bool m_done = false;
};

/// The full-screen video: the frames on the canvas with a fade-in, the subtitles in time and the skip button.
class VideoScreenView : public Yarv::ViewSystem::View {
public:
    static constexpr std::string_view Screen = "Screens/Family/VideoScreen";
    static constexpr Engine::ScreenPart<Engine::Button> SkipPart{"skip"};
    static constexpr Engine::ScreenPart<Engine::Text> SubtitlePart{"subtitle"};
    static constexpr Engine::ScreenPart<Engine::Control> SubtitleBoxPart{"subtitleBox"};
    static Engine::ScreenContract Contract();

    explicit VideoScreenView(const Engine::ControlScreen& screen);

    /// Where a video comes from: the web, or the app's own resources.
    enum class Source { Web, Resources };

    /// Raised when the video has ended or been skipped, with the address that it played, or nothing for one of the
    /// app's own.
    const Engine::Event<const std::string&>& OnVideoComplete() const { return m_complete; }
    const Engine::Event<std::string>& OnVideoError() const { return m_error; }

    SubtitleDisplayer& GetSubtitleDisplayer() { return m_subtitles; }
    /// Null once destroyed.
    Engine::IVideoPlayer* VideoPlayer() const { return m_player.get(); }
    /// The size of the picture, in the video's pixels.
    void SetSize(Engine::Vector2 size) { m_size = size; }
    Engine::Vector2 Size() const { return m_size; }
    void Play(const std::string& address, Source source);
    void Skip();
    void DestroyVideoPlayer() { m_player.reset(); }
    bool SkipVisible() const { return m_skipButton.Visible(); }

    /// Shows the skip button from the start, as on a machine without a touch screen.
    bool skipVisibleAtStart = true;
    /// Plays `videoClip`, a video of the assets named with its extension, by itself when the screen starts.
    bool playOnStart = false;
    std::string videoClip;
    /// Shown with `videoClip`, when given: a resource named as `LoadFromResoucesPath` takes it.
    std::string clipSubtitles;

private:
    void Start() override;
    void Update() override;
    void OnGUI() override;
    void OnDestroy() override;

    std::unique_ptr<Engine::IVideoPlayer> m_player;
    Engine::Button m_skipButton;
    Engine::Control m_subtitleBox;
    SubtitleDisplayer m_subtitles;
    CanvasVideoFader m_fader;
    VideoSkipCheatDetector m_skipCheat;
    std::shared_ptr<Glimmerax::Analytics::IAnalytics> m_analytics;
    Engine::Vector2 m_size{16, 9};
    Engine::IVideoPlayer::State m_lastState = Engine::IVideoPlayer::State::Stopped;
    bool m_finished = false;
    Engine::Subscription m_skipClicks;
    std::string m_playedUrl;
    Engine::Event<const std::string&> m_complete;
    Engine::Event<std::string> m_error;
};

/// What the video screen plays; without it, the product's configured video.
struct VideoScreenLaunchData : ScreenLaunchData {
    explicit VideoScreenLaunchData(VideoSettings settings) : settings(std::move(settings)) {}
    VideoSettings settings;
};

/// Picks the variant for the screen's shape, fetches the subtitles of the family's language and plays. It completes
/// when the video ends or is skipped, and at once when there is nothing to play.
class VideoScreenViewController : public ScreenControllerOf<VideoScreenView> {
public:
    using ScreenController::Launch;
    /// The product's video, in the assets.
    static constexpr std::string_view SettingsResource = "BrimloFamily/Video/VideoSettings";
    /// The streaming back end's word for a hiccup that it recovers from.
    static constexpr std::string_view StreamingDifficulty = "Player having difficulty streaming video";

    const VideoSetting* SettingForCurrentScreen() const { return m_settingForCurrentScreen; }

private:
    void Launch(std::shared_ptr<ScreenLaunchData> launchData) override;
    void Complete(Completion status = nullptr) override;
    void OnDestroy() override;
    void LoadSubtitles();
    Engine::Task<> FetchSubtitles(std::string language);
    void PlayVideo();
    /// The device does not sleep from the start of playing to the end or a failure.
    void KeepAwake(bool awake);
    std::string LanguageCode() const;

    VideoSettings m_productVideoSettings;
    const VideoSetting* m_settingForCurrentScreen = nullptr;
    std::vector<Engine::Subscription> m_viewEvents;
    std::optional<Engine::Task<>> m_fetching;
    bool m_keptAwake = false;
};

struct VideoScreenParts {
    VideoScreenView& view;
    VideoScreenViewController& controller;
};
/// The video screen on the object: its screen, its view with the view's analytics, and its controller.
VideoScreenParts AddVideoScreen(Engine::SceneObject& object);

/// A screen of its own that plays the product's video and then goes back to the screen that opened it.
Engine::SceneDefinition VideoScreenDefinition();

/// Plays the video of its scene, then takes the family into the game.
class VideoScreenLauncher : public Engine::Component {
public:
    explicit VideoScreenLauncher(VideoScreenViewController& controller) : m_controller(controller) {}

private:
    void Start() override;
    Engine::Task<> Run();

    VideoScreenViewController& m_controller;
    std::optional<Engine::Task<>> m_running;
};

} // namespace Family::Video
