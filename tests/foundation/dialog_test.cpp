/*
 * Opens the account and family dialogs in a headless session, works them by pointer and keys, and
 * checks the answer, the look and the clean-up. A request goes to a UserDialogManager, which
 * passes it to the provider registered for the result type; the provider shows a DialogView, and
 * the task ends with the answer, a cancellation or an error. Frames have to be stepped for this to
 * move on: a dialog needs a moment to fade in before it is used, and stays for half a second after
 * it closes. Both managers live under the same root, so helpers that look for open dialogs see
 * those of either one.
 */
#include "foundation/dialogs/account_dialogs.h"
#include "foundation/dialogs/family_dialogs.h"
#include "tests/foundation/fixture.h"

#include <QImage>

namespace Glimmerax::Testing {
namespace {

namespace Account = AccountServices::UserDialog;
namespace Family = Brimlo::Family::UserDialogSystem;
namespace FamilyChoice = Family::UserChoiceDialogExtension;
using Account::Choice::UserChoiceDialogExtension::RequestChoice;
using ControlKey = HeadlessSession::ControlKey;

class Dialog : public FoundationTest {
protected:
    // The managers below are already created when this body runs, and the step gives their
    // providers a frame to come up before a test makes a request.
    Dialog() { session.Step(); }
    // Each test also fails if the session has noted a problem, so a test that provokes one on
    // purpose has to clear the log.
    ~Dialog() override { EXPECT_THAT(session.Problems(), IsEmpty()); }

    static std::vector<Dialogs::DialogView*> OpenDialogs()
    {
        return Root().GetComponentsInChildren<Dialogs::DialogView>();
    }
    // Looks in the last dialog of the list, which is the newest one on top. At least one dialog
    // has to be open.
    static Control Item(const std::string& name)
    {
        return OpenDialogs().back()->Object().GetComponent<ControlScreen>()->Find(name);
    }
    /// Does the things that the words name, and tells what the dialog answered.
    std::string AnswerTo(const Task<bool>& request, const std::string& actions)
    {
        // Lets the dialog finish fading in before it gets any input.
        session.RunFor(0.3);
        // Words that are neither a key nor "outside" are names of controls to click. "Tab Tab
        // Return", for example, presses three keys one after the other.
        for (const auto& action : Split(actions, ' ')) {
            if (action == "Escape")
                session.TapKey(Key::Escape);
            else if (action == "Tab" || action == "Return")
                session.TapKey(action == "Tab" ? ControlKey::Tab : ControlKey::Return);
            else if (action == "outside")
                session.Tap({10, 10});
            else
                session.Click(Item(action));
        }
        // Read before the requests are destroyed below, since that ends the ones still pending.
        // "none" means the actions did not close the dialog.
        const std::string answer = !request.IsDone() ? "none" : request.Result() ? "yes" : "no";
        account.DestroyAllRequests();
        family.DestroyAllRequests();
        // Longer than the half second a closed dialog lingers, so the next one starts on an empty
        // screen.
        session.RunFor(0.6);
        return answer;
    }

