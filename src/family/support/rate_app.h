#pragma once

#include "engine/io/http.h"
#include "engine/tasks/task.h"
#include "engine/ui/controls.h"
#include "family/family.h"
#include "foundation/dialogs/family_dialogs.h"
#include "foundation/views/view_handlers.h"

#include <functional>

namespace Family::RateApp {

enum class RateAppDialogResult { RatingRequested = 0, RateSkipped = 1, FeedbackSkipped = 2, FeedbackSubmitted = 3 };

/// The store's review inside the app. The desktop has none, so asking for one there fails as the store's error does.
class RateAppManager {
public:
    /// Starts the store's review; an error is logged and told to analytics.
    void RequestInAppRateDialog();
    /// Hands the form to the feedback relay; a failure is only logged.
    void SendUserFeedbackToSlackChannel(Engine::HttpFields parameters);

private:
    std::vector<Engine::Task<>> m_sending;
};

/// The rate-app question: yes leads to the store's review, no to a feedback box, each close to its own answer.
class RateAppDialog : public Brimlo::Family::UserDialogSystem::UserDialog<RateAppDialogResult> {
public:
    static constexpr const char* Screen = "Screens/Family/RateAppDialog";
    static constexpr Engine::ScreenPart<Engine::Text> TitlePart{"title"};
    static constexpr Engine::ScreenPart<Engine::Text> MessagePart{"message"};
    static constexpr Engine::ScreenPart<Engine::Button> YesPart{"yes"};
    static constexpr Engine::ScreenPart<Engine::Button> NoPart{"no"};
    static constexpr Engine::ScreenPart<Engine::Button> CloseRatePart{"closeRate"};
    static constexpr Engine::ScreenPart<Engine::Button> OverlayPart{"overlay"};
    static constexpr Engine::ScreenPart<Engine::Control> FeedbackPanelPart{"feedbackPanel"};
    static constexpr Engine::ScreenPart<Engine::Text> FeedbackTitlePart{"feedbackTitle"};
    static constexpr Engine::ScreenPart<Engine::Control> InputPart{"input"};
    static constexpr Engine::ScreenPart<Engine::Button> SubmitPart{"submit"};
    static constexpr Engine::ScreenPart<Engine::Button> CloseFeedbackPart{"closeFeedback"};
    static constexpr Engine::ScreenPart<Yarv::ViewSystem::Animator> AnimatorPart{"animator"};
    static Engine::ScreenContract Contract();

    RateAppDialog(Engine::SceneObject& object, const Engine::ControlScreen& screen);

    /// The form of the typed feedback with the device's facts, in the relay's order.
    static Engine::HttpFields FeedbackForm(const std::string& review);

private:
    void OnRequestSubscribed(const Brimlo::Family::UserDialogSystem::DialogParameters& parameters) override;
    void OnRequestDisposed() override { m_listeners.clear(); }
    void OnRequestEscaped() override;
    void Update() override;

    void OnYes();
    void OnNo();
    void Finish(const char* event, RateAppDialogResult result);
    std::string Feedback() const;

    const Engine::ControlScreen& m_screen;
    Engine::Control m_input;
    Engine::Button m_submit;
    RateAppManager m_rateAppManager;
    std::vector<Engine::Subscription> m_listeners;
};

class RateAppDialogProvider : public Brimlo::Family::UserDialogSystem::UserDialogProvider<RateAppDialogResult> {
public:
    explicit RateAppDialogProvider(Brimlo::Family::UserDialogSystem::UserDialogManager& manager);
};

namespace RateAppeDialogExtension {
/// The question, which the back key and the close buttons can leave.
Engine::Task<RateAppDialogResult> RequestRateApp(Brimlo::Family::UserDialogSystem::IUserDialogManager& manager);
} // namespace RateAppeDialogExtension

} // namespace Family::RateApp
