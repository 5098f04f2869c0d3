/*
 * Runs the full-screen video from the choice of a file to leaving the screen. The launcher starts
 * the controller, which picks the setting nearest to the screen's shape, gets the subtitles and
 * only then tells the view to play. The view polls its player every frame, drives the fade, the
 * subtitles and the skip button from its state, and raises one event for the end or the failure,
 * which the controller turns into its own result. Without a family manager the launcher steps back
 * and the view plays the welcome clip on its own.
 */
#include "family/video/video_screen.h"

#include "engine/canvas/canvas.h"
#include "engine/device.h"
#include "engine/errors.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "family/analytics/analytics_handlers.h"
#include "family/app/family_manager.h"
#include "family/app/family_scenes.h"
#include "family/gates/internet_gate.h"
#include "family/localisation/localization_provider.h"
#include "family/service/family_service.h"
#include "foundation/analytics/analytics.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Family::Video {

using namespace Engine;
using PlayerState = IVideoPlayer::State;

namespace {

// Null without a family host, so callers test it before use.
BrimloFamilyManager* Manager()
{
    return BrimloFamilyManager::Instance;
}

// A missing key gives an empty list and a missing field an empty string, so neither counts as
// damage.
std::vector<VideoLocalization> ReadLocalizations(const Json& json, const char* key)
{
    std::vector<VideoLocalization> localizations;
    for (const auto& entry : json.value(key, Json::array()))
        localizations.push_back({entry.value("languageCode", ""), entry.value("url", "")});
    return localizations;
}

/// The file of a video of the assets, named with its extension; the name itself when the assets have none such.
std::string EmbeddedFile(const std::string& path)
{
    // The resource lookup takes stem and extension apart: "Video/intro.webm" is asked for as
    // "Video/intro" and ".webm".
    const auto dot = path.rfind('.');
    const auto file =
        dot == std::string::npos ? std::nullopt : Resources::FileOf(path.substr(0, dot), path.substr(dot));
    return file ? file->string() : path;
}

} // namespace

// The reference points into this setting and lives no longer than it. The general address stands
// in only when the language has no entry; an entry with an empty address is returned as it is, and
// the controller then completes without playing.
const std::string& VideoSetting::GetURLForLanguageCode(const std::string& code) const
{
    const auto found = std::ranges::find(localizations, code, &VideoLocalization::languageCode);
    return found == localizations.end() ? externalVideoUrl : found->url;
}

std::string VideoSetting::EmbeddedSubtitlesFor(const std::string& code) const
{
    const auto found = std::ranges::find(embeddedSubtitles, code, &VideoLocalization::languageCode);
    return found == embeddedSubtitles.end() ? std::string{} : found->url;
}

// Null when there are no settings; on a tie the earlier one wins. For a ratio of 1.6, settings of
// 1.33 and 1.78 lie 0.27 and 0.18 away, so the second is taken. The pointer leads into `settings`,
// which must not change while it is in use.
const VideoSetting* VideoSettings::GetClosestVideoSettingToRatio(double ratio) const
{
    const VideoSetting* closest = nullptr;
    for (const auto& setting : settings) {
        if (!closest || std::abs(ratio - setting.Ratio()) < std::abs(ratio - closest->Ratio()))
            closest = &setting;
    }
    return closest;
}

VideoSettings VideoSettings::FromJson(const Json& json)
{
    try {
        VideoSettings settings{.useEmbeddedVideo = json.value("useEmbeddedVideo", false),
                               .httpLiveStreamingLink = json.value("httpLiveStreamingLink", "")};
        for (const auto& entry : json.value("settings", Json::array()))
            settings.settings.push_back({.name = entry.value("name", ""),
                                         .externalVideoUrl = entry.value("externalVideoUrl", ""),
                                         .embeddedVideoPath = entry.value("embeddedVideoPath", ""),
                                         .width = entry.value("width", 0),
                                         .height = entry.value("height", 0),
                                         .localizations = ReadLocalizations(entry, "localizations"),
                                         .embeddedSubtitles = ReadLocalizations(entry, "embeddedSubtitles")});
        return settings;
    } catch (const Json::exception& error) {
        // Rethrown as the engine's own kind of error, so callers need not know the JSON library.
        throw FormatException{fmt::format("The video settings are damaged: {}", error.what())};
    }
}

