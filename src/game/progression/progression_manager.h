#pragma once

#include "engine/container.h"
#include "foundation/core/stateable.h"
#include "foundation/storage/data_storage.h"
#include "game/progression/progression.h"

namespace Glimmerax::Algebra {

class LevelBundleManager;

/// The levels of every bundle, as their files list them.
Course ReadCourse();

/// Holds the progression of the profile that is playing, to what the course can have. Callers change it in place, and
/// then save.
class ProgressionManager : public Engine::IInitializable, public Yarv::Core::IStateable<Progression> {
public:
    static constexpr const char* StorageKey = "Progression";

    ProgressionManager(Yarv::Persistence::IFullDataStorage& storage, Course course)
        : m_storage(storage), m_course(std::move(course))
    {}

    Progression& GetProgression() const { return *m_progression; }
    Progression::Bundle& CurrentBundle() const { return m_progression->GetOrCreateBundle(); }

    void Initialize() override { Load(); }
    void Load();
    /// Marks the profile's store as changed. The storage manager writes the file.
    void Save();
    /// Starts over with the next generation, without saving.
    void Reset();

    /// Held to the course, as a loaded one is.
    void SetState(Progression state) override;
    Progression GetState() const override { return *m_progression; }

private:
    /// Tells whether the progression had to be held to the course.
    bool HoldToCourse();

    Yarv::Persistence::IFullDataStorage& m_storage;
    Course m_course;
    std::shared_ptr<Progression> m_progression = std::make_shared<Progression>();
};

/// Selects the bundle that the profile played last, and from then on notes each change of bundle in the progression.
class ProgressionLevelBundleUpdater : public Engine::IInitializable, public Engine::IDisposable {
public:
    ProgressionLevelBundleUpdater(LevelBundleManager& levelBundleManager, ProgressionManager& progressionManager)
        : m_levelBundleManager(levelBundleManager), m_progressionManager(progressionManager)
    {}

    void Initialize() override;
    void Dispose() override { m_bundleChanges.Dispose(); }

private:
    LevelBundleManager& m_levelBundleManager;
    ProgressionManager& m_progressionManager;
    Engine::Subscription m_bundleChanges;
};

} // namespace Glimmerax::Algebra
