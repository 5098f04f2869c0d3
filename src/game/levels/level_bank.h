#pragma once

#include "game/levels/level_prototype.h"

#include <optional>

namespace Glimmerax::Algebra {

struct ChapterPrototype;
class LevelBundleManager;

/// The levels of the chapter that was loaded last. The first digit of a level's id is its group: the levels of a group
/// share a stage of the Zalmor.
class LevelBank {
public:
    LevelBank(const LevelBundleManager& levelBundleManager, const Core::EquationCardBank& equationCardBank);

    /// Reads the chapter's file from the current bundle. When that throws, the bank is left without levels, so that
    /// another chapter's are never played in their place.
    void LoadChapter(const ChapterPrototype& chapter);
    /// Decodes a level afresh into `levelDebug`. When that throws, `levelDebug` is null.
    void LoadLevelById(const std::string& levelId);

    /// The group of a level. Throws unless the id starts with a digit.
    static int GetLevel(const std::string& levelId);

    // The levels in play order
    int NbLevels() const { return static_cast<int>(m_levels.size()); }
    const std::string& FindLevelId(int index) const;
    /// −1 for an unknown id.
    int FindLevelIdx(const std::string& levelId) const;

    // The levels by group
    int GetNbLevel() const { return static_cast<int>(m_groups.size()); }
    int GetNbSubLevel(int group) const;
    std::optional<std::string> GetSubLevelId(int group, int sub) const;

    std::string fileName;
    /// The level that was loaded last.
    std::shared_ptr<const LevelPrototype> levelDebug;

private:
    struct Entry {
        std::string id;
        Engine::Json config;
    };

    const LevelBundleManager& m_levelBundleManager;
    const Core::EquationCardBank& m_equationCardBank;
    std::vector<Entry> m_levels;
    std::vector<std::vector<std::string>> m_groups;
};

} // namespace Glimmerax::Algebra
