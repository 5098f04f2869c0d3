#pragma once

#include "game/menus/menu.h"

namespace Glimmerax::Algebra {

class DebugManager;
class LevelBundleManager;

/// The options: a flag for each language, and the two volumes in tenths.
class OptionMenu : public Menu {
public:
    static Engine::SceneDefinition Definition();

    explicit OptionMenu(Engine::Container& services);

private:
    struct Flag {
        Language language;
        const Engine::Picture* picture;
        /// In pixels from the top left.
        Engine::Rect rect;
    };

    void Start() override;
    void Update() override;
    void OnGUI() override;

    Core::GUIText& Label(std::string_view name) const;
    bool WasClicked(std::string_view button) const;
    void LayOutFlags();
    void Choose(Language language);
    void WriteTexts() const;
    void WriteVolumes() const;

    const LevelBundleManager& m_levelBundleManager;
    const DebugManager& m_debugManager;
    std::vector<Flag> m_flags;
};

} // namespace Glimmerax::Algebra
