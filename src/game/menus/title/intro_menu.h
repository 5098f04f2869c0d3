#pragma once

#include "game/menus/age_gate.h"
#include "game/menus/menu.h"
#include "game/menus/title/action_first_page.h"
#include "game/menus/view_layer.h"

namespace Glimmerax::Algebra {

class LevelBundleManager;
class ProgressionManager;

/// The title page.
class IntroMenu : public Menu {
public:
    static Engine::SceneDefinition Definition();

    explicit IntroMenu(Engine::Container& services);

    /// Set by a host while one of its modal screens is open: the page then has no captions and takes no presses.
    static inline bool DisableGUI = false;

    /// Whether a press on the page's buttons counts now: nothing covers the page, and it is not leaving.
    bool TakesPresses() const;

private:
    void Start() override;
    void Update() override;
    void OnGUI() override;
    void OnApplicationQuit() override;

    bool IsCovered() const { return DisableGUI || m_popupViewLayer->IsVisible(); }
    void HandleClicks();
    void GoToParents();
    void StartPlaying();
    void Quit();

    IAppContextServiceLayer& m_host;
    ProgressionManager& m_progressionManager;
    LevelBundleManager& m_levelBundleManager;
    Engine::Handle<ViewLayer> m_popupViewLayer;
    Engine::Handle<AgeGatePopUp> m_ageGate;
    std::optional<ActionFirstPage> m_firstPageAction;
    bool m_quitting = false;
};

} // namespace Glimmerax::Algebra
