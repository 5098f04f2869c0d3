/*
 * Runs the learning path's picture on a clock of its own and then the page that offers the path.
 * The picture tests step the controller or a single icon by fixed frames and look at the fades
 * between them: borders and lines light up one icon after another, then the caption appears, then
 * icons bounce. The page test goes from showing the page to the link opened on the headless
 * device, with the child's id in it, and also checks the analytics events in their order.
 */
#include "family/apps/app_switch.h"
#include "family/apps/learning_path.h"
#include "family/gates/parents_gate.h"
#include "family/localisation/localization_provider.h"
#include "tests/family/stub_environment.h"

#include <cmath>

namespace Family::Testing {
namespace {

using namespace LearningPath;

constexpr float Frame = 0.05f;

// Keeps the controller together with its clock, so successive Run calls continue one timeline and
// the times in a test add up.
struct PathRun {
    explicit PathRun(int icons) : path(icons, 0.2f, 0.3f) {}
    void Run(float seconds)
    {
        // Rounds up to whole frames, so a span that is no multiple of 0.05 seconds runs slightly
        // long instead of being cut short.
        const auto frames = static_cast<int>(std::ceil(seconds / Frame));
        for (int frame = 0; frame < frames; ++frame)
            path.Step(now += Frame, Frame);
    }
    LearningPathFeedbackController path;
    double now = 0;
};

TEST(LearningPathPicture, LightsTheIconsInOrderThenFadesTheCaptionIn)
{
    Glimmerax::Platform::HeadlessSession session;
    PathRun run{3};
    run.path.Enable();
    run.Run(0.1f);
    // A reference and not a copy, so the checks below read the icons' state after each further
    // run.
    const auto& icons = run.path.Icons();
    EXPECT_GT(icons[0].BorderAlpha(), 0);
    EXPECT_EQ(icons[1].BorderAlpha(), 0) << "the next waits for the first line";
    EXPECT_EQ(icons[2].LineFill(), std::nullopt) << "the last app has no line";
    // Half a second has now passed in all: the first border and its line are complete, and only
    // that lets the second icon begin.
    run.Run(0.4f);
    EXPECT_FLOAT_EQ(icons[0].BorderAlpha(), 1);
    EXPECT_FLOAT_EQ(*icons[0].LineFill(), 1);
    EXPECT_GT(icons[1].BorderAlpha(), 0);
    EXPECT_EQ(run.path.CaptionAlpha(), 0);
    // At 1.5 seconds the last icon is lit and the caption has begun to fade in; the animation
    // counts as complete only when the caption is fully visible.
    run.Run(1);
    EXPECT_FLOAT_EQ(icons[2].BorderAlpha(), 1);
    EXPECT_FLOAT_EQ(icons[2].Scale(), 1);
    EXPECT_GT(run.path.CaptionAlpha(), 0);
    EXPECT_FALSE(run.path.AnimationComplete());
    run.Run(1);
    EXPECT_FLOAT_EQ(run.path.CaptionAlpha(), 1);
    EXPECT_TRUE(run.path.AnimationComplete());

    run.Run(6);
    // Six seconds are enough for at least one bounce, as a value of 0 or more shows. Of the three
    // icons only 0 and 1 may be chosen, index 2 being the last.
    EXPECT_GE(run.path.LastBounced(), 0);
    EXPECT_LT(run.path.LastBounced(), 2) << "the app that holds the path never bounces";

    // Disabling clears the borders and the caption at once, without a step. The clock is not set
    // back, so Enable has to measure from the present time for the picture to start over.
    run.path.Disable();
    EXPECT_EQ(run.path.CaptionAlpha(), 0);
    EXPECT_EQ(icons[0].BorderAlpha(), 0);
    run.path.Enable();
    run.Run(0.1f);
    EXPECT_GT(icons[0].BorderAlpha(), 0);
    EXPECT_EQ(icons[1].BorderAlpha(), 0) << "enabled again, it starts from the first app";
}

TEST(LearningPathPicture, ASingleIconStartsTheCaptionAtOnceAndIsTheOneThatBounces)
{
    Glimmerax::Platform::HeadlessSession session;
    PathRun run{1};
    run.path.Enable();
    run.Run(0.3f + LearningPathFeedbackController::CaptionDelay);
    EXPECT_GT(run.path.CaptionAlpha(), 0);
    // A single icon is also the last one, which in a longer path would not bounce; here index 0
    // has to be chosen all the same.
    run.Run(8);
    EXPECT_EQ(run.path.LastBounced(), 0);
}

TEST(LearningPathIcon, ABounceGrowsTiltsAndSettles)
{
    Glimmerax::Platform::HeadlessSession session;
    LearningPathIconAnimator icon{false};
    icon.Initialize(0.3f, 0.2f);
    icon.ShowBorder(0);
    double now = 0;
    // Half a second lets the border's own animation end first, so the scale measured after the
    // bounce comes from the bounce alone.
    for (int frame = 0; frame < 10; ++frame)
        icon.Step(now += Frame, Frame);
    icon.BounceIcon();
    // The tilt may go to either side, so only its size is checked.
    EXPECT_LE(std::abs(icon.Rotation()), 3.5f);
    icon.Step(now += Frame, Frame);
    EXPECT_GT(icon.Scale(), 1);
    // Another half second must bring scale and rotation back exactly, so that repeated bounces
    // leave no remainder.
    for (int frame = 0; frame < 10; ++frame)
        icon.Step(now += Frame, Frame);
    EXPECT_FLOAT_EQ(icon.Scale(), 1);
    EXPECT_EQ(icon.Rotation(), 0);
}

class LearningPathPage : public StubEnvironment {
protected:
    LearningPathPage()
    {
        BrimloFamilyManager::Instance = &manager;
        // The locale is fixed, so the texts that the page asks of the manager do not depend on the
        // machine's language.
        texts.SetLocale("en");
        manager.localizedText = [this](const std::string& key) { return texts.LocalizeText(key); };
        manager.Settings->backendSettings->storeEndPoint = "https://store.test";
        Root().CreateChild("ParentsGate").AddComponent<ParentsGateDialogProvider>(dialogs);
        auto& object = Root().CreateChild("LearningPath");
        const auto& screen = object.AddComponent<ControlScreen>(LearningPathValuePropositionView::Screen);
        holder = LearningPathApp();
        page = &object.AddComponent<LearningPathValuePropositionView>(screen, *holder);
        pageScreen = &screen;
        session.Step();
    }
    ~LearningPathPage() override { BrimloFamilyManager::Instance = nullptr; }
    Control Find(const std::string& name) const { return pageScreen->Find(name); }

