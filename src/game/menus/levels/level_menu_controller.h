#pragma once

#include "game/menus/menu.h"
#include "game/progression/progression.h"

namespace Glimmerax::Algebra {

class LevelBank;
class ProfileContext;
class ProgressionManager;

/// A chapter's levels as a grid of creatures: dark while locked, pale when open, with their stars once won.
class LevelMenuController : public Menu {
public:
    /// One entry of the grid. Rectangles are pixels from the top left.
    struct Zalmor {
        std::string levelId;
        Progression::Level progression;
        const Engine::Picture* picture = nullptr;
        /// Where a tap counts.
        Engine::Rect rect;
        Engine::Rect zalmorRect;
        Engine::Rect starRect;
        Engine::Rect lockRect;
    };

    /// Chapters count from 0. The level bank must hold the chapter by the time the scene is loaded.
    static Engine::SceneDefinition Definition(int chapter);

    LevelMenuController(Engine::Container& services, int chapter);

    const std::vector<Zalmor>& Zalmors() const { return m_zalmors; }

private:
    void Awake() override { CreateBackButton(SceneNames::ChapterMenu); }
    void Start() override;
    void Update() override;
    void OnGUI() override;

    void PrepareZalmors();
    void DrawEntry(const Zalmor& entry, std::size_t number) const;

    const LevelBank& m_levelBank;
    ProgressionManager& m_progressionManager;
    ProfileContext& m_profileContext;
    int m_chapter;
    const Engine::Picture* m_padlock = Engine::Resources::LoadPicture("Images/fond/kadna");
    std::vector<Zalmor> m_zalmors;
    double m_startTime = 0;
};

} // namespace Glimmerax::Algebra
