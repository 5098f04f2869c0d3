#pragma once

#include "engine/json.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace Glimmerax::Algebra {

/// The numbers are saved.
enum class LockState { Won = 0, Locked = 1, Opened = 2 };

/// The levels that exist: by bundle, the ids of each chapter's levels. A chapter whose file could not be read has no
/// ids, and its records are kept as they are.
using Course = std::map<std::string, std::vector<std::vector<std::string>>, std::less<>>;

/// How far one player has come. Records are made when they are first asked for, and references to them stay good.
struct Progression {
    struct Level {
        static constexpr int MaxStars = 3;

        int Stars() const { return stars; }
        std::string ToString() const;

        /// The level's id in its chapter.
        std::string name;
        /// The most ever won.
        int stars = 0;
        LockState lockState = LockState::Locked;
    };

    struct Chapter {
        int Stars() const;
        /// Sets that of every level too.
        void SetLockState(LockState state);
        /// The first level that a chapter gets is open; later ones are locked.
        Level& GetOrCreateLevel(const std::string& name);
        /// The level before the first locked one, or null.
        const Level* FindLastUnlockedLevel() const;

        int index = 0;
        bool lastLevelWon = false;
        std::deque<Level> levels;
        LockState lockState = LockState::Locked;
    };

    /// The game proper, or the practice levels.
    struct Bundle {
        int Stars() const;
        const Chapter* FindChapter(int index) const;
        /// The first chapter that a bundle gets is open; later ones are locked.
        Chapter& GetOrCreateChapter(int index);
        /// Opens a locked chapter when the last level of the one before it has been won.
        void VerifyChapterUnlock(int chapter);

        LockState lockState = LockState::Locked;
        std::string name;
        std::deque<Chapter> chapters;
    };

    /// Over all bundles.
    int GetCompleteLevelCount() const;
    /// Leaves out the records of chapters and levels that the course lacks, and those that repeat one, and opens the
    /// first chapter, so that nonsense from a file can neither show nor lock anything. Notes what it left out.
    void HoldTo(const Course& course);
    Bundle* GetBundle(const std::string& name);
    Bundle& GetOrCreateBundle() { return GetOrCreateBundle(currentBundle); }
    Bundle& GetOrCreateBundle(const std::string& name);

    /// How often the player has started over.
    int generation = 0;
    std::string currentBundle;
    std::deque<Bundle> bundles;
    bool practiceUnlocked = false;
    /// What reading and holding to the course had to leave out, if anything. It is never saved.
    std::vector<std::string> leftOut;
};

/// An unknown number is read as locked.
void from_json(const Engine::Json& json, LockState& state);
void to_json(Engine::Json& json, const Progression& progression);
void from_json(const Engine::Json& json, Progression& progression);

} // namespace Glimmerax::Algebra
