/*
 * Checks where custom decoration elements end up among the children of the container their anchor
 * names. One test installs a bundle and reads the order from the main menu's background; the other
 * adds a single element by hand and expects it to be refused.
 */
#include "account/screens/scene_customization.h"
#include "engine/scenes/scene_manager.h"
#include "tests/account/screens/login_scene_fixture.h"

namespace Account::Login::Testing {
namespace {

using namespace Customization;

// Index mode without a number uses INT_MAX, which puts the element at the end, as "far index"
// shows below.
std::shared_ptr<SceneCustomElement> Built(const char* name, Anchor anchor, SiblingIndexMode mode, int index = INT_MAX)
{
    auto element = std::make_shared<SceneCustomElement>();
    element->anchor = anchor;
    element->siblingIndexMode = mode;
    element->siblingIndex = index;
    // The lambda keeps only the pointer, so the name must outlive the element, as the string
    // literals here do.
    element->templateObject = [name](SceneObject& object) { object.CreateChild(name); };
    return element;
}

/// What each child of the object holds: the name of the one object that an element built, "screen" for a screen,
/// or the child's own name.
std::vector<std::string> Children(const SceneObject& object)
{
    std::vector<std::string> names;
    for (const auto* child : object.Children()) {
        // Elements share the object name "SceneCustomElement", so the name of the single child
        // inside is what tells the built ones apart.
        const auto built = child->Children();
        if (child->GetComponent<ControlScreen>() && child->Name() == "SceneCustomElement")
            names.emplace_back("screen");
        else
            names.push_back(built.size() == 1 && child->Name() == "SceneCustomElement" ? built[0]->Name()
                                                                                       : child->Name());
    }
    return names;
}

TEST_F(LoginScene, TheMainMenuPutsTheInstallersDecorationOnItsBackgroundWhereTheyAskToBe)
{
    StartHost("offline-teacher");
    auto screen = std::make_shared<SceneCustomElement>();
    screen->anchor = Anchor::MiddleCenter;
    screen->templateResourcePath = std::string{Screens::FirefliesDecorScreen};
    ScriptableSceneCustomElementBundle{{screen, Built("first", Anchor::MiddleCenter, SiblingIndexMode::First),
                                        Built("below zero", Anchor::MiddleCenter, SiblingIndexMode::Index, -5),
                                        Built("elsewhere", Anchor::UpperLeft, SiblingIndexMode::Last),
                                        Built("far index", Anchor::MiddleCenter, SiblingIndexMode::Index)}}
        .Install(Application::Services());
    session.Await(Host<LoginAccess::ILoginAccessController>().Login({}));
    Open(SceneNames::MainMenu);

    const auto scenery = Scenes().FindObject("Scenery");
    ASSERT_TRUE(scenery);
    const auto children = Children(*scenery);
    // The screen, "first", "below zero" and "far index" make four; the check also keeps the range
    // of two below within bounds.
    ASSERT_GE(children.size(), 4U);
    // "below zero" comes later in the bundle than "first" and its index of -5 counts as the front,
    // so it lands ahead.
    EXPECT_THAT(std::vector(children.begin(), children.begin() + 2), testing::ElementsAre("below zero", "first"));
    EXPECT_THAT(children, testing::Contains("screen"));
    EXPECT_EQ(children.back(), "far index");
    EXPECT_THAT(children, testing::Not(testing::Contains("elsewhere")));
}

TEST(SceneCustomization, RefusesASiblingModeItDoesNotKnow)
{
    Glimmerax::Platform::HeadlessSession session;
    auto& object = Scenes().Persistent().CreateObject("Customised");
    auto& customization = object.AddComponent<SceneCustomizationContainer>(
        [](SceneObject&, const std::string&) {}, std::vector<ISceneCustomElement*>{},
        std::vector<SceneCustomizationContainer::SceneCustomContainer>{{&object, Anchor::LowerRight}});
    const auto odd = Built("odd", Anchor::LowerRight, static_cast<SiblingIndexMode>(3));
    EXPECT_THROW(customization.AddCustomElement(*odd), Engine::ArgumentOutOfRangeException);
    // The refused element must leave no child behind.
    EXPECT_TRUE(object.Children().empty());
}

} // namespace
} // namespace Account::Login::Testing