SubtitleDisplayer::SubtitleDisplayer(Text textField) : m_textField(std::move(textField))
{
    m_textField.SetVisible(false);
    m_textField.SetValue("");
}

// Replaces the parser even when the text holds no cue, so earlier subtitles do not run on under a
// new video.
void SubtitleDisplayer::LoadFromString(std::string_view text)
{
    VTTParser parser;
    parser.LoadFromString(text);
    m_parser = std::move(parser);
    // Forgetting the shown cue makes the next update write the text again, even if the new cue has
    // the same times.
    m_currentSubtitle.reset();
}

// The extension chooses the format and is then cut off, because the parser adds its own. Any other
// ending, or none, is tried as WebVTT.
void SubtitleDisplayer::LoadFromResoucesPath(std::string_view path)
{
    const auto dot = path.rfind('.');
    const std::string_view stem = dot == std::string_view::npos ? path : path.substr(0, dot);
    const auto load = [&]<class Parser>(Parser parser) {
        parser.LoadFromResoucesPath(stem);
        // A resource that is missing or has no cues leaves the current subtitles in place.
        if (!parser.subtitles.empty()) {
            m_parser = std::move(parser);
            m_currentSubtitle.reset();
        }
    };
    if (path.ends_with(".srt"))
        load(SRTParser{});
    else
        load(VTTParser{});
}

template <class Parser>
void SubtitleDisplayer::Show(Parser& parser, double seconds)
{
    const auto* block = parser.GetForTime(seconds);
    // All cues have passed: the field is hidden and the remembered text cleared, which also hides
    // the box that the view draws around it.
    if (!block) {
        m_textField.SetVisible(false);
        m_currentText.clear();
        m_currentSubtitle.reset();
        return;
    }
    const bool blank = block == &std::remove_cvref_t<decltype(*block)>::Blank();
    // The cue due is always the first one left, so a cue is known by its place in time.
    const Cue cue{block->From, block->To, blank};
    // The text field is touched only when the cue changes, not on every frame. The blank flag is
    // part of the comparison, so a pause differs from a real cue with the same times.
    if (cue == m_currentSubtitle)
        return;
    m_currentSubtitle = cue;
    m_currentText = blank ? std::string{} : block->Text;
    m_textField.SetValue(block->Text);
    m_textField.SetVisible(!blank);
}

// Does nothing while the variant holds neither parser.
void SubtitleDisplayer::UpdateForTime(double seconds)
{
    if (auto* vtt = std::get_if<VTTParser>(&m_parser))
        Show(*vtt, seconds);
    else if (auto* srt = std::get_if<SRTParser>(&m_parser))
        Show(*srt, seconds);
}

// Starts from the present opacity, so a video that resumes after a pause does not flash back to
// transparent.
void CanvasVideoFader::Begin()
{
    m_from = m_alpha;
    m_elapsed = 0;
    m_fading = true;
}

void CanvasVideoFader::Step(float deltaTime)
{
    if (!m_fading)
        return;
    // Progress is taken before the time is added, so the first step still shows the starting
    // opacity. From 0.4, half of `Duration` gives 0.4 + 0.6 * 0.5 = 0.7.
    const float progress = std::clamp(m_elapsed / Duration, 0.f, 1.f);
    m_alpha = m_from + (1 - m_from) * progress;
    m_elapsed += deltaTime;
    // The fade ends on the frame after the one that reached full opacity.
    if (progress >= 1 && m_elapsed > Duration + deltaTime)
        m_fading = false;
}

// Returns true once, on the call that reaches the threshold. Only touches that begin in the same
// frame count together; the frames that qualify need not follow each other, as nothing resets the
// count.
bool VideoSkipCheatDetector::CountFrame(const std::vector<Touch>& touches)
{
    if (m_done)
        return false;
    const auto began = std::ranges::count(touches, TouchPhase::Began, &Touch::phase);
    if (began >= simultaneousTouches)
        ++repetitions;
    if (repetitions != eventThreshold)
        return false;
    m_done = true;
    return true;
}