    Localization::LocalizationProvider texts{"BrimloFamily", nullptr};
    std::optional<LaunchpadAppItem> holder;
    LearningPathValuePropositionView* page = nullptr;
    const ControlScreen* pageScreen = nullptr;
};

TEST_F(LearningPathPage, LetsGoOpensThePathInItsAppForTheChildBehindTheGate)
{
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->iOSBundleId, "org.glimmerax.pathways");
    const auto child = session.Await(profiles->SynchronizedCreate("Ann"));
    // The child is given to the page alone and not made current through profiles, yet its id has
    // to appear in the link as referrerProfile.
    page->SetProfile(child);
    page->Show();
    EXPECT_TRUE(Find("letsGo").Visible());
    // Marks the path's app as installed, so the button opens its deep link and no store page.
    manager.Settings->appsInstalledOnDesktop = {"glimmerax-pathways"};
    page->OnLetsGoClicked();
    ASSERT_EQ(session.device.openedUrls.size(), 1u);
    EXPECT_EQ(session.device.openedUrls[0],
              "glimmerax-pathways://home/?referrerApp=org.glimmerax.algebra&referrerProfile=" + child->Id() +
                  "&openLearningPath=true");
    // The exact list fixes the order, showing, clicking, opening, and would also catch an event
    // sent twice.
    EXPECT_THAT(analytics->events, ElementsAre("Show Learning Path Value Proposition Page app_name=Algebra",
                                               "Click Learning Path Redirection Button app_name=Algebra",
                                               "AppsHub Open Installed App app=glimmerax-pathways://"));

    page->OnMaybeLaterClicked();
    EXPECT_FALSE(Find("letsGo").Visible());
}

} // namespace
} // namespace Family::Testing
