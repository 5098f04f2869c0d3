/*
 * Mirrors the old JSON record as plain nested structs, whose member names match the keys that
 * from_json reads and which Export turns into the current model.
 */
#pragma once

#include "game/progression/progression.h"

namespace Glimmerax::Algebra {

/// A player's progress as earlier versions saved it.
struct PlayerprefProfileProgression {
    struct Level {
        std::string NumLevel;
        // The type needs its namespace, because the member hides it under the same name inside the
        // struct.
        Algebra::LockState LockState = LockState::Locked;
        int NbStar = 0;
    };

    struct Chapter {
        int Index = 0;
        Algebra::LockState LockState = LockState::Locked;
        bool LastLevelWon = false;
        std::vector<Level> Levels;
    };

    struct ChaptersProgress {
        std::vector<Chapter> Chapters;
    };

    Progression Export() const;

    ChaptersProgress Chapters_AppStore;
    ChaptersProgress Chapters_Practice;
    bool UnlockedPractice = false;
};

void from_json(const Engine::Json& json, PlayerprefProfileProgression& record);

} // namespace Glimmerax::Algebra
