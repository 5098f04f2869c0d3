/*
 * Reads an old progress record from JSON and converts it into a Progression of two bundles.
 * Reading goes down from the record to its chapters and levels, with one from_json for each type;
 * Export walks the same tree to build the new one and keeps the order of chapters and levels.
 */
#include "game/migration/playerpref_profile_progression.h"

#include "foundation/storage/stored_fields.h"

namespace Glimmerax::Algebra {

using Engine::Json;
using Yarv::Persistence::ReadField;
using Legacy = PlayerprefProfileProgression;

namespace {

Progression::Bundle ExportBundleProgression(const Legacy::ChaptersProgress& progress, std::string name, LockState state)
{
    Progression::Bundle bundle{.lockState = state, .name = std::move(name)};
    for (const auto& old : progress.Chapters) {
        Progression::Chapter chapter{.index = old.Index, .lastLevelWon = old.LastLevelWon, .lockState = old.LockState};
        for (const auto& level : old.Levels)
            chapter.levels.push_back({.name = level.NumLevel, .stars = level.NbStar, .lockState = level.LockState});
        bundle.chapters.push_back(std::move(chapter));
    }
    return bundle;
}

} // namespace

Progression PlayerprefProfileProgression::Export() const
{
    // The one old flag sets both the practice bundle's lock state and practiceUnlocked, so the two
    // agree.
    const LockState practice = UnlockedPractice ? LockState::Opened : LockState::Locked;
    return {.bundles = {ExportBundleProgression(Chapters_AppStore, "AppStore", LockState::Opened),
                        ExportBundleProgression(Chapters_Practice, "Practice", practice)},
            .practiceUnlocked = UnlockedPractice};
}

// These overloads are found by argument-dependent lookup, which searches the namespace around
// Legacy but not an unnamed namespace inside it. That is why they are static here and not in the
// block above.
static void from_json(const Json& json, Legacy::Level& level)
{
    ReadField(json, "NumLevel", level.NumLevel);
    ReadField(json, "LockState", level.LockState);
    ReadField(json, "NbStar", level.NbStar);
}

static void from_json(const Json& json, Legacy::Chapter& chapter)
{
    ReadField(json, "Index", chapter.Index);
    ReadField(json, "LockState", chapter.LockState);
    ReadField(json, "LastLevelWon", chapter.LastLevelWon);
    ReadField(json, "Levels", chapter.Levels);
}

static void from_json(const Json& json, Legacy::ChaptersProgress& progress)
{
    ReadField(json, "Chapters", progress.Chapters);
}

void from_json(const Json& json, PlayerprefProfileProgression& record)
{
    ReadField(json, "Chapters_AppStore", record.Chapters_AppStore);
    ReadField(json, "Chapters_Practice", record.Chapters_Practice);
    ReadField(json, "UnlockedPractice", record.UnlockedPractice);
}

} // namespace Glimmerax::Algebra
