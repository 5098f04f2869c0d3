#pragma once

#include "engine/input.h"
#include "engine/scenes/scene_object.h"
#include "game/app/app_status_manager.h"

namespace Glimmerax::Algebra {

/// For translators: the L key goes on to the next language. It does nothing until it is enabled, after it has woken.
class EditorLanguageSwitcher : public Engine::Component {
public:
    explicit EditorLanguageSwitcher(AppStatusManager& appStatusManager) : m_appStatusManager(appStatusManager) {}

private:
    void Awake() override { SetEnabled(false); }

    void OnGUI() override
    {
        if (Engine::Input::KeyPressed(Engine::Key::L))
            m_appStatusManager.NextLanguage();
    }

    AppStatusManager& m_appStatusManager;
};

} // namespace Glimmerax::Algebra
