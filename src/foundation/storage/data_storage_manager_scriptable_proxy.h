#pragma once

#include "foundation/storage/data_storage_manager.h"

namespace Glimmerax::AccountServices::Storage {

/// Stands for the storage manager where the container does not reach, even before there is one: until then it does
/// nothing. Whoever sets the implementation sets null again before that is destroyed.
class DataStorageManagerScriptableProxy : public IDataStorageManager, public Engine::IDisposable {
public:
    IDataStorageManager* Implementation() const { return m_implementation; }
    void SetImplementation(IDataStorageManager* implementation);

    void SetEnabled(const std::string& id, bool enabled) override;
    void SetDirty(const std::string& id, bool dirty) override;
    void PersistChanges() override;
    IFullDataStorage* Get(const std::string& id) const override;

    /// Stops passing on the implementation's events.
    void Dispose() override { m_forwarding.clear(); }

private:
    void Forward(const DataStorageEvent& from, const DataStorageEvent& to);

    IDataStorageManager* m_implementation = nullptr;
    std::vector<Engine::Subscription> m_forwarding;
};

} // namespace Glimmerax::AccountServices::Storage
