#pragma once

#include "foundation/storage/data_persistence_object_model.h"

namespace Glimmerax::Algebra {

/// A saved game in three numbers. They travel beside it, so that two saves can be compared without fetching either.
struct ProfileProgression {
    float Percentage() const { return static_cast<float>(levelsComplete) / static_cast<float>(totalLevels); }

    int generation = 0;
    int levelsComplete = 0;
    int totalLevels = 0;
};

void to_json(Engine::Json& json, const ProfileProgression& progression);
void from_json(const Engine::Json& json, ProfileProgression& progression);

namespace ProfileProgressionCalculator {

/// A model without a progression counts as a new game.
ProfileProgression Compute(const Yarv::Persistence::DataPersistenceObjectModel& dataModel);

} // namespace ProfileProgressionCalculator
} // namespace Glimmerax::Algebra
