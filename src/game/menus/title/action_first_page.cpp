#include "game/menus/title/action_first_page.h"

#include "engine/application.h"
#include "engine/random.h"
#include "engine/time.h"
#include "equations/screen/gui_utility.h"
#include "game/app/profile_context.h"
#include "game/host/app_context_service_layer.h"
#include "game/menus/scene_layout.h"
#include "game/menus/title/scenery.h"
#include "game/texts/font_manager.h"

namespace Glimmerax::Algebra {

using namespace Engine;
using namespace Core;
using namespace SceneLayout;

namespace {

constexpr double SwirlDegreesPerSecond = 100;
constexpr double RaysDegreesPerSecond = 10;

/// How a turning picture of the background is shown: it looks the same again after `repeat` degrees, and turns in
/// steps of a whole fraction of that. Without a GPU, each step of a large picture is painted whole, and a picture
/// that comes back to the same steps again and again is painted once at each.
struct TurnSteps {
    double repeat;
    int steps;
};
/// The swirl's five arms come round every fifth of a turn: one step a frame at 60 frames a second, which the swirl
/// needs, turning fast as it does.
constexpr TurnSteps SwirlSteps{72, 43};
/// The rays turn slowly: at 20 steps a second, half a degree a step moves their bright inner parts by about a pixel.
constexpr TurnSteps RaysSteps{360, 720};
static_assert(RaysSteps.repeat / RaysSteps.steps / RaysDegreesPerSecond == SceneryBeat::Length,
              "The rays step on the background's beat");
constexpr float SecondPlaneRadiansPerSecond = Pi / 3;
constexpr float MaxRadiusChange = 0.000005f;
/// How far Play and Practice stand from the middle when both are offered.
constexpr float PairOffset = 120;
/// The parents button hangs from the top of the screen. A host's apps hub takes its corner.
constexpr float ParentsYBelowAppsHub = -600;

constexpr Vector2 FireflyHomes[] = {{70, 210},  {150, 300}, {60, 400},  {110, 540}, {250, 250}, {280, 640},
                                    {950, 230}, {860, 290}, {970, 400}, {900, 550}, {770, 255}, {760, 640}};

SceneObject& AddPlane(Scene& scene, std::string name, std::string_view picturePath, Vector2 center, float depth)
{
    SceneObject& object = scene.CreateObject(std::move(name));
    object.position = center;
    object.depth = depth;
    object.AddComponent<SceneryPlane>(picturePath);
    return object;
}

float DegreesNow(double perSecond, TurnSteps turn)
{
    const double step = turn.repeat / turn.steps;
    const double steps = std::floor(Time::Now() * perSecond / step + 0.5);
    return static_cast<float>(std::fmod(steps, turn.steps) * step);
}

} // namespace

void ActionFirstPage::BuildScenery(Scene& scene)
{
    AddBackdrop(scene, "Fond", "Images/Title/Background");
    AddPlane(scene, "PlaneCacheY", "Images/Title/Rays", {512, 400}, -3);
    AddPlane(scene, "PlaneTourbillon", "Images/Title/Swirl", {512, 400}, -2);
    AddPicture(scene, "DeuxiemePlan", "Images/Title/Island", {512, 410}, -1);
    for (const Vector2 home : FireflyHomes)
        AddPlane(scene, "Firefly", "Images/Title/Firefly", home, 0).AddComponent<Firefly>();

    AddPicture(scene, "LogoTitre", "Images/Title/Logo", {512, 125});
    AddPicture(scene, "ButPlay", "Images/Buttons/Play", {512, 680});
    AddPicture(scene, "ButPractice", "Images/Buttons/Practice", {512, 680});
    AddPicture(scene, "ButOptions", "Images/Buttons/Options", {116, 690});
    AddPicture(scene, "ButQuit", "Images/Buttons/Quit", {950, 680});
    GUITexture::Create(scene, "ButWeb", "Images/Buttons/Parents", {940, -84, 72, 72}, 1, {0, 1});
}

bool ActionFirstPage::CanShowQuit() const
{
    return m_host.CanShowQuitButton() && Application::Platform() != RuntimePlatform::IPhonePlayer;
}

ActionFirstPage::ActionFirstPage(const Scene& scene, const IAppContextServiceLayer& host, bool showPracticeButton)
    : play(Find(scene, "ButPlay")),
      practice(Find(scene, "ButPractice")),
      options(Find(scene, "ButOptions")),
      quit(Find(scene, "ButQuit")),
      parents(Find(scene, "ButWeb")),
      m_host(host),
      m_captions(scene.Resolve<FontManager>()),
      m_swirl(Find<SceneryPlane>(scene, "PlaneTourbillon")),
      m_rays(Find<SceneryPlane>(scene, "PlaneCacheY")),
      m_secondPlane(AdaptByHeight(Find(scene, "DeuxiemePlan")).Object()),
      m_secondPlaneHome(m_secondPlane.position)
{
    GUITexture& background = Find(scene, "Fond");
    background.pixelInset = GUIUtility::AdaptToScreenR(background.pixelInset);
    AdaptByHeight(Find(scene, "LogoTitre"));
    LayOutButtons(showPracticeButton);

    // These two grow with the screen's width.
    const float widening = 1 / GUIUtility::GetScreenRefRatio();
    m_swirl.Object().scale = Vector2{1, 1} * widening;
    m_rays.Object().scale = Vector2{1, 1} * std::max(widening, 1.f);
    // Turned from the first frame that shows them, so that their first pictures are painted to be turned.
    m_swirl.degrees = DegreesNow(SwirlDegreesPerSecond, SwirlSteps);
    m_rays.degrees = DegreesNow(RaysDegreesPerSecond, RaysSteps);
}

void ActionFirstPage::LayOutButtons(bool showPracticeButton)
{
    if (m_host.CanShowAppsHub())
        parents.pixelInset.y = ParentsYBelowAppsHub;
    for (GUITexture* button : {&play, &practice, &options, &quit, &parents})
        AdaptByHeight(*button);

    quit.SetEnabled(CanShowQuit());
    parents.Object().SetActive(m_host.CanShowParentArea());
    options.Object().SetActive(m_host.CanShowOptionsMenu());
    practice.Object().SetActive(showPracticeButton);
    if (showPracticeButton) {
        const float offset = PairOffset * GUIUtility::AdaptScreenHeightFactor();
        play.pixelInset.x -= offset;
        practice.pixelInset.x += offset;
    }
}

bool ActionFirstPage::Update()
{
    if (m_ended)
        return false;
    m_swirl.degrees = DegreesNow(SwirlDegreesPerSecond, SwirlSteps);
    m_rays.degrees = DegreesNow(RaysDegreesPerSecond, RaysSteps);
    MoveSecondPlane();
    return true;
}

void ActionFirstPage::MoveSecondPlane()
{
    const Vector2 place = m_secondPlaneHome + Vector2{std::cos(m_theta), std::sin(m_theta)} * m_radius;
    if (m_secondPlaneBeat.Passed())
        m_secondPlane.position = place;
    m_theta = std::fmod(m_theta + Time::Delta() * SecondPlaneRadiansPerSecond, 2 * Pi);
    m_radius += Random::Range(-MaxRadiusChange, MaxRadiusChange);
}

void ActionFirstPage::DrawCaptions() const
{
    using enum ButtonCaptions::TextAlignment;
    const auto caption = [&](const GUITexture& button, std::string_view key, ButtonCaptions::TextAlignment alignment) {
        if (button.IsRunning())
            m_captions.DrawButtonText(button, key, alignment);
    };
    caption(play, "Play", Centered);
    caption(practice, "Practice", Centered);
    caption(options, "Options", Centered);
    caption(quit, "Quit", Below);
    caption(parents, "ForParents", BelowRight);
}

} // namespace Glimmerax::Algebra
