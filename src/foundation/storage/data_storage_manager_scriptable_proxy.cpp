/*
 * Passes calls on to a storage manager that can be set and swapped at run time, and raises that
 * manager's events as its own, so listeners need to subscribe just to the proxy.
 */
#include "foundation/storage/data_storage_manager_scriptable_proxy.h"

namespace Glimmerax::AccountServices::Storage {

void DataStorageManagerScriptableProxy::SetImplementation(IDataStorageManager* implementation)
{
    // Ends the relays from the previous implementation; without this, setting the same one twice
    // would raise each event twice.
    Dispose();
    m_implementation = implementation;
    if (implementation) {
        Forward(implementation->onDataModelPersisted, onDataModelPersisted);
        Forward(implementation->onDataModelChanged, onDataModelChanged);
    }
}

void DataStorageManagerScriptableProxy::Forward(const DataStorageEvent& from, const DataStorageEvent& to)
{
    // The callback refers to the proxy's own event, a base class member, which therefore outlives
    // m_forwarding.
    m_forwarding.push_back(
        from.Subscribe([&to](const std::string& id, IFullDataStorage& storage) { to.Raise(id, storage); }));
}

void DataStorageManagerScriptableProxy::SetEnabled(const std::string& id, bool enabled)
{
    if (m_implementation)
        m_implementation->SetEnabled(id, enabled);
}

void DataStorageManagerScriptableProxy::SetDirty(const std::string& id, bool dirty)
{
    if (m_implementation)
        m_implementation->SetDirty(id, dirty);
}

void DataStorageManagerScriptableProxy::PersistChanges()
{
    if (m_implementation)
        m_implementation->PersistChanges();
}

IFullDataStorage* DataStorageManagerScriptableProxy::Get(const std::string& id) const
{
    return m_implementation ? m_implementation->Get(id) : nullptr;
}

} // namespace Glimmerax::AccountServices::Storage
