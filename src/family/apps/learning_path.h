#pragma once

#include "engine/scenes/scene_object.h"
#include "engine/ui/controls.h"
#include "family/apps/launchpad_app_item.h"
#include "profiles/model/profile.h"

#include <functional>
#include <optional>
#include <vector>

namespace Family::LearningPath {

/// One app of the learning path's picture: its border lights up while the icon grows, then the line to the next app
/// fills, and afterwards it may bounce. Stepped once a frame.
class LearningPathIconAnimator {
public:
    static constexpr float BounceTime = 0.25f;
    /// After a bounce the icon holds its size this long before it settles.
    static constexpr float BounceHold = 0.09f;

    /// The last icon of a path has no line.
    explicit LearningPathIconAnimator(bool hasLine) : m_hasLine(hasLine) {}

    void Initialize(float lineFillTime, float iconScaleTime);
    void AnimateAppIcon(float delay) { ShowBorder(delay); }
    void ShowBorder(float delay);
    void BounceIcon();
    void ResetAppIconSettings();
    void Step(double now, float delta);

    /// Raised when the icon's line is full.
    std::function<void()> onAnimationComplete;

    float BorderAlpha() const { return m_borderAlpha; }
    float Scale() const { return m_scale; }
    float Rotation() const { return m_rotation; }
    /// Nothing for an icon without a line.
    std::optional<float> LineFill() const { return m_hasLine ? std::optional{m_lineFill} : std::nullopt; }

private:
    void SetBorderAlpha(float alpha) { m_borderAlpha = std::clamp(alpha, 0.0f, 1.0f); }
    void ScaleIcon(float t) { m_scale = 0.45f + 0.55f * std::clamp(t, 0.0f, 1.0f); }

    bool m_hasLine;
    float m_lineFillTime = 1;
    float m_iconScaleTime = 1;
    float m_borderAlpha = 0;
    float m_scale = 0;
    float m_rotation = 0;
    float m_lineFill = 0;
    // The border's routine: its delay, then its progress.
    std::optional<float> m_borderDelay;
    std::optional<float> m_borderT;
    double m_lastFrame = 0;
    // The line's routine.
    std::optional<float> m_lineU;
    // The bounce's routine: growing, then holding.
    std::optional<float> m_bounceTimer;
    std::optional<float> m_bounceHold;
};

/// The picture of the learning path: the apps light up one after the other, joined by filling lines, then a caption
/// fades in, and now and then an app bounces.
class LearningPathFeedbackController {
public:
    static constexpr float CaptionDelay = 0.25f;
    static constexpr float CaptionSeconds = 0.55f;
    /// The caption's fade counts on to here before the path counts as shown.
    static constexpr float CaptionEnd = 1.25f;

    /// One entry for each app of the path, each but the last with a line to the next.
    LearningPathFeedbackController(int iconCount, float iconScaleTime, float lineFillTime);

    /// Starts the sequence from the first icon with a transparent caption.
    void Enable();
    void Disable();
    void Step(double now, float delta);
    void PlayAnimationSequenceAtIndex();

    bool randomIconBounceUponCompletion = true;
    float bounceInterval = 5.6f;

    const std::vector<LearningPathIconAnimator>& Icons() const { return m_icons; }
    std::vector<LearningPathIconAnimator>& Icons() { return m_icons; }
    float CaptionAlpha() const { return m_captionAlpha; }
    bool AnimationComplete() const { return m_animationComplete; }
    /// Which icon bounced last, or -1.
    int LastBounced() const { return m_lastBounced; }

private:
    std::vector<LearningPathIconAnimator> m_icons;
    float m_iconScaleTime;
    float m_lineFillTime;
    std::size_t m_animatorIndex = 0;
    bool m_animationComplete = false;
    float m_bounceTimer = 0;
    float m_captionAlpha = 0;
    std::optional<float> m_captionWait;
    std::optional<float> m_captionT;
    int m_lastBounced = -1;
};

/// The page that explains the learning path to a parent and, behind the parents gate, opens it in the app that holds
/// it for the profile whose settings are open.
class LearningPathValuePropositionView : public Engine::Component {
public:
    static constexpr std::string_view Screen = "Screens/Family/LearningPath";
    static constexpr Engine::ScreenPart<Engine::Button> MaybeLaterPart{"maybeLater"};
    static constexpr Engine::ScreenPart<Engine::Button> LetsGoPart{"letsGo"};
    static constexpr Engine::ScreenPart<Engine::Text> TitlePart{"title"};
    static constexpr Engine::ScreenPart<Engine::Text> BodyPart{"body"};
    static constexpr Engine::ScreenPart<Engine::Text> CaptionPart{"caption"};
    static constexpr Engine::ScreenPart<Engine::List> IconsPart{"icons"};
    static Engine::ScreenContract Contract();

    LearningPathValuePropositionView(const Engine::ControlScreen& screen, LaunchpadAppItem learningPathAppItem);

    void SetProfile(Brimlo::Profiles::ProfilePtr profile);
    void Show();
    void HideValueProposition();
    void OnMaybeLaterClicked() { HideValueProposition(); }
    void OnLetsGoClicked();

    const LearningPathFeedbackController& Path() const { return m_path; }
    const std::string& ReferrerProfile() const { return m_referrerProfile; }

private:
    void Start() override;
    void Update() override;

    const Engine::ControlScreen& m_screen;
    Engine::List m_icons;
    Engine::Text m_caption;
    LaunchpadAppItem m_learningPathAppItem;
    Brimlo::Profiles::ProfilePtr m_profile;
    std::string m_referrerProfile;
    std::string m_referrerApp;
    LearningPathFeedbackController m_path;
    std::vector<Engine::Subscription> m_listeners;
    bool m_shown = false;
};

/// The app that holds the learning path, from the list of the maker's apps; nothing when the list names none.
std::optional<LaunchpadAppItem> LearningPathApp();

} // namespace Family::LearningPath
