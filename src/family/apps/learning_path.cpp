/*
 * Plays the learning-path page, where app icons light up one after another along a path, a caption
 * fades in and single icons then bounce at random. The view's `Update` drives it all: it steps the
 * controller, which steps its icons, and copies the resulting values into the screen's rows. An
 * icon whose line has filled calls back into the controller, which starts the next one. The view's
 * button leads to the app that holds the path, through the app switch. Nothing advances while the
 * page is hidden, and hiding it clears the sequence so that the next showing starts from the first
 * icon.
 */
#include "family/apps/learning_path.h"

#include "engine/application.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "family/app/family_manager.h"
#include "family/apps/app_switch.h"
#include "family/screens/family_texts.h"

#include <algorithm>

namespace Family::LearningPath {

using namespace Engine;

namespace {

/// The seconds in which an icon lights up and a line fills, as the page shows them.
constexpr float IconScaleSeconds = 0.35f;
constexpr float LineFillSeconds = 0.4f;
/// A bounce tilts the icon by up to this many degrees either way.
constexpr float BounceTilt = 3.5f;
constexpr float BounceScale = 1.05f;

void LogEvent(const std::string& name)
{
    const auto* manager = BrimloFamilyManager::Instance;
    if (manager && manager->Analytics)
        manager->Analytics->LogEvent(name, {{"app_name", manager->Settings->brimloAppName}});
}

} // namespace

void LearningPathIconAnimator::Initialize(float lineFillTime, float iconScaleTime)
{
    SetBorderAlpha(0);
    m_scale = 0;
    m_lineFillTime = lineFillTime;
    m_iconScaleTime = iconScaleTime;
}

// Only arms the delay; the lighting starts in a later `Step`, even for a delay of 0. Clearing the
// running progress lets a new call restart it.
void LearningPathIconAnimator::ShowBorder(float delay)
{
    m_borderDelay = delay;
    m_borderT.reset();
}

// The tilt is applied at once, while the growth is spread over the following steps.
void LearningPathIconAnimator::BounceIcon()
{
    m_bounceTimer = 0;
    m_bounceHold.reset();
    m_rotation = Random::Range(-BounceTilt, BounceTilt);
}

// Leaves the scale alone; `Initialize` sets that back to 0.
void LearningPathIconAnimator::ResetAppIconSettings()
{
    SetBorderAlpha(0);
    m_rotation = 0;
    m_lineFill = 0;
    m_borderDelay.reset();
    m_borderT.reset();
    m_lineU.reset();
    m_bounceTimer.reset();
    m_bounceHold.reset();
}

void LearningPathIconAnimator::Step(double now, float delta)
{
    if (m_borderDelay) {
        *m_borderDelay -= delta;
        if (*m_borderDelay <= 0) {
            m_borderDelay.reset();
            // Goes on from the alpha already reached, so a restarted border does not jump back to
            // dark.
            m_borderT = m_borderAlpha;
            // The border measures time from the last frame's clock, not from `delta`. Without this
            // line its first step would add all the time since the previous lighting.
            m_lastFrame = now;
            if (m_hasLine)
                m_lineU = 0;
        }
    }
    // Progress grows by elapsed time over the scale time: at 0.35 s, a frame of 0.07 s adds 0.2.
    // The icon's size is given a lead of 0.15 over the border's alpha.
    if (m_borderT) {
        *m_borderT += static_cast<float>(now - m_lastFrame) / m_iconScaleTime;
        m_lastFrame = now;
        SetBorderAlpha(*m_borderT);
        ScaleIcon(*m_borderT + 0.15f);
        if (*m_borderT >= 1)
            m_borderT.reset();
    }
    if (m_lineU) {
        // Shows the progress from before this frame's delta, so a line is drawn empty in its first
        // frame.
        m_lineFill = std::min(1.0f, *m_lineU);
        *m_lineU += delta / m_lineFillTime;
        if (*m_lineU > 1) {
            m_lineFill = 1;
            // Cleared before the callback, so the line reports its end once per run. An icon
            // without a line never gets here and never calls back.
            m_lineU.reset();
            if (onAnimationComplete)
                onAnimationComplete();
        }
    }
    if (m_bounceTimer) {
        *m_bounceTimer += delta;
        // Moves the scale by a growing share of the remaining gap: from 1, with half the time
        // gone, one step gives 1 + 0.05 × 0.5 = 1.025. At the end the share is 1, which lands on
        // the full bounce size.
        m_scale += (BounceScale - m_scale) * std::clamp(*m_bounceTimer / BounceTime, 0.0f, 1.0f);
        if (*m_bounceTimer >= BounceTime) {
            m_bounceTimer.reset();
            m_bounceHold = BounceHold;
        }
    } else if (m_bounceHold) {
        *m_bounceHold -= delta;
        // The bounce ends with a snap back to normal size and no tilt, not with a second
        // animation.
        if (*m_bounceHold <= 0) {
            m_bounceHold.reset();
            m_scale = 1;
            m_rotation = 0;
        }
    }
}

LearningPathFeedbackController::LearningPathFeedbackController(int iconCount, float iconScaleTime, float lineFillTime)
    : m_iconScaleTime(iconScaleTime), m_lineFillTime(lineFillTime)
{
    // Each icon but the last gets a line to the next: with three icons, the flags are true, true,
    // false.
    for (int icon = 0; icon < iconCount; ++icon)
        m_icons.emplace_back(icon + 1 < iconCount);
}

void LearningPathFeedbackController::Enable()
{
    m_captionAlpha = 0;
    for (auto& icon : m_icons) {
        icon.Initialize(m_lineFillTime, m_iconScaleTime);
        // The callback holds `this`, so the controller must stay at its address until `Disable`
        // clears it.
        icon.onAnimationComplete = [this] { PlayAnimationSequenceAtIndex(); };
    }
    // Goes on from the current index, which `Enable` does not reset; a second showing needs
    // `Disable` in between to begin at the first icon.
    PlayAnimationSequenceAtIndex();
}

void LearningPathFeedbackController::Disable()
{
    m_animatorIndex = 0;
    m_captionAlpha = 0;
    m_animationComplete = false;
    m_captionWait.reset();
    m_captionT.reset();
    for (auto& icon : m_icons) {
        icon.onAnimationComplete = nullptr;
        icon.ResetAppIconSettings();
    }
}

void LearningPathFeedbackController::PlayAnimationSequenceAtIndex()
{
    if (m_animatorIndex < m_icons.size())
        m_icons[m_animatorIndex].ShowBorder(0);
    if (m_animatorIndex < m_icons.size())
        ++m_animatorIndex;
    // Reached when the last icon has been started, not when it has finished, and at once for an
    // empty path. The other conditions keep further calls from restarting the caption.
    if (m_animatorIndex == m_icons.size() && !m_captionWait && !m_captionT && !m_animationComplete)
        m_captionWait = CaptionDelay;
}

void LearningPathFeedbackController::Step(double now, float delta)
{
    // The icons are stepped in path order, so when one finishes its line, the next is armed in
    // time to start lighting within the same pass.
    for (auto& icon : m_icons)
        icon.Step(now, delta);
    if (m_captionWait) {
        *m_captionWait -= delta;
        if (*m_captionWait <= 0) {
            m_captionWait.reset();
            m_captionT = 0;
        }
    } else if (m_captionT) {
        m_captionAlpha = std::min(1.0f, *m_captionT);
        *m_captionT += delta / CaptionSeconds;
        // Progress may run on past full opacity up to `CaptionEnd`; only then does the sequence
        // count as complete and the bouncing begin.
        if (*m_captionT > CaptionEnd) {
            m_captionT.reset();
            m_animationComplete = true;
        }
    }
    if (!randomIconBounceUponCompletion || !m_animationComplete || m_icons.empty())
        return;
    m_bounceTimer += delta;
    if (m_bounceTimer < bounceInterval)
        return;
    // The last of several icons, the app that holds the path, never bounces.
    const int last = std::max(0, static_cast<int>(m_icons.size()) - 2);
    // With five icons the upper bound is 3, which leaves out index 4. With a single icon, 1 - 2 =
    // -1 is raised to 0, so that icon does bounce.
    m_lastBounced = Random::Between(0, last);
    m_icons[static_cast<std::size_t>(m_lastBounced)].BounceIcon();
    m_bounceTimer = 0;
    // A new wait is drawn after each bounce, which keeps the rhythm uneven.
    bounceInterval = Random::Range(0.6f, 1.5f);
}

std::optional<LaunchpadAppItem> LearningPathApp()
{
    const auto text = Resources::LoadText("BrimloFamily/Apps");
    if (!text)
        return std::nullopt;
    // The list is parsed here for the one key beside its apps, and `Read` then loads it again for
    // the items. An absent list gives nothing, but one that `Read` rejects still throws.
    const auto id = ParseJson(*text).value("learningPathApp", "");
    for (auto& app : LaunchpadApps::Read())
        if (app.iOSBundleId == id)
            return app;
    return std::nullopt;
}

ScreenContract LearningPathValuePropositionView::Contract()
{
    return {Screen, {MaybeLaterPart, LetsGoPart, TitlePart, BodyPart, CaptionPart, IconsPart}};
}

LearningPathValuePropositionView::LearningPathValuePropositionView(const ControlScreen& screen,
                                                                   LaunchpadAppItem learningPathAppItem)
    : m_screen(screen),
      m_icons(screen.Find(IconsPart)),
      m_caption(screen.Find(CaptionPart)),
      m_learningPathAppItem(std::move(learningPathAppItem)),
      m_path(static_cast<int>(LaunchpadApps::Read().size()), IconScaleSeconds, LineFillSeconds)
{
    screen.Find(TitlePart).SetValue(Texts::Localize("learning_path_title"));
    screen.Find(BodyPart).SetValue(Texts::Localize("learning_path_body"));
    m_caption.SetValue(Texts::Localize("learning_path_caption"));
    const auto maybeLater = screen.Find(MaybeLaterPart);
    maybeLater.SetCaption(Texts::Localize("learning_path_maybe_later"));
    const auto letsGo = screen.Find(LetsGoPart);
    letsGo.SetCaption(Texts::Localize("learning_path_lets_go"));
    m_listeners.push_back(maybeLater.OnClick([this] { OnMaybeLaterClicked(); }));
    m_listeners.push_back(letsGo.OnClick([this] { OnLetsGoClicked(); }));
    // The path runs through the other apps to the one that holds it.
    auto apps = LaunchpadApps::Read();
    // Moves the app that holds the path to the end and keeps the others in order: [A, T, B]
    // becomes [A, B, T]. It thereby lands on the controller's last icon, the one without a line.
    std::ranges::stable_partition(
        apps, [this](const LaunchpadAppItem& app) { return app.iOSBundleId != m_learningPathAppItem.iOSBundleId; });
    // One row per app, matching the number of icons that the controller was built with from the
    // same list. A fill of -1 stands for no line.
    for (const auto& app : apps)
        m_icons.Append({{"icon", app.appIcon}, {"border", 0.0}, {"grow", 0.0}, {"turn", 0.0}, {"fill", -1.0}});
    screen.Root().SetVisible(false);
}

// Uses the flag and not plain false, so a `Show` that came before this call keeps its effect.
void LearningPathValuePropositionView::Start()
{
    // The screen shows itself once enabled; the page waits for its button.
    m_screen.Root().SetVisible(m_shown);
}

void LearningPathValuePropositionView::SetProfile(Brimlo::Profiles::ProfilePtr profile)
{
    m_profile = std::move(profile);
    m_referrerProfile = m_profile ? m_profile->Id() : std::string{};
}

void LearningPathValuePropositionView::Show()
{
    m_referrerApp = Application::Identifier();
    m_shown = true;
    m_screen.Root().SetVisible(true);
    LogEvent("Show Learning Path Value Proposition Page");
    m_path.Enable();
}

// Stops the sequence first, which also detaches the icons' callbacks.
void LearningPathValuePropositionView::HideValueProposition()
{
    m_path.Disable();
    m_shown = false;
    m_screen.Root().SetVisible(false);
}

void LearningPathValuePropositionView::OnLetsGoClicked()
{
    LogEvent("Click Learning Path Redirection Button");
    auto* manager = BrimloFamilyManager::Instance;
    if (!manager)
        return;
    try {
        // When the running app itself holds the path, the empty callback runs and nothing opens.
        // The pairs given here take precedence over the ones that `SwitchLink` would add, and
        // reach only an app that is installed.
        BrimloFamilyManagerAppSwitchExtension::OpenApp(
            *manager, m_learningPathAppItem, [] {}, true,
            QueryParameters{
                {"referrerApp", m_referrerApp}, {"referrerProfile", m_referrerProfile}, {"openLearningPath", "true"}});
    } catch (const InvalidOperationException& error) {
        Log::Error(std::string{"The redirection from the learning-path page to the other app failed: "} + error.what());
    }
}

void LearningPathValuePropositionView::Update()
{
    // Keeps the animation and its waits from running down unseen.
    if (!m_screen.Root().Visible())
        return;
    m_path.Step(Time::Now(), Time::Delta());
    const auto& icons = m_path.Icons();
    // Bounded by both counts, so a difference between icons and rows leaves the surplus untouched.
    for (std::size_t index = 0; index < icons.size() && static_cast<int>(index) < m_icons.Count(); ++index) {
        const auto row = m_icons.At(static_cast<int>(index));
        row.Set("border", static_cast<double>(icons[index].BorderAlpha()));
        row.Set("grow", static_cast<double>(icons[index].Scale()));
        row.Set("turn", static_cast<double>(icons[index].Rotation()));
        row.Set("fill", static_cast<double>(icons[index].LineFill().value_or(-1)));
    }
    m_caption.SetOpacity(m_path.CaptionAlpha());
}

} // namespace Family::LearningPath