ScreenContract VideoScreenView::Contract()
{
    return {Screen, {SkipPart, SubtitlePart, SubtitleBoxPart}};
}

// The player may be null, so the methods that use it test it first.
VideoScreenView::VideoScreenView(const ControlScreen& screen)
    : m_player(Videos().Make()),
      m_skipButton(screen.Find(SkipPart)),
      m_subtitleBox(screen.Find(SubtitleBoxPart)),
      m_subtitles(screen.Find(SubtitlePart))
{}

void VideoScreenView::Start()
{
    View::Start();
    if (auto* manager = Manager())
        m_analytics = manager->Analytics;
    m_skipButton.SetVisible(skipVisibleAtStart);
    m_skipClicks = m_skipButton.OnClick([this] { Skip(); });
    // With a family host this ends the start here, and the controller calls `Play` later.
    if (!playOnStart || videoClip.empty())
        return;
    // Loaded before playback, so the first cue is ready when the clip begins.
    if (!clipSubtitles.empty())
        m_subtitles.LoadFromResoucesPath(clipSubtitles);
    Play(EmbeddedFile(videoClip), Source::Resources);
}

void VideoScreenView::Play(const std::string& address, Source source)
{
    if (!m_player)
        return;
    // Cleared for each new video; otherwise its end or failure would go unreported.
    m_finished = false;
    // Listeners to the completion get the address of a web video, but an empty string for an
    // embedded one.
    m_playedUrl = source == Source::Web ? address : std::string{};
    m_player->SetSource(address);
    m_player->Play();
}

void VideoScreenView::Skip()
{
    if (!m_player || m_finished)
        return;
    m_player->StepForward();
    // Logged before the event is raised, because the controller's handler destroys the player that
    // the length and time are read from.
    if (m_analytics)
        m_analytics->LogEvent("Video Skipped", {{"video_duration", fmt::format("{:.2f}", m_player->Length())},
                                                {"video_skipped_at_time", fmt::format("{:.2f}", m_player->Time())}});
    // Set before raising, so that neither a second click nor the player's own end can report
    // completion again.
    m_finished = true;
    m_complete.Raise(m_playedUrl);
}

void VideoScreenView::Update()
{
    if (m_skipCheat.CountFrame(Input::Touches()))
        m_skipButton.SetVisible(true);
    m_fader.Step(Time::Delta());
    if (!m_player)
        return;
    const auto state = m_player->GetState();
    // Keeps the state of the previous frame, so that the fade and the events below react to a
    // change and not to every frame spent in a state.
    const auto last = std::exchange(m_lastState, state);
    // Also true after a pause or a stall, when the fade goes on from the opacity it had.
    if (state == PlayerState::Playing && last != PlayerState::Playing)
        m_fader.Begin();
    if (state == PlayerState::Playing)
        m_subtitles.UpdateForTime(m_player->Time());
    m_subtitleBox.SetVisible(state == PlayerState::Playing && !m_subtitles.CurrentText().empty());
    if (m_finished || state == last)
        return;
    if (state == PlayerState::Ended) {
        m_finished = true;
        // Handlers may destroy the player, so nothing after this uses it.
        m_complete.Raise(m_playedUrl);
    } else if (state == PlayerState::Failed) {
        m_finished = true;
        m_error.Raise(m_player->Error());
    }
}

void VideoScreenView::OnGUI()
{
    const Vector2 screen = Screen::Size();
    Canvas::SavedState saved;
    Canvas::State().tint = Black;
    // The ground is drawn first, so it fills the screen until a frame exists and stays visible
    // around the video.
    Canvas::DrawPicture(Rect::At({}, screen), Resources::LoadPicture("BrimloFamily/Video/Ground"));
    const auto frame = m_player ? m_player->Frame() : nullptr;
    if (!frame || m_fader.Alpha() <= 0)
        return;
    // The size from the settings wins over the frame's own, provided that both sides are positive.
    const Vector2 size = m_size.x > 0 && m_size.y > 0 ? m_size : frame->Size();
    // The smaller factor fits the whole video in: 1280x720 on a 1920x1200 screen scales by 1.5 to
    // 1920x1080 and leaves 60 above and below.
    const float scale = std::min(screen.x / size.x, screen.y / size.y);
    Canvas::State().tint = Color{1, 1, 1, m_fader.Alpha()};
    Canvas::DrawFrame(Rect::Around(screen / 2, size * scale), frame);
}

