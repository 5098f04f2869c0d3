/*
 * Asks whether the user likes the app and turns the answer into a review request or a feedback
 * form. Yes answers the dialog's request at once; No only opens the feedback panel, and the
 * request stays open until the form is sent or closed. Feedback goes through `RateAppManager` to
 * `SlackMessageSender` as a background task, so the dialog never waits for the network. Clearing
 * `m_listeners` before each answer is what keeps one request from being answered twice.
 */
#include "family/support/rate_app.h"

#include "engine/application.h"
#include "engine/device.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "family/app/family_manager.h"
#include "family/screens/family_texts.h"
#include "family/support/feedback_relay.h"

namespace Family::RateApp {

using namespace Engine;
using Brimlo::Family::UserDialogSystem::DialogParameters;

namespace {

BrimloFamilyManager* Manager()
{
    return BrimloFamilyManager::Instance;
}

void LogEvent(const char* name)
{
    if (auto* manager = Manager(); manager && manager->Analytics)
        manager->Analytics->LogEvent(name);
}

/// The desktop's stand-in for the store's review service: it has no review to offer.
constexpr const char* NoReviewOnThisPlatform = "PLAY_STORE_NOT_FOUND";

// The task is stored and not awaited, so errors are caught and logged here; no caller would see
// them. The sender is a local of the coroutine and so lives until the answer has come.
Task<> SendFeedback(HttpFields parameters)
{
    try {
        auto* manager = Manager();
        if (!manager)
            throw InvalidOperationException{"The family host has gone"};
        SlackMessageSender sender{*manager};
        co_await sender.SendMessage(std::move(parameters));
    } catch (const std::exception& error) {
        Log::Error(std::string{"RateAppManager.SendUserFeedbackToSlackChannel exception:"} + error.what());
    }
}

} // namespace

void RateAppManager::RequestInAppRateDialog()
{
    // Only a phone's store has a review inside the app; everywhere else the request ends in the store's error.
    LogEvent("Rate Dialog Error Requesting Review");
    Log::Error(std::string{"RateAppManager.OnShowInAppRateDialogRequestError error:"} + NoReviewOnThisPlatform);
}

void RateAppManager::SendUserFeedbackToSlackChannel(HttpFields parameters)
{
    // Finished sends are dropped only when the next one starts; those still running stay held.
    std::erase_if(m_sending, [](const Task<>& task) { return task.IsDone(); });
    m_sending.push_back(SendFeedback(std::move(parameters)));
}

ScreenContract RateAppDialog::Contract()
{
    return {Screen,
            {TitlePart, MessagePart, YesPart, NoPart, CloseRatePart, OverlayPart, FeedbackPanelPart, FeedbackTitlePart,
             InputPart, SubmitPart, CloseFeedbackPart, AnimatorPart},
            {"feedbackShown"}};
}

RateAppDialog::RateAppDialog(SceneObject& object, const ControlScreen& screen)
    : UserDialog(screen.Find(TitlePart), screen.Find(MessagePart)),
      m_screen(screen),
      m_input(screen.Find(InputPart)),
      m_submit(screen.Find(SubmitPart))
{
    object.AddComponent<Yarv::ViewSystem::ViewAnimator>(screen.Find(AnimatorPart));
}

// The form pairs the user's text with app, system and hardware facts, numbers written as text and
// memory in megabytes. The user id is added last, and only when a login implementation gives one
// that is not empty, so a form without "bUserID" is normal.
HttpFields RateAppDialog::FeedbackForm(const std::string& review)
{
    const auto device = Device().Info();
    const auto hardware = Device().Hardware();
    HttpFields form{{"review", review},
                    {"app", Application::Identifier()},
                    {"appVersion", Application::Version()},
                    {"os", device.operatingSystem + " " + device.operatingSystemVersion},
                    {"deviceModel", device.model},
                    {"deviceName", device.name},
                    {"processorType", hardware.processor},
                    {"systemMemorySize", std::to_string(hardware.memoryMegabytes)},
                    {"graphicsMemorySize", std::to_string(hardware.graphicsMemoryMegabytes)},
                    {"graphicsDeviceName", hardware.graphicsDevice},
                    {"graphicsDeviceVendor", hardware.graphicsVendor},
                    {"graphicsDeviceVersion", hardware.graphicsVersion},
                    {"graphicsDeviceType", hardware.graphicsApi}};
    auto* manager = Manager();
    if (manager && manager->LoginAccessController && manager->LoginAccessController->Implementation())
        if (const auto user = manager->LoginAccessController->CurrentUserID(); user && !user->empty())
            form.emplace_back("bUserID", *user);
    return form;
}

// Puts the dialog back to its first state for each request: question showing, input empty, fresh
// click listeners.
void RateAppDialog::OnRequestSubscribed(const DialogParameters& /*parameters*/)
{
    // Dropped before the new ones are added, or a click could also run handlers left from an
    // earlier request.
    m_listeners.clear();
    m_screen.Root().Set("feedbackShown", false);
    m_input.Set("text", std::string{});
    m_screen.Find(OverlayPart).SetInteractable(true);
    m_screen.Find(TitlePart).SetVisible(true);
    m_screen.Find(TitlePart).SetValue(Texts::Localize("rate_app_title"));
    m_screen.Find(MessagePart).SetValue(Texts::Localize("rate_app_question"));
    m_screen.Find(FeedbackTitlePart).SetValue(Texts::Localize("rate_app_feedback"));
    m_submit.SetCaption(Texts::Localize("rate_app_send"));
    m_screen.Find(YesPart).Set("text", Texts::Localize("rate_app_yes"));
    m_screen.Find(NoPart).Set("text", Texts::Localize("rate_app_no"));
    m_listeners.push_back(m_screen.Find(YesPart).OnClick([this] { OnYes(); }));
    m_listeners.push_back(m_screen.Find(NoPart).OnClick([this] { OnNo(); }));
    m_listeners.push_back(m_screen.Find(CloseRatePart).OnClick([this] {
        Finish("Rate Dialog Closed", RateAppDialogResult::RateSkipped);
    }));
    m_listeners.push_back(m_screen.Find(CloseFeedbackPart).OnClick([this] {
        Finish("Rate Dialog Closed Negative Feedback", RateAppDialogResult::FeedbackSkipped);
    }));
    m_listeners.push_back(m_submit.OnClick([this] {
        // `Update` disables the button for empty text only once a frame, so the click checks
        // again.
        if (Feedback().empty())
            return;
        // The form has to be read before `Finish` ends the request. Only the start of the sending
        // happens here, so `FeedbackSubmitted` does not mean that the relay has taken it.
        m_rateAppManager.SendUserFeedbackToSlackChannel(FeedbackForm(Feedback()));
        Finish("Rate Dialog Submit Negative Feedback", RateAppDialogResult::FeedbackSubmitted);
    }));
    LogEvent("Rate Dialog Question Shown");
}

// In a cancellable dialog the first escape opens the feedback panel, and further ones do nothing
// while it is open, because `OnNo` returns at once. Otherwise escape counts as a yes.
void RateAppDialog::OnRequestEscaped()
{
    if (Cancellable())
        OnNo();
    else
        OnYes();
}

void RateAppDialog::Update()
{
    UserDialog::Update();
    m_submit.SetInteractable(!Feedback().empty());
}

std::string RateAppDialog::Feedback() const
{
    return m_input.GetText("text");
}

// The answer is `RatingRequested` whatever becomes of the review request, whose failure is only
// logged.
void RateAppDialog::OnYes()
{
    LogEvent("Rate Dialog Request Review");
    m_rateAppManager.RequestInAppRateDialog();
    m_listeners.clear();
    Answer(RateAppDialogResult::RatingRequested);
}

void RateAppDialog::OnNo()
{
    // Keeps a repeated No or escape from logging the event again.
    if (m_screen.Root().GetFlag("feedbackShown"))
        return;
    LogEvent("Rate Dialog Negative Feedback Input Box Shown");
    m_screen.Root().Set("feedbackShown", true);
}

// The shared ending for both close buttons and the submit: the event is logged, the buttons go
// dead, and then the waiting request gets its result.
void RateAppDialog::Finish(const char* event, RateAppDialogResult result)
{
    LogEvent(event);
    m_listeners.clear();
    Answer(result);
}

RateAppDialogProvider::RateAppDialogProvider(Brimlo::Family::UserDialogSystem::UserDialogManager& manager)
    : UserDialogProvider(manager, {RateAppDialog::Screen, [](SceneObject& object, const ControlScreen& screen) {
                                       object.AddComponent<RateAppDialog>(object, screen).Initialize(false);
                                   }})
{}

namespace RateAppeDialogExtension {

// Hands the manager's own task straight to the caller. The dialog answers with `RatingRequested`,
// `RateSkipped`, `FeedbackSubmitted` or `FeedbackSkipped`.
Task<RateAppDialogResult> RequestRateApp(Brimlo::Family::UserDialogSystem::IUserDialogManager& manager)
{
    return manager.Request<RateAppDialogResult>(DialogParameters{{"cancel", std::string{"X"}}});
}

} // namespace RateAppeDialogExtension
} // namespace Family::RateApp
