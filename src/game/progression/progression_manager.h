#pragma once

#include "engine/container.h"
#include "foundation/core/stateable.h"
#include "foundation/storage/data_storage.h"
#include "game/progression/progression.h"

namespace Glimmerax::Algebra {

class LevelBundleManager;

/// Holds the progression of the profile that is playing. Callers change it in place, and then save.
class ProgressionManager : public Engine::IInitializable, public Yarv::Core::IStateable<Progression> {
public:
    static constexpr const char* StorageKey = "Progression";

    explicit ProgressionManager(Yarv::Persistence::IFullDataStorage& storage) : m_storage(storage) {}

    Progression& GetProgression() const { return *m_progression; }
    Progression::Bundle& CurrentBundle() const { return m_progression->GetOrCreateBundle(); }

    void Initialize() override { Load(); }
    void Load();
    /// Marks the profile's store as changed. The storage manager writes the file.
    void Save();
    /// Starts over with the next generation, without saving.
    void Reset();

    void SetState(Progression state) override;
    Progression GetState() const override { return *m_progression; }

private:
    Yarv::Persistence::IFullDataStorage& m_storage;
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
