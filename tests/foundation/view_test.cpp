/*
 * Drives views, their handlers, the spinner and the screen-reader components through a session
 * that is stepped by frames, and reads the outcome from the controls. Most tests create a View on
 * an object of its own, attach handlers to that object, step the session and then change the
 * visibility or click. The screen that ViewTest loads supplies the controls, and AccessibilityTest
 * builds on it with a reader and a manager. When a test ends, the fixture expects the session to
 * report no problem, so a test that provokes an error message has to clear the log before it
 * returns.
 */
#include "foundation/accessibility/accessible_components.h"
#include "foundation/views/canvas_group_view_animator.h"
#include "foundation/views/spinner.h"
#include "foundation/views/view_handlers.h"
#include "tests/foundation/fixture.h"

#include <cmath>
#include <set>

namespace Glimmerax::Testing {
namespace {

using namespace Yarv::ViewSystem;
using namespace Views::Spinners;
using namespace Accessibility;

// Where each dot's left edge stands now, in thousandths.
std::vector<long> LeftEdges(const std::vector<Control>& dots)
{
    // Rounding to whole thousandths lets whole lists be compared with EXPECT_EQ: 0.3331 and
    // 0.33349 both become 333. The order of the dots is kept, because the tests rotate the list to
    // say where each dot should be next.
    std::vector<long> lefts;
    lefts.reserve(dots.size());
    for (const Control& dot : dots)
        lefts.push_back(std::lround(dot.GetNumber("minX") * 1000));
    return lefts;
}

class ViewTest : public FoundationTest {
protected:
    // This body runs after the test's own and before the base fixture is torn down, so the session
    // can still be asked.
    ~ViewTest() override { EXPECT_THAT(session.Problems(), IsEmpty()); }

    static View& NewView() { return Root().CreateChild("View").AddComponent<View>(); }

