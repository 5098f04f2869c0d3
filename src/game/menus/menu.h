#pragma once

#include "equations/log/logger.h"
#include "equations/screen/gui_element.h"
#include "foundation/scenes/scene_context_loader.h"
#include "game/app/app_status_manager.h"
#include "game/audio/audio_manager.h"
#include "game/scene_names.h"
#include "game/statistics/gaming_stats_manager.h"
#include "game/texts/font_manager.h"
#include "game/texts/text_manager.h"

namespace Glimmerax::Algebra {

/// The base of every screen of the game. It has the back button, and the one way to the next screen: through black.
class Menu : public Engine::Component {
public:
    /// Stretches the picture of that scene object, if any, from the reference screen to the device's.
    static Engine::Handle<Engine::SceneObject> FindAndAdaptToScreenRect(std::string_view name);

    /// Fades out, and then replaces this scene by the named one. Only the first call counts.
    void LoadScene(const std::string& scene);
    /// The scene is being left: it no longer reacts, but is drawn as it stands until the black covers it.
    bool IsUnloading() const { return m_unloading; }
    const Engine::Rect& BackButtonRect() const { return m_backButtonRect; }

protected:
    /// Takes its services from the scene's context. The name is that of its logger.
    Menu(Engine::Container& services, std::string name);

    /// The side of the buttons in the corners of the screen, in reference units.
    float CornerButtonSize() const;
    void CreateBackButton(std::string backScene = {});
    void DrawBackButton() const;
    /// A press on the back button, or the device's back key.
    bool HasUserTriggeredBackButton() const;
    /// Leaves for the back scene when the back button is triggered, and says whether it was.
    bool HandleBackButton();

    SceneContexts::ISceneContextLoader& m_sceneContextLoader;
    AppStatusManager& m_appStatusManager;
    TextManager& m_textManager;
    FontManager& m_fontManager;
    AudioManager& m_audioManager;
    GamingStatsManager& m_gamingStatsManager;
    Core::Logger m_logger;

private:
    Engine::Task<> LoadWhenDark(std::string scene);

    bool m_unloading = false;
    const Engine::Picture* m_backButtonTexture = nullptr;
    Engine::Rect m_backButtonRect;
    std::string m_backScene;
    Engine::Color m_backButtonColor = Engine::White;
};

} // namespace Glimmerax::Algebra
