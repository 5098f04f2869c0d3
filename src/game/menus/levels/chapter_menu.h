#pragma once

#include "game/host/profile_avatars.h"
#include "game/menus/current_islands.h"
#include "game/menus/menu.h"
#include "profiles/model/profile.h"

namespace Glimmerax::Algebra {

class ChapterBank;
class ProgressionManager;

/// Makes a chapter the current one and reads its levels. A failure is logged, and leaves the chapter without levels.
void OpenChapter(Engine::Container& services, int chapter);

/// The map: one island for each chapter, on a panorama that the player swipes.
class ChapterMenu : public Menu {
public:
    struct Settings {
        /// In lower case. A player of such a name sees every creature fully grown.
        std::vector<std::string> reservedNicknames{"qemz", "fandurk"};
    };

    static Engine::SceneDefinition Definition();

    explicit ChapterMenu(Engine::Container& services);

    /// Leaves for the chapter's level menu.
    void StartChapter(int which);
    bool ChapterIsOpen(int chapter) const;
    /// The stage, from 1, to which the chapter's creature has grown.
    int FindLastUnlockedLevelIdxForChapter(int chapter) const;

private:
    struct Island {
        Engine::Handle<Core::GUITexture> ground;
        /// The creature, or the padlock; none until it has appeared.
        Engine::Handle<Core::GUITexture> zalmor;
        // It bobs around its place.
        float theta = 0;
        float radius = 5;
        float radiusSpeed = 0;
    };

    struct Press {
        float x = 0;
        double time = 0;
    };

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnGUI() override;

    const std::string& BundleName() const;
    void Scroll();
    void ShowNextZalmor();
    void LayOut();
    void OnRelease();
    void TapIsland(int chapter);
    void DrawChapterLabel(int chapter) const;
    void DrawTotal() const;

    Engine::Container& m_services;
    const ChapterBank& m_chapterBank;
    ProgressionManager& m_progressionManager;
    CurrentIslands& m_currentIslands;
    const Brimlo::Profiles::IProfile& m_profile;
    const IProfileAvatars* m_avatars;
    Settings m_settings;

    Engine::Handle<Core::GUITexture> m_panorama;
    std::array<Island, CurrentIslands::IslandCount> m_islands;
    const Engine::Picture* m_star = Engine::Resources::LoadPicture("Images/Fx/Etoiles/Etoile");
    /// 0 with the first island in the middle of the screen, 1 with the last.
    float m_scroll = 0;
    /// For each fixed step.
    float m_scrollSpeed = 0;
    double m_nextZalmorTime = 0;
    std::optional<Press> m_press;
};

} // namespace Glimmerax::Algebra
