#pragma once

#include "engine/scenes/scene.h"
#include "equations/screen/gui_element.h"
#include "game/menus/title/intro_menu.h"
#include "game/menus/title/scenery.h"
#include "hosts/hosts.h"

namespace Hosts {

/// The planet in the title page's corner, the way back to the launchpad of the maker's apps. It shows once the family
/// has had more sessions than the product waits for before offering the apps.
class BrimloFamilyAppsHubButton : public Engine::Component {
public:
    static constexpr float PlanetDegreesPerSecond = 10;

    /// The button's object, holding "PlanetPivot" and its "Planet".
    static BrimloFamilyAppsHubButton& Create(Engine::Scene& titlePage);

    void OnButtonClick();

private:
    void Start() override;
    void Update() override;

    Engine::Handle<Engine::SceneObject> m_planetPivot;
    Engine::Handle<Glimmerax::Algebra::Core::GUITexture> m_button;
    Engine::Handle<Glimmerax::Algebra::IntroMenu> m_page;
    float m_pivotDegrees = 0;
    /// The planet is seen to turn on the page's beat, with the rays, by half a degree at a time.
    Glimmerax::Algebra::SceneryBeat m_beat;
    bool m_pressed = false;
};

/// The cog in the title page's other corner: the family's profile menu, which the parents reach through its gate.
class BrimloFamilySettingsButton : public Engine::Component {
public:
    static BrimloFamilySettingsButton& Create(Engine::Scene& titlePage);

    void OnButtonClick();

private:
    void Start() override;
    void Update() override;

    Engine::Handle<Glimmerax::Algebra::Core::GUITexture> m_button;
    Engine::Handle<Glimmerax::Algebra::IntroMenu> m_page;
};

} // namespace Hosts