void VideoScreenView::OnDestroy()
{
    m_skipClicks.Dispose();
    DestroyVideoPlayer();
}

void VideoScreenViewController::Launch(std::shared_ptr<ScreenLaunchData> launchData)
{
    // The cast of a null pointer gives null, so a launch without data, as the launcher makes it,
    // reads the settings from the resource.
    if (const auto* given = dynamic_cast<const VideoScreenLaunchData*>(launchData.get())) {
        m_productVideoSettings = given->settings;
    } else {
        try {
            const auto text = Resources::LoadText(SettingsResource);
            if (!text)
                throw FileNotFoundException{fmt::format("no {}", SettingsResource)};
            m_productVideoSettings = VideoSettings::FromJson(ParseJson(*text));
        } catch (const std::exception& error) {
            // Not fatal here: without settings no video is found below, and the screen completes
            // at once.
            Log::Error(fmt::format("The video screen has no video settings: {}", error.what()));
        }
    }
    auto* view = Screen();
    const Vector2 screen = Screen::Size();
    // Points into `m_productVideoSettings`, so those settings must stay unchanged from here on.
    m_settingForCurrentScreen = m_productVideoSettings.GetClosestVideoSettingToRatio(screen.x / screen.y);
    if (!m_settingForCurrentScreen || !view) {
        Log::Warning("The video screen has no video to play");
        Complete();
        return;
    }
    view->SetSize(
        {static_cast<float>(m_settingForCurrentScreen->width), static_cast<float>(m_settingForCurrentScreen->height)});
    m_viewEvents.push_back(view->OnVideoComplete().Subscribe([this](const std::string&) {
        // The player is stopped first, since `Complete` destroys it.
        if (auto* player = Screen() ? Screen()->VideoPlayer() : nullptr)
            player->Stop();
        Complete();
    }));
    m_viewEvents.push_back(view->OnVideoError().Subscribe([this](const std::string& message) {
        // Such a message neither ends the screen nor reaches the log.
        if (message.starts_with(StreamingDifficulty))
            return;
        Log::Error(fmt::format("The video cannot be played: {}", message));
        KeepAwake(false);
        Error(std::make_exception_ptr(Exception{"video player error:" + message}));
    }));
    // The popup appears only when there is a gate and no connection. Its callback continues with
    // the subtitles, and playback starts only after them.
    auto* manager = Manager();
    if (!manager || !manager->internetGate || manager->IsInternetReachable())
        LoadSubtitles();
    else
        manager->internetGate->ShowNoConnectionPopup([this] { LoadSubtitles(); }, false);
}

std::string VideoScreenViewController::LanguageCode() const
{
    auto* manager = Manager();
    const std::string locale =
        manager && manager->LocalizationProvider ? manager->LocalizationProvider->Locale() : std::string{"en"};
    // Cuts the region off, so "pt-BR" becomes "pt"; without a hyphen the whole locale is kept.
    return locale.substr(0, locale.find('-'));
}

void VideoScreenViewController::LoadSubtitles()
{
    const std::string language = LanguageCode();
    auto* manager = Manager();
    // Subtitles are fetched only for another language than English, with a stream link and a
    // service. Otherwise the shipped ones are used if the setting names any, and the video starts
    // either way.
    if (language == "en" || m_productVideoSettings.httpLiveStreamingLink.empty() || !manager || !manager->Service) {
        if (const auto shipped = m_settingForCurrentScreen->EmbeddedSubtitlesFor(language); !shipped.empty())
            Screen()->GetSubtitleDisplayer().LoadFromResoucesPath(shipped);
        PlayVideo();
        return;
    }
    m_fetching = FetchSubtitles(language);
}

