#include "game/play/play_scene.h"

#include "engine/canvas/particles.h"
#include "equations/notation/card_prototype_bank.h"
#include "game/app/profile_context.h"
#include "game/play/play_controller.h"

namespace Glimmerax::Algebra {

using namespace Engine;

namespace {

constexpr Color Gold{1, 0.85f, 0.35f, 1};
/// How often a zero's bubble changes its picture.
double ZeroBubbleBeat()
{
    return Core::CardPrototypeBank::FindCardPrototype("0", Core::CardPrototype::CardType::Pokemon).animation->Beat();
}

void AddSparks(Scene& scene, std::string name, ParticleEmitter::Settings settings)
{
    settings.picture = Resources::LoadPicture("Images/Fx/Sparkle");
    SceneObject& object = scene.CreateObject(std::move(name));
    object.depth = 1;
    object.AddComponent<ParticleEmitter>(std::move(settings));
}

void Build(Scene& scene)
{
    auto& background = Core::GUITexture::Create(scene, "Fond", "", {}, 0, {0.5f, 0.5f});
    // The glimmer that marks each box, and the comet that circles the box once it is alone. The glimmer keeps the
    // beat of the zeros' bubbles, which sway by a picture every 64 ms, so that a board at rest shows nothing new
    // between two; its sparks move by two pixels at most at a beat.
    AddSparks(scene, "ParticleCaisseSeule",
              {.perSecond = 8, .lifetime = 1.4f, .size = 0.3f, .speed = 0.45f, .beat = ZeroBubbleBeat()});
    AddSparks(scene, "ParticleCaisse",
              {.perSecond = 90,
               .lifetime = 0.7f,
               .size = 0.4f,
               .speed = 0.8f,
               .colorOverLifetime = {{{0, White}, {0.4f, Gold}, {1, Gold.WithAlpha(0)}}}});
    scene.CreateObject("PlayController").AddComponent<PlayController>(scene, background);
}

} // namespace

SceneDefinition PlaySceneDefinition()
{
    return ProfileContext::GameScene(SceneNames::Play, Build);
}

} // namespace Glimmerax::Algebra
