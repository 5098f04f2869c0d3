/*
 * Builds the apps hub scene and runs it. The controller waits for landscape, reads the apps, hands
 * them to the view and leaves the screen when the view raises its close event. The view talks to
 * its screen through named properties: once a frame it reads scroll offsets, velocity and stage
 * width, and writes back the look of islands, stars and clouds. Rows are matched to items and
 * decoration models by index, so their orders must stay in step.
 */
#include "family/hub/apps_hub.h"

#include "engine/application.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/time.h"
#include "family/app/family_manager.h"
#include "family/app/family_scenes.h"
#include "family/apps/app_switch.h"
#include "family/orientation/screen_orientation_utility.h"
#include "family/screens/family_texts.h"

#include <algorithm>
#include <cmath>

namespace Family::Hub {

using namespace Engine;

namespace {

constexpr const char* SceneName = SceneNames::AppsHub;
constexpr int StarCount = 24;
constexpr int CloudCount = 3;

BrimloFamilyManager* Manager()
{
    return BrimloFamilyManager::Instance;
}

} // namespace

ScreenContract BrimloFamilyAppsHubView::Contract()
{
    // The view writes snapIndex and reads velocity and stageWidth; these names must match the
    // strings used with m_root below.
    return {Screen, {CarouselPart, GoBackPart, StarsPart, CloudsPart}, {"snapIndex", "velocity", "stageWidth"}};
}

BrimloFamilyAppsHubView::BrimloFamilyAppsHubView(const ControlScreen& screen)
    : m_root(screen.Root()),
      m_carousel(screen.Find(CarouselPart)),
      m_stars(screen.Find(StarsPart)),
      m_clouds(screen.Find(CloudsPart))
{
    const auto back = screen.Find(GoBackPart);
    back.Set("Accessible.name", Texts::Localize("apps_hub_back"));
    m_listeners.push_back(back.OnClick([this] { OnCloseAppsHub(); }));
    // Place, scale and turn are drawn once and written only here; Update later changes nothing but
    // the glow.
    for (int star = 0; star < StarCount; ++star) {
        auto& model = m_starModels.emplace_back();
        model.InitialRandomization();
        m_stars.Append({{"px", static_cast<double>(Random::Range(0, 1))},
                        {"py", static_cast<double>(Random::Range(0, 0.55f))},
                        {"sx", static_cast<double>(model.scaleX)},
                        {"sy", static_cast<double>(model.scaleY)},
                        {"turn", static_cast<double>(model.rotation)},
                        {"glow", static_cast<double>(model.alpha)}});
    }
    for (int cloud = 0; cloud < CloudCount; ++cloud) {
        auto& model = m_cloudModels.emplace_back();
        // Wraps the clouds at 1024 units on either side instead of the struct's default of 2048.
        // Their idle speeds come to 12, 20 and 28 units a second.
        model.offscreenX = ReferenceWidth;
        model.idleMovementSpeed = 12 + 8 * static_cast<float>(cloud);
        model.x = Random::Range(-ReferenceWidth, ReferenceWidth);
        m_clouds.Append({{"cx", static_cast<double>(model.x)}, {"cy", 0.08 + 0.12 * cloud}});
    }
}

void BrimloFamilyAppsHubView::Start()
{
    if (auto* manager = Manager(); manager && manager->Analytics)
        manager->Analytics->LogEvent("Reach AppsHub");
}

std::vector<LaunchpadAppItem>
BrimloFamilyAppsHubView::SortItemsToStartWithCurrentApp(std::vector<LaunchpadAppItem> items)
{
    const int running = LaunchpadApps::IndexOfRunningApp(items);
    // Zero is already in front, and a negative index means that no app of the list is running.
    // Rotating only the range up to the running app keeps the others' order: A, B, C, D with C
    // running becomes C, A, B, D.
    if (running > 0)
        std::rotate(items.begin(), items.begin() + running, items.begin() + running + 1);
    return items;
}

void BrimloFamilyAppsHubView::Initialize(std::vector<LaunchpadAppItem> items)
{
    // Sorted before the rows are made, because a tapped row's index is later used to look up
    // m_itemData.
    m_itemData = SortItemsToStartWithCurrentApp(std::move(items));
    m_carousel.Clear();
    for (std::size_t index = 0; index < m_itemData.size(); ++index) {
        const auto& item = m_itemData[index];
        const bool installed = AppsOnDevice::IsOnThisDevice(item);
        auto row = m_carousel.Append({{"island", item.island},
                                      {"logo", item.logo},
                                      {"installed", installed},
                                      {"included", installed ? std::string{} : Texts::Localize("apps_hub_install")},
                                      {"label", item.GetDisplayName()},
                                      {"turn", 0.0},
                                      {"logoScale", 1.0},
                                      {"playScale", 1.0},
                                      {"logoDrop", 0.0}});
        const int at = static_cast<int>(index);
        m_listeners.push_back(
            row.Entry().Find<Button>("button").OnClick([this, at] { OnLinearCarouselItemClicked(at); }));
    }
}

// Scans the rows for the smallest absolute offset. The strict comparison lets the earlier row win
// a tie, and an empty carousel gives 0. Offsets of -300, 20 and 340 give 1.
int BrimloFamilyAppsHubView::ClosestIndex() const
{
    int closest = 0;
    double nearest = std::numeric_limits<double>::max();
    for (int index = 0; index < m_carousel.Count(); ++index) {
        const auto offset = std::abs(m_carousel.At(index).Entry().GetNumber("offset"));
        if (offset < nearest) {
            nearest = offset;
            closest = index;
        }
    }
    return closest;
}

void BrimloFamilyAppsHubView::OnLinearCarouselItemClicked(int index)
{
    // A tap away from the middle only sets the row to snap to; returning here keeps the same tap
    // from also opening the app.
    if (index != ClosestIndex()) {
        m_root.Set("snapIndex", static_cast<double>(index));
        return;
    }
    auto* manager = Manager();
    if (!manager)
        return;
    BrimloFamilyManagerAppSwitchExtension::OpenApp(
        *manager, m_itemData[static_cast<std::size_t>(index)], [this] { OnCloseAppsHub(); }, false);
}

void BrimloFamilyAppsHubView::OnCloseAppsHub()
{
    // The view only announces the close; the controller's subscription does the leaving.
    m_close.Raise();
}

void BrimloFamilyAppsHubView::Update()
{
    const float delta = Time::Delta();
    const auto velocity = static_cast<float>(m_root.GetNumber("velocity"));
    const auto canvasWidth = static_cast<float>(m_root.GetNumber("stageWidth"));
    for (int index = 0; index < m_carousel.Count(); ++index) {
        const auto row = m_carousel.At(index);
        // Offsets come in screen units, but the island's ratios are in world units. An offset of
        // 150 becomes 1.5, which on a stage 1024 wide tilts the island by -1.95 degrees and leaves
        // its logo and play button at a quarter of their scale.
        const auto x = static_cast<float>(row.Entry().GetNumber("offset")) / UnitsPerWorldUnit;
        const auto pose = m_island.Step(x, ReferenceWidth, canvasWidth);
        row.Set("turn", static_cast<double>(pose.rotation));
        row.Set("logoScale", static_cast<double>(pose.logoScale));
        row.Set("playScale", static_cast<double>(pose.playButtonScale));
        row.Set("logoDrop", static_cast<double>(pose.logoDrop));
    }
    for (std::size_t star = 0; star < m_starModels.size(); ++star) {
        m_starModels[star].Step(delta);
        m_stars.At(static_cast<int>(star)).Set("glow", static_cast<double>(m_starModels[star].alpha));
    }
    for (std::size_t cloud = 0; cloud < m_cloudModels.size(); ++cloud) {
        m_cloudModels[cloud].Step(delta, velocity);
        m_clouds.At(static_cast<int>(cloud)).Set("cx", static_cast<double>(m_cloudModels[cloud].x));
    }
}

void BrimloFamilyAppsHubController::Start()
{
    // Kept in a member because Initialize can suspend and go on after Start has returned.
    m_initializing = Initialize();
}

Task<> BrimloFamilyAppsHubController::Initialize()
{
    auto* manager = Manager();
    if (manager && manager->screenOrientation)
        co_await manager->screenOrientation->ForceLandscape();
    std::vector<LaunchpadAppItem> items;
    try {
        // A failed read is logged and leaves the list empty, so the view is still set up and can
        // still be closed.
        items = LaunchpadApps::Read();
    } catch (const std::exception& error) {
        Log::Error(std::string{"The apps hub has no apps to show: "} + error.what());
    }
    m_view.Initialize(std::move(items));
    m_closing = m_view.OnClose().Subscribe([] {
        if (auto* manager = Manager())
            manager->LeaveScreen();
    });
}

SceneDefinition AppsHubDefinition()
{
    return {.name = SceneName,
            .build =
                [](Scene& scene) {
                    auto& object = scene.CreateObject("AppsHub");
                    // The order matters: the view's constructor looks up its parts on the screen,
                    // and the controller keeps a reference to the view.
                    const auto& screen = object.AddComponent<ControlScreen>(BrimloFamilyAppsHubView::Screen);
                    auto& view = object.AddComponent<BrimloFamilyAppsHubView>(screen);
                    object.AddComponent<BrimloFamilyAppsHubController>(view);
                },
            .fadesIn = false};
}

} // namespace Family::Hub