// The language is taken by value, because the coroutine can still be running after the caller's
// string is gone. `LoadSubtitles` has already checked the manager and its service.
Task<> VideoScreenViewController::FetchSubtitles(std::string language)
{
    try {
        const std::string text =
            co_await Manager()->Service->LoadSubtitles(m_productVideoSettings.httpLiveStreamingLink, language);
        Screen()->GetSubtitleDisplayer().LoadFromString(text);
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
    // Placed after the handler, so a failed fetch costs the subtitles but not the video.
    PlayVideo();
}

void VideoScreenViewController::PlayVideo()
{
    const VideoSetting& setting = *m_settingForCurrentScreen;
    std::string address;
    const auto source =
        m_productVideoSettings.useEmbeddedVideo ? VideoScreenView::Source::Resources : VideoScreenView::Source::Web;
    if (source == VideoScreenView::Source::Resources) {
        address = setting.embeddedVideoPath.empty() ? std::string{} : EmbeddedFile(setting.embeddedVideoPath);
    } else {
        address = setting.GetURLForLanguageCode(LanguageCode());
    }
    // Without an address the screen completes before the device is asked to stay awake.
    if (address.empty()) {
        Complete();
        return;
    }
    KeepAwake(true);
    Screen()->Play(address, source);
}

// The device is told only of a change: true, true, false makes two calls. Repeated releases from
// `Complete` and `OnDestroy` therefore do no harm.
void VideoScreenViewController::KeepAwake(bool awake)
{
    if (std::exchange(m_keptAwake, awake) != awake)
        Device().KeepAwake(awake);
}

void VideoScreenViewController::Complete(Completion status)
{
    KeepAwake(false);
    ScreenController::Complete(std::move(status));
    // The view can be missing, since a launch without one also ends here.
    if (auto* view = Screen())
        view->DestroyVideoPlayer();
}

void VideoScreenViewController::OnDestroy()
{
    // The handlers capture this controller, so they are dropped before it goes.
    m_viewEvents.clear();
    m_fetching.reset();
    // Covers a screen that is destroyed in the middle of a video, when `Complete` has not run.
    KeepAwake(false);
    ScreenController::OnDestroy();
}

void VideoScreenLauncher::Start()
{
    m_running = Run();
}

Task<> VideoScreenLauncher::Run()
{
    auto* manager = Manager();
    if (!manager) {
        Log::Info("Without the family host, the video screen plays the welcome clip by itself");
        co_return;
    }
    try {
        co_await m_controller.Launch(*manager, nullptr);
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
    // Reached after an error as well, so a failed launch does not leave the user on the video
    // screen.
    manager->LeaveScreen();
}

// The view comes first, because the analytics handler takes its completion event and the
// controller needs a pointer to it before `Launch`.
VideoScreenParts AddVideoScreen(SceneObject& object)
{
    const auto& screen = object.AddComponent<ControlScreen>(VideoScreenView::Screen);
    auto& view = object.AddComponent<VideoScreenView>(screen);
    auto* manager = Manager();
    object.AddComponent<Analytics::VideoAnalyticsHandler>(view.OnVideoComplete(),
                                                          manager ? manager->Analytics : nullptr);
    auto& controller = object.AddComponent<VideoScreenViewController>();
    controller.screen = &view;
    return {view, controller};
}

SceneDefinition VideoScreenDefinition()
{
    return {.name = SceneNames::Video,
            .build =
                [](Scene& scene) {
                    auto& object = scene.CreateObject("VideoScreen");
                    const auto [view, controller] = AddVideoScreen(object);
                    // Only one side may start playback: the view by itself without a manager, the
                    // controller otherwise.
                    view.playOnStart = Manager() == nullptr;
                    view.videoClip = "BrimloFamily/Video/Welcome.webm";
                    view.clipSubtitles = "BrimloFamily/Video/Welcome.vtt";
                    // The welcome clip's frame size, which the controller replaces with that of
                    // the setting it picks.
                    view.SetSize({640, 360});
                    object.AddComponent<VideoScreenLauncher>(controller);
                },
            .fadesIn = false};
}

} // namespace Family::Video