    // GoogleTest builds a new fixture for each test, so the screen is loaded again for each one.
    Control screen{session.GetRuntime().platform.Screens().Load(
        GLIMMERAX_SOURCE_DIR "/tests/foundation/fixtures/Controls.qml", nullptr)};
};

TEST_F(ViewTest, WithoutHandlersItsObjectFollowsItAndOnlyChangesAreTold)
{
    View& view = NewView();
    view.invisibleOnStart = true;
    int changes = 0;
    // Subscribed before the first step, so the count also shows that starting hidden is not told
    // as a change.
    const auto listening = view.OnVisibleChange().Subscribe([&](IView&) { ++changes; });
    session.Step();
    EXPECT_FALSE(view.Object().ActiveSelf());

    // The view is hidden when the loop begins. The first and third entries repeat the state it
    // already has, and only the second (hidden to shown) and the fourth (shown to hidden) are
    // changes, which gives the 2 below.
    for (const bool visible : {false, true, true, false}) {
        view.SetVisible(visible);
        EXPECT_EQ(view.Object().ActiveSelf(), visible);
    }
    EXPECT_EQ(changes, 2);
}

TEST_F(ViewTest, HandlersPlayTheChangeOneStepAFrame)
{
    View& view = NewView();
    const auto animator = screen.Find<Animator>("animator");
    animator.Set("stateLength", 60.0);
    view.Object().AddComponent<ViewAnimator>(animator);
    view.Object().AddComponent<ViewColliderHandler>(screen.Find("target"));
    // A disabled handler is left out of the change: after hiding, this control still takes input
    // while the one with the enabled handler does not.
    view.Object().AddComponent<ViewColliderHandler>(screen.Find("other")).SetEnabled(false);
    session.Step();
    EXPECT_TRUE(animator.GetFlag("visibleParameter"));

    const long start = Time::FrameCount();
    session.Await(view.StartRoutine(view.SetVisibleAsync(false)));
    // The whole change takes three frames, although the animator has been given a state length of
    // 60.
    EXPECT_EQ(Time::FrameCount() - start, 3);
    EXPECT_FALSE(animator.GetFlag("visibleParameter"));
    EXPECT_FALSE(screen.Find("target").Interactable());
    EXPECT_TRUE(screen.Find("other").Interactable());
    // With handlers attached the object stays active when the view hides, unlike the view without
    // handlers in the test above.
    EXPECT_TRUE(view.Object().ActiveSelf());

    // The routine is started on a second view, so it outlives the object destroyed on the next
    // line. Awaiting it shows that it still comes to an end once the view it was showing has gone.
    const auto orphaned = NewView().StartRoutine(view.SetVisibleAsync(true));
    view.Object().Destroy();
    session.Await(orphaned);
}

TEST_F(ViewTest, ACompositorGivesRespectedViewsTheirStateBack)
{
    View& owner = NewView();
    View& included = NewView();
    View& excluded = NewView();
    View& forced = NewView();
    included.invisibleOnStart = true;
    auto& compositor = owner.Object().AddComponent<ViewCompositor>();
    // Views under includes take the owner's visibility and views under excludes take the opposite.
    // Hiding the owner therefore reads false, true, false in the order included, excluded, forced.
    compositor.includes = {{included}, {forced, ViewCompositor::ViewComposite::Mode::ForceState}};
    compositor.excludes = {{excluded}};
    session.Step();

    const auto after = [&](bool visible) {
        owner.SetVisible(visible);
        session.StepFrames(3);
        return std::vector{included.Visible(), excluded.Visible(), forced.Visible()};
    };
    EXPECT_THAT(after(false), ElementsAre(false, true, false));
    EXPECT_THAT(after(true), ElementsAre(true, false, true));
    // Repeats the first call after a round with the owner shown, so nothing of that round may
    // linger.
    EXPECT_THAT(after(false), ElementsAre(false, true, false));
}

TEST_F(ViewTest, AToggleAndAnOverlayDriveIt)
{
    View& view = NewView();
    const auto toggle = screen.Find<Toggle>("toggle");
    view.invisibleOnStart = true;
    view.Object().AddComponent<ViewColliderHandler>(screen.Find("other"));
    view.Object().AddComponent<ViewOverlay>(screen.Find<Button>("target"));
    view.Object().AddComponent<ViewToggler>(view, toggle);
    session.StepFrames(2);

    session.Click(toggle);
    EXPECT_TRUE(view.Visible());
    session.Click(screen.Find("target"));
    // One negated "or" asks for both at once: the view is hidden and the toggle, which was not
    // clicked this time, has gone back to off with it.
    EXPECT_FALSE(view.Visible() || toggle.IsOn());
}

TEST_F(ViewTest, AFadeTurnsBackFromWhereItIs)
{
    View& view = NewView();
    const Control group = screen.Find("group");
    view.Object().AddComponent<CanvasGroupViewAnimator>(group, group);
    view.Initialize(false);
    view.SetVisible(true);
    session.RunFor(0.2);
    // Half the opacity after 0.2 seconds puts a whole fade at about 0.4 seconds. Turning back from
    // here should take about 0.2 again. A fade that began from full opacity would need about 0.4
    // and miss the tolerance of 0.06 below.
    EXPECT_NEAR(group.Opacity(), 0.5, 0.06);

    view.SetVisible(false);
    const double start = Time::Now();
    ASSERT_TRUE(session.RunUntil([&] { return !group.Visible(); }));
    EXPECT_NEAR(Time::Now() - start, 0.2, 0.06);
}

TEST_F(ViewTest, TheSpinnerBlocksInputUntilItsLastSourceHasWithdrawn)
{
    const Control target = screen.Find("target");
    // Tries the pointer and the Space key, so an unblocked target counts two presses and a blocked
    // one none. The half second lets the spinner finish appearing or going first.
    const auto pressesAfterTrying = [&] {
        session.RunFor(0.5);
        session.Click(target);
        session.TapKey(HeadlessSession::ControlKey::Space);
        return target.GetNumber("presses");
    };
    // The Space key goes to the control with the focus, so the target needs it before the spinner
    // comes up.
    target.Focus();
    SpinnerView& spinner = SpinnerView::Create(Root());
    const int first = 0;
    const int second = 0;
    // Sources are told apart by address, as both numbers are 0. The first one asks twice and
    // withdraws once, and that is enough: a source counts once however often it asks, and only the
    // second then holds the spinner.
    for (const int* source : {&first, &first, &second})
        spinner.SetVisible(true, source);
    spinner.SetVisible(false, &first);
    EXPECT_EQ(pressesAfterTrying(), 0);

    spinner.SetVisible(false, &second);
    EXPECT_EQ(pressesAfterTrying(), 2);
}

TEST_F(ViewTest, ACoveredSpinnerWaitsHiddenAndShowsForTheSourcesLeftWhenUncovered)
{
    SpinnerView& spinner = SpinnerView::Create(Root());
    const int first = 0;
    const int second = 0;
    spinner.SetCovered(true);
    spinner.SetVisible(true, &first);
    spinner.SetVisible(true, &second);
    EXPECT_FALSE(spinner.Visible());
    // Withdrawals count while the spinner is covered too. One of two sources is left here, so
    // uncovering shows it; further down none is left, and it stays hidden.
    spinner.SetVisible(false, &first);
    spinner.SetCovered(false);
    EXPECT_TRUE(spinner.Visible()) << "the second source still waits";

    spinner.SetCovered(true);
    EXPECT_FALSE(spinner.Visible());
    spinner.SetVisible(false, &second);
    spinner.SetCovered(false);
    EXPECT_FALSE(spinner.Visible());
}

TEST_F(ViewTest, EachCycleMovesEveryDotToTheNextPlace)
{
    // A spinner without dots runs beside the real one for the whole test and must cause no
    // problem.
    Root().CreateChild("Empty").AddComponent<Spinner>(std::vector<Control>{});
    SpinnerView& spinner = SpinnerView::Create(Root());
    const auto places = [dots = spinner.Object().GetComponent<ControlScreen>()->Root().FindAllWith("minX")] {
        return LeftEdges(dots);
    };
    auto expected = places();
    // With two dots a step forward and a step back would give the same list, so the direction can
    // only be checked with more than two.
    ASSERT_GT(expected.size(), 2);

    spinner.SetVisible(true);
    // The readings fall at 0.55 and 1.15 seconds, where the ring should be one and two places on.
    for (const double seconds : {0.55, 0.6}) {
        session.RunFor(seconds);
        // Rotating by one gives each dot the old place of the next in the list: a, b, c becomes b,
        // c, a.
        std::ranges::rotate(expected, expected.begin() + 1);
        EXPECT_EQ(places(), expected);
    }
}

TEST_F(ViewTest, ADotMovesInTwentyStepsASecond)
{
    SpinnerView& spinner = SpinnerView::Create(Root());
    const Control dot = spinner.Object().GetComponent<ControlScreen>()->Root().FindAllWith("minX").front();
    spinner.SetVisible(true);
    std::set<long> places;
    for (int frame = 0; frame < 36; ++frame) {
        session.StepFrames(1);
        // Counted a hundred times finer than in LeftEdges, so that neighbouring steps do not round
        // to the same number.
        places.insert(std::lround(dot.GetNumber("minX") * 100'000));
    }
    // Half a second of moving at 60 frames a second, in steps of a twentieth of a second: ten places and the last.
    EXPECT_GE(places.size(), 8);
    // A dot that moved on every frame would leave about 30 places in that half second, far above
    // this limit.
    EXPECT_LE(places.size(), 12);
}

TEST_F(ViewTest, TheDotsOfAHiddenRingStandStillAndMoveOnceItShows)
{
    SpinnerView& spinner = SpinnerView::Create(Root());
    const Control ring = spinner.Object().GetComponent<ControlScreen>()->Find("dots");
    const auto places = [dots = ring.FindAllWith("minX")] { return LeftEdges(dots); };
    auto expected = places();

    ring.SetVisible(false);
    spinner.SetVisible(true);
    session.RunFor(1.2);
    EXPECT_EQ(places(), expected);

    ring.SetVisible(true);
    // Only the time in sight counts: the dots go on by one place for these 0.55 seconds and do not
    // catch up on the 1.2 seconds before.
    session.RunFor(0.55);
    std::ranges::rotate(expected, expected.begin() + 1);
    EXPECT_EQ(places(), expected);
}

class AccessibilityTest : public ViewTest {
protected:
    template <class T, class... Args>
    static T& Add(Args&&... args)
    {
        return Root().CreateChild("Object").AddComponent<T>(std::forward<Args>(args)...);
    }

    // Must stay above manager, whose initializer uses it: members are built in the order of their
    // declaration.
    DesktopScreenReader& reader = Add<DesktopScreenReader>();
    AccessibilityManager manager{reader, {.isEnabled = true, .isReaderEnabled = true, .saveEnabledState = true}};
};

TEST_F(AccessibilityTest, OnlyAChangeIsAnnouncedAndItIsRemembered)
{
    manager.SetEnable(true);
    // The manager was already enabled, so the call above is no change and no notice screen has
    // been made.
    EXPECT_EQ(reader.Object().GetComponent<ControlScreen>(), nullptr);
    manager.SetEnable(false);
    const auto notice = reader.Object().GetComponent<ControlScreen>()->Find<Text>("message");
    EXPECT_TRUE(notice.Visible());
    EXPECT_EQ(notice.Value(), "Accessibility is off");

    // With saveEnabledState the "off" stored by the change above wins over isEnabled; without it,
    // in the next check, isEnabled decides. The extra parentheses keep the commas inside the
    // braces from splitting the macro's arguments.
    EXPECT_FALSE((AccessibilityManager{reader, {.isEnabled = true, .saveEnabledState = true}}.IsEnabled()));
    EXPECT_TRUE((AccessibilityManager{reader, {.isEnabled = true}}.IsActived()));
}

TEST_F(AccessibilityTest, WithTheStubOrNoManagerNothingOfItShows)
{
    const AccessibilityManager stub{reader, {.useStub = true, .isEnabled = true}};
    Add<AccessibleBypassLocalizedText>(&stub, screen.Find<Text>("first"));
    Add<AccessibleBypassLocalizedText>(nullptr, screen.Find<Text>("second"));
    auto& group = Add<ControlReaderGroup>(screen.Find("group"));
    Add<AccessibleUIGroupRootViewAdapter>(&stub, NewView(), group);
    session.Step();
    EXPECT_FALSE(stub.IsActived() || screen.Find("first").Visible() || screen.Find("second").Visible());
    EXPECT_FALSE(group.shouldActivate);
}

TEST_F(AccessibilityTest, ABypassButtonPassesItsClickOn)
{
    const auto target = screen.Find<Button>("target");
    const ReaderElement element{Root().CreateChild("Target"), target};
    int clicks = 0;
    const auto counting = target.OnClick([&] { ++clicks; });
    // Two bypass components share one button, one for clicks and one for press and release, yet a
    // single click must reach the target once and not twice.
    Add<AccessibleBypassPointerClickHandlerButton>(&manager, screen.Find<Button>("other"), element);
    Add<AccessibleByPassPointerDownUpHandlerButton>(&manager, screen.Find<Button>("other"), element);
    session.StepFrames(2);
    session.Click(screen.Find("other"));
    session.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(target.GetNumber("presses"), 1);

    // Here the button is its own target, which the component refuses with a logged message.
    element.object->AddComponent<AccessibleBypassPointerClickHandlerButton>(&manager, target, element);
    session.Step();
    EXPECT_TRUE(session.Logged("must be different"));
    // Without this, the expected message would count as a problem when the fixture is destroyed.
    session.log.clear();
}

TEST_F(AccessibilityTest, ALabelJoinsItsTextsWhenTheirNumberChanges)
{
    const auto label = screen.Find<Text>("label");
    const auto& first = Add<AccessibleBypassLocalizedText>(&manager, screen.Find<Text>("first"));
    const auto& second = Add<AccessibleBypassLocalizedText>(&manager, screen.Find<Text>("second"));
    Add<AccessibleBypassLocalizedTextContainerLabel>(&manager, label, Root());
    session.Step();
    first.component.SetValue("changed");
    session.Step();
    // The new text does not show yet, because there are still two texts. Once the second is
    // deactivated the number falls to one, the label is joined again and picks up "changed".
    EXPECT_EQ(label.Value(), "first second");

    second.Object().SetActive(false);
    session.Step();
    EXPECT_EQ(label.Value(), "changed");
}

TEST_F(AccessibilityTest, AHiddenViewsControlsAreKeptFromTheReader)
{
    View& view = NewView();
    Add<AccessibleUIGroupRootViewAdapter>(&manager, view, Add<ControlReaderGroup>(screen.Find("group")));
    const auto ignored = [&] { return screen.Find("target").GetFlag("Accessible.ignored"); };
    session.Step();
    EXPECT_FALSE(ignored());
    view.SetVisible(false);
    // Hiding takes effect before the next step, so the reader does not get at the controls in
    // between. Showing is checked after a step.
    EXPECT_TRUE(ignored());
    session.Step();
    EXPECT_TRUE(ignored());
    view.SetVisible(true);
    session.Step();
    EXPECT_FALSE(ignored());
}

} // namespace
} // namespace Glimmerax::Testing