    Account::UserDialogManager& account = Account::UserDialogManager::Create(Root());
    Family::UserDialogManager& family = Family::UserDialogManager::Create(Root());
};

// Whether a press outside closes a dialog, and what Escape means, depends on the kind. Escape
// gives the refusing answer where a cancel button is shown and the confirming one where it isn't.
TEST_F(Dialog, EachKindAnswersToPointerAndKeys)
{
    const struct {
        const char* kind;
        // A function and not a finished request, because each entry in answers needs a fresh
        // dialog.
        std::function<Task<bool>()> request;
        std::map<std::string, std::string> answers;
    } kinds[] = {
        {"account choice",
         [&] { return RequestChoice(account, "T", "M", "Yes", "No"); },
         {{"ok", "yes"},
          {"cancel", "no"},
          {"close", "no"},
          {"outside", "no"},
          {"message", "none"},
          {"Escape", "no"},
          {"Return", "yes"},
          {"Tab Tab Return", "no"},
          {"Tab Tab Tab Return", "yes"}}},
        {"account alert",
         [&] { return RequestChoice(account, "T", "M", "Yes"); },
         {{"outside", "none"}, {"close", "none"}, {"Escape", "yes"}, {"Tab Return", "yes"}}},
        {"family alert",
         [&] { return FamilyChoice::RequestAlert(family, "M", "Yes"); },
         {{"outside", "none"}, {"Escape", "yes"}}},
        {"family closable alert",
         [&] { return FamilyChoice::RequestCancellableAlert(family, "M", "Yes"); },
         {{"close", "no"}, {"outside", "no"}, {"Escape", "yes"}}},
        {"family choice",
         [&] { return FamilyChoice::RequestChoice(family, "T", "M", "Yes", "No"); },
         {{"ok", "yes"}, {"cancel", "no"}, {"outside", "none"}, {"Escape", "no"}}},
        {"family choice without cancel",
         [&] { return FamilyChoice::RequestChoice(family, "T", "M", "Yes", {}); },
         {{"Escape", "yes"}}},
        {"family warning",
         [&] { return FamilyChoice::RequestChoice(family, "T", "M", "Yes", "No", {.isDestructive = true}); },
         {{"Return", "no"}, {"Tab Return", "yes"}}},
    };
    // In the destructive warning the keyboard starts on the refusing button: Return alone gives
    // "no", and it takes a Tab first to reach "yes".
    for (const auto& [kind, request, answers] : kinds) {
        for (const auto& [actions, answer] : answers)
            EXPECT_EQ(AnswerTo(request(), actions), answer) << kind << ": " << actions;
    }
    // With the last dialog gone its canvas has to be gone as well, not just empty.
    EXPECT_THAT(OpenDialogs(), IsEmpty());
    EXPECT_FALSE(Scenes().FindObject("DialogCanvas"));
}

TEST_F(Dialog, ShowsWhatWasAskedForAndNamesItToAScreenReader)
{
    // The last argument asks for the progress display. The names "Close" and "Please wait" are not
    // passed in here; the dialog supplies them itself.
    RequestChoice(account, "Title", "Message", "Yes", "No", true);
    session.RunFor(0.3);
    for (const auto& [item, name] : {std::pair{"title", "Title"},
                                     {"message", "Message"},
                                     {"ok", "Yes"},
                                     {"cancel", "No"},
                                     {"close", "Close"},
                                     {"progress", "Please wait"}}) {
        EXPECT_TRUE(Item(item).Visible()) << item;
        EXPECT_EQ(Item(item).GetText("Accessible.name"), name);
    }

    // Opens above the first dialog, so Item now looks at this one. Parts the request doesn't
    // mention must be hidden and not shown empty.
    FamilyChoice::RequestAlert(family, "Message", "Yes");
    session.RunFor(0.3);
    for (const char* item : {"title", "cancel", "close", "progress"})
        EXPECT_FALSE(Item(item).Visible()) << item;
}

TEST_F(Dialog, OnlyATrueFirstArgumentShowsTheProgressOfAnAccountChoice)
{
    for (const auto& args :
         std::vector<std::vector<Dialogs::DialogValue>>{{}, {false}, {std::string{"true"}}, {1}, {true}}) {
        // The extra arguments travel as a nested list in fifth place.
        account.Request<bool>({"T", "M", "Yes", "No", args});
        session.RunFor(0.3);
        // Equality of these values includes their type, so the text "true" and the number 1 don't
        // count. Only the last of the five lists expects the display.
        const bool shown = !args.empty() && args.front() == Dialogs::DialogValue{true};
        EXPECT_EQ(Item("progress").Visible(), shown) << args.size();
        account.DestroyAllRequests();
        session.RunFor(0.6);
    }
}

/// The most that any colour of any pixel differs by between two captures of the window.
int LargestDifference(const std::string& png, const std::string& otherPng)
{
    // Both captures are brought into the same pixel format, so the colours can be compared channel
    // by channel.
    const auto decoded = [](const std::string& bytes) {
        return QImage::fromData(QByteArray::fromStdString(bytes), "PNG").convertToFormat(QImage::Format_RGB32);
    };
    const QImage image = decoded(png);
    const QImage other = decoded(otherPng);
    // Captures of different size count as the largest possible difference, 255. That also skips
    // the loop, which reads both images at the same coordinates.
    int largest = image.size() == other.size() ? 0 : 255;
    for (int y = 0; largest < 255 && y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb a = image.pixel(x, y);
            const QRgb b = other.pixel(x, y);
            // The channels are compared separately: (10, 20, 30) against (12, 20, 25) gives 5, not
            // the sum 7.
            largest = std::max(
                {largest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        }
    }
    return largest;
}

// The cover spares drawing what the sheet hides. It may only be on while the sheet is fully there,
// or the scene behind would vanish during a fade.
TEST_F(Dialog, ItsSheetHidesWhatLiesBehindOnlyWhileItStandsWholeAndLooksTheSameDoingSo)
{
    const CancellationTokenSource cancellation;
    RequestChoice(account, "T", "M", "Yes", "No", cancellation.Token());
    // Four frames are not enough to finish the fade.
    session.StepFrames(4);
    EXPECT_FALSE(Item("cover").Visible()) << "while it fades in";
    session.RunFor(0.3);
    EXPECT_TRUE(Item("cover").Visible());
    cancellation.Cancel();
    session.RunFor(0.1);
    EXPECT_FALSE(Item("cover").Visible()) << "while it fades out";
    session.RunFor(0.6);

    RequestChoice(account, "T", "M", "Yes", "No");
    session.RunFor(0.3);
    auto& display = session.GetRuntime().platform.Display();
    const std::string covered = display.CapturePng();
    // Taking the cover away shows the scene drawn in full, which has to look the same as the
    // capture made with it.
    Item("cover").SetVisible(false);
    // The window blends a few pixels of the close button's cross a level apart when what lies under them differs.
    EXPECT_LE(LargestDifference(display.CapturePng(), covered), 1);
}

TEST_F(Dialog, EachFamilyManagerIsServedByTheProvidersMadeForIt)
{
    auto& second = Family::UserDialogManager::Create(Root());
    // The new manager's providers need a frame as well, like those in the fixture.
    session.Step();
    EXPECT_EQ(AnswerTo(FamilyChoice::RequestAlert(second, "M", "Yes"), "ok"), "yes");
    // Asked after the second manager was made, to show that it did not take over the first one's
    // requests.
    EXPECT_EQ(AnswerTo(FamilyChoice::RequestAlert(family, "M", "Yes"), "ok"), "yes");
}

TEST_F(Dialog, TheButtonsStayWithinReachOfAVeryLongMessage)
{
    // 200 times 14 characters make a message of 2800, and the labels are 30 of the widest letters.
    // The click on ok works only if the button is still on the screen.
    std::string message;
    for (int line = 0; line < 200; ++line)
        message += "A long story. ";
    EXPECT_EQ(AnswerTo(RequestChoice(account, "T", message, std::string(30, 'W'), std::string(30, 'M')), "ok"), "yes");
}

TEST_F(Dialog, TheNewestLiesOnTopAndHandsTheKeyboardBack)
{
    const auto first = RequestChoice(account, "T", "M", "Yes", "No");
    session.RunFor(0.3);
    const auto second = RequestChoice(account, "T", "M", "Yes", "No");
    session.RunFor(0.3);
    EXPECT_EQ(account.RequestCount(), 2);

    // Item picks the newest dialog, so this closes the second and must leave the first pending.
    session.Click(Item("cancel"));
    EXPECT_TRUE(second.IsDone() && !first.IsDone());
    EXPECT_EQ(account.RequestCount(), 1);
    // Return is pressed without a click before it, so the answer arrives only if the first dialog
    // has the keyboard again.
    EXPECT_EQ(AnswerTo(first, "Return"), "yes");
}

TEST_F(Dialog, CancellingHidesItAndItIsGoneHalfASecondLater)
{
    const CancellationTokenSource cancellation;
    const auto request = RequestChoice(account, "T", "M", "Yes", "No", cancellation.Token());
    session.RunFor(0.3);
    cancellation.Cancel();
    // No frame has passed since the cancellation: the task ends and the request is forgotten at
    // once, while the dialog's object stays for its fade.
    EXPECT_TRUE(IsCancellation(request.Error()));
    EXPECT_EQ(account.RequestCount(), 0);

    // After 0.4 seconds the object still exists with its controls hidden. After 0.6 in total it
    // has passed the half second and is gone.
    session.RunFor(0.4);
    ASSERT_EQ(OpenDialogs().size(), 1);
    EXPECT_FALSE(Item("ok").Visible());
    session.RunFor(0.2);
    EXPECT_THAT(OpenDialogs(), IsEmpty());

    // A disposed manager answers new requests with a cancellation instead of leaving them pending.
    account.Dispose();
    EXPECT_TRUE(IsCancellation(RequestChoice(account, "T", "M", "Yes").Error()));
}

TEST_F(Dialog, NobodyWaitsForEverWhenTheDialogOrItsProviderIsDestroyed)
{
    const auto lostDialog = FamilyChoice::RequestAlert(family, "M", "Yes");
    // Destroys the object that carries the dialog behind the manager's back. The waiting task must
    // end as cancelled.
    Scenes().FindObject("DialogCanvas")->Destroy();
    EXPECT_THROW(session.Await(lostDialog, 1), OperationCanceledException);

    const auto lostProvider = FamilyChoice::RequestAlert(family, "M", "Yes");
    // A provider that goes away cancels the requests it was serving and takes their dialogs with
    // it.
    family.Object().Find("UserChoiceDialogProvider")->Destroy();
    EXPECT_THROW(session.Await(lostProvider, 1), OperationCanceledException);
    EXPECT_EQ(family.RequestCount(), 0);
    EXPECT_THAT(OpenDialogs(), IsEmpty());
    // No provider is left for this result type, so a new request fails at once.
    EXPECT_THROW(FamilyChoice::RequestAlert(family, "M", "Yes").Result(), ArgumentException);
}

TEST_F(Dialog, AFaultyRequestFailsAndLeavesNothingBehind)
{
    EXPECT_THAT([&] { account.Request<int>({}).Result(); },
                ThrowsMessage<ArgumentException>("Impossible to create a user dialog request for type Int32"));
    // The label of the ok button is required, and a progress value has to be a boolean. Both
    // faults come out through the task's result.
    EXPECT_THROW(family.Request<bool>({{"message", "M"}}).Result(), KeyNotFoundException);
    EXPECT_THROW(family.Request<bool>({{"ok", "Yes"}, {"progress", "much"}}).Result(), InvalidCastException);

    // Registers a provider for int results with the template of a dialog that answers with bool.
    // The mismatch shows only when a request is made, not at registration.
    Root().CreateChild("Wrong").AddComponent<Account::UserDialogProvider<int>>(
        account, Dialogs::ChoiceControls::TemplateOf<Account::Choice::UserChoiceDialog>());
    session.Step();
    EXPECT_THAT([&] { account.Request<int>({}).Result(); },
                ThrowsMessage<InvalidOperationException>(HasSubstr("not of the adequate type")));
    // Gives half-built dialogs time to disappear before the check that nothing stayed open or
    // counted.
    session.RunFor(0.6);
    EXPECT_THAT(OpenDialogs(), IsEmpty());
    EXPECT_EQ(account.RequestCount() + family.RequestCount(), 0);
}

TEST_F(Dialog, ASecondProviderIsRefusedAndTheFirstKeepsServing)
{
    auto& second = Root().CreateChild("Second");
    second.AddComponent<Account::Choice::UserChoiceDialogProvider>(account);
    session.Step();
    EXPECT_TRUE(session.Logged("The user dialog request type Boolean has already a provider"));
    // The problem was expected, so it is removed before the fixture's destructor looks for
    // problems.
    session.log.clear();

    // The refused provider must not unregister the first one when it goes.
    second.Destroy();
    session.Step();
    Container container;
    Account::UserDialogSystemInstaller::Install(container, account);
    // The request goes through the interface taken from the container, which has to lead to the
    // same manager and its first provider.
    EXPECT_EQ(AnswerTo(RequestChoice(container.Resolve<Account::IUserDialogManager>(), "T", "M", "Yes"), "ok"), "yes");
}

} // namespace
} // namespace Glimmerax::Testing
