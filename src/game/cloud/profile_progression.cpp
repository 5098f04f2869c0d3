/*
 * Reduces a saved game to its generation and its count of complete levels, and converts that
 * summary to and from JSON. `Compute` reads the progression record straight from a data model, so
 * no store or running game is needed.
 */
#include "game/cloud/profile_progression.h"

#include "foundation/storage/stored_fields.h"
#include "game/progression/progression_manager.h"

namespace Glimmerax::Algebra {

using Yarv::Persistence::ReadField;

namespace {
constexpr int TotalLevels = 200;
}

void to_json(Engine::Json& json, const ProfileProgression& progression)
{
    json = {{"generation", progression.generation},
            {"levelsComplete", progression.levelsComplete},
            {"totalLevels", progression.totalLevels}};
}

void from_json(const Engine::Json& json, ProfileProgression& progression)
{
    // The field names must stay the same as in `to_json`, since summaries written earlier are read
    // back here.
    ReadField(json, "generation", progression.generation);
    ReadField(json, "levelsComplete", progression.levelsComplete);
    ReadField(json, "totalLevels", progression.totalLevels);
}

ProfileProgression ProfileProgressionCalculator::Compute(const Yarv::Persistence::DataPersistenceObjectModel& dataModel)
{
    const auto* value = dataModel.Find(ProgressionManager::StorageKey);
    const auto progression = value ? value->As<Progression>() : nullptr;
    // Even a new game carries the total, so `Percentage` of a computed summary does not divide by
    // zero: 50 complete levels of 200 give 0.25.
    if (!progression)
        return {.totalLevels = TotalLevels};
    return {progression->generation, progression->GetCompleteLevelCount(), TotalLevels};
}

} // namespace Glimmerax::Algebra
