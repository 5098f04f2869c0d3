#pragma once

#include "engine/container.h"

#include <string>
#include <vector>

namespace Glimmerax::Algebra {

class LevelBundleManager;

/// An entry of the chapter list.
struct ChapterPrototype {
    std::string backgroundImage; ///< Shown behind the levels that name no background of their own.
    int maxStars = 0;
    int starsToUnlock = 0;
    std::string file; ///< The chapter's file in the bundle's folder.
};

/// The list of chapters. It is read once, at start-up, so every bundle names its chapter files alike.
class ChapterBank : public Engine::IInitializable {
public:
    explicit ChapterBank(const LevelBundleManager& levelBundleManager) : m_levelBundleManager(levelBundleManager) {}

    /// Throws when the list cannot be read or is empty: the game cannot start without it.
    void Initialize() override;
    int GetNbChapter() const { return static_cast<int>(chapters.size()); }

    std::vector<ChapterPrototype> chapters;

private:
    const LevelBundleManager& m_levelBundleManager;
};

/// Knows which chapter is being played: the first, until another is started.
class ChapterManager {
public:
    explicit ChapterManager(const ChapterBank& chapterBank) : m_chapterBank(chapterBank) {}

    /// An index outside the list gives the nearest chapter.
    void StartChapter(int index);
    int CurrentChapterId() const { return m_currentChapterId; }
    const ChapterPrototype& CurrentChapter() const;

private:
    const ChapterBank& m_chapterBank;
    int m_currentChapterId = 0;
};

} // namespace Glimmerax::Algebra
