#include "account/session/teacher_mode.h"

#include "foundation/storage/data_storage_recovery.h"
#include "foundation/storage/stored_fields.h"

namespace Account {

using Glimmerax::AccountServices::Utilities::DataStorageRecoveryExtensions::GetOrCreateSafe;

void to_json(Engine::Json& json, const TeacherMode::State& state)
{
    json = {{"active", state.active}, {"currentCodeIndex", state.currentCodeIndex}};
}

void from_json(const Engine::Json& json, TeacherMode::State& state)
{
    Yarv::Persistence::ReadField(json, "active", state.active);
    Yarv::Persistence::ReadField(json, "currentCodeIndex", state.currentCodeIndex);
}

void TeacherMode::RegisterStoredType()
{
    Yarv::Persistence::StoredTypes::Register<State>("TeacherMode.State");
}

TeacherMode::TeacherMode(Yarv::Persistence::IFullDataStorage& dataStorage) : m_dataStorage(dataStorage)
{
    RegisterStoredType();
}

void TeacherMode::Initialize()
{
    if (m_dataStorage.HasKey(StorageKey))
        m_state = *GetOrCreateSafe<State>(m_dataStorage, StorageKey);
}

void TeacherMode::SetActive(bool active)
{
    const bool changed = active != m_state.active;
    m_state.active = active;
    m_dataStorage.Set(StorageKey, std::make_shared<State>(m_state));
    if (changed)
        m_changed.Raise(active);
}

} // namespace Account
