/*
 * Walks through the dialog that asks a player to rate the app, pressing its real buttons. Yes
 * leads to the store's review, while no or the back key opens a feedback box whose text goes to
 * the feedback relay. Each test starts with Ask(), acts on the newest dialog through Find() and
 * then awaits the result that the dialog gives. Delivery is tested against the local services and
 * against an address that cannot be reached.
 */
#include "family/support/feedback_relay.h"
#include "family/support/rate_app.h"
#include "tests/family/stub_environment.h"
#include "tests/support/local_services.h"

namespace Family::Testing {
namespace {

using namespace RateApp;

class RateAppFlow : public StubEnvironment {
protected:
    RateAppFlow()
    {
        BrimloFamilyManager::Instance = &manager;
        manager.localizedText = [](const std::string& key) -> std::optional<std::string> { return key; };
        // The provider is a component on the root, and the step after it lets it start before the
        // first request for the dialog.
        Root().CreateChild("RateApp").AddComponent<RateAppDialogProvider>(dialogs);
        session.Step();
    }
    ~RateAppFlow() override { BrimloFamilyManager::Instance = nullptr; }

    Task<RateAppDialogResult> Ask()
    {
        // The request is started and half a second is run so that the dialog can open, but the
        // task is returned unfinished. A test must press something before it awaits the answer.
        auto asking = RateAppeDialogExtension::RequestRateApp(dialogs);
        session.RunFor(0.5);
        return asking;
    }
    // Looks in the newest dialog only and needs one to be open.
    static Control Find(const std::string& name)
    {
        return OpenDialogs().back()->Object().GetComponent<ControlScreen>()->Find(name);
    }
    static void Type(const std::string& text) { Find("input").Set("text", text); }
};

TEST_F(RateAppFlow, APlayerWhoLikesItIsSentToTheStoresReview)
{
    const auto asking = Ask();
    EXPECT_FALSE(Find("feedbackPanel").Visible());
    session.Click(Find("yes"));
    EXPECT_EQ(session.Await(asking), RateAppDialogResult::RatingRequested);
    // The store's review cannot be opened here, hence the error event and the log line. The
    // player's answer stays RatingRequested all the same.
    EXPECT_THAT(analytics->events, ElementsAre("Rate Dialog Question Shown", "Rate Dialog Request Review",
                                               "Rate Dialog Error Requesting Review"));
    EXPECT_TRUE(session.Logged("RateAppManager.OnShowInAppRateDialogRequestError error:"));
}

TEST_F(RateAppFlow, TheBackKeyOpensTheFeedbackBoxWhoseSendWaitsForAWordAndEachCloseHasItsAnswer)
{
    const auto asking = Ask();
    // On the first question the back key does not close the dialog but moves on to the feedback
    // box, so the request is still pending.
    session.TapKey(Engine::Key::Escape);
    session.RunFor(0.3);
    EXPECT_TRUE(Find("feedbackPanel").Visible());
    EXPECT_FALSE(asking.IsDone());
    // Nothing has been typed yet, and an empty text cannot be sent.
    EXPECT_FALSE(Find("submit").Interactable());
    session.Click(Find("closeFeedback"));
    EXPECT_EQ(session.Await(asking), RateAppDialogResult::FeedbackSkipped);

    // A second request opens a fresh dialog on the question, and closing it there gives
    // RateSkipped and not FeedbackSkipped.
    const auto again = Ask();
    session.Click(Find("closeRate"));
    EXPECT_EQ(session.Await(again), RateAppDialogResult::RateSkipped);
}

TEST_F(RateAppFlow, FeedbackReachesTheRelayWithTheDevicesFactsAndTheUser)
{
    http.PassOthersTo(&session.Network());
    session.networkPace = std::chrono::milliseconds{15};
    const auto services = Glimmerax::Testing::LocalServices::Settings();
    manager.Settings->backendSettings->feedbackRelayEndPoint = services.backendUrl;

    const auto asking = Ask();
    session.Click(Find("no"));
    session.RunFor(0.3);
    Type("The crate should sing");
    // The button follows the typed text only after some frames, so a little time is run before it
    // is checked.
    session.RunFor(0.1);
    ASSERT_TRUE(Find("submit").Interactable());
    session.Click(Find("submit"));
    EXPECT_EQ(session.Await(asking), RateAppDialogResult::FeedbackSubmitted);
    // The dialog answers without waiting for the relay, so the delivery has to be awaited
    // separately through its log line.
    ASSERT_TRUE(session.RunUntil([this] { return session.Logged("SlackMessageSender response:ok"); }, 10));

    const auto answer = session.Await(session.Network().Send({.url = services.backendUrl + "/control/feedback"}));
    const auto forms = Engine::ParseJson(answer.body);
    ASSERT_FALSE(forms.empty());
    const auto& form = forms.back();
    EXPECT_EQ(form["fields"]["review"], "The crate should sing");
    EXPECT_EQ(form["fields"]["app"], "org.glimmerax.algebra");
    // The order of the form's fields matters too: the player's words come first and the user id
    // last.
    EXPECT_EQ(form["order"].front(), "review");
    EXPECT_EQ(form["order"].back(), "bUserID");
    EXPECT_EQ(form["fields"]["bUserID"], *controller->CurrentUserID());

    // A new proxy with no implementation has no current user. The form then ends one field
    // earlier, at graphicsDeviceType, instead of carrying an empty id.
    manager.LoginAccessController = std::make_shared<Login::LoginAccessControllerProxy>();
    const auto anonymous = RateAppDialog::FeedbackForm("x");
    EXPECT_EQ(anonymous.back().first, "graphicsDeviceType") << "without a user there is no user id";
    EXPECT_EQ(anonymous.size(), 13u);
}

TEST_F(RateAppFlow, AFormThatCannotBeDeliveredIsOnlyLogged)
{
    manager.Settings->backendSettings->feedbackRelayEndPoint = RecordingHttp::UnreachableUrl();
    const auto asking = Ask();
    session.Click(Find("no"));
    session.RunFor(0.3);
    Type("x");
    session.RunFor(0.1);
    session.Click(Find("submit"));
    // The player gets the same answer as after a good delivery; the failure shows up only in the
    // log line awaited below.
    EXPECT_EQ(session.Await(asking), RateAppDialogResult::FeedbackSubmitted);
    ASSERT_TRUE(session.RunUntil(
        [this] { return session.Logged("RateAppManager.SendUserFeedbackToSlackChannel exception:"); }, 10));
}

} // namespace
} // namespace Family::Testing
