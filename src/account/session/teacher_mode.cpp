/*
 * Keeps the teacher switch and the index of the code in force in one record, `m_state`, written
 * whole to the store by `Save`. A typed code goes from `TryToActivate` through `CheckCode`, which
 * may move the index, to `SetActive`. `Initialize` has to run before the others for a stored
 * record to count.
 */
#include "account/session/teacher_mode.h"

#include "foundation/storage/data_storage_recovery.h"
#include "foundation/storage/stored_fields.h"

#include <algorithm>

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

void from_json(const Engine::Json& json, TeacherWebSettings& settings)
{
    Yarv::Persistence::ReadField(json, "home", settings.home);
    Yarv::Persistence::ReadField(json, "teacherGuide", settings.teacherGuide);
    Yarv::Persistence::ReadField(json, "enableTeacherGuide", settings.enableTeacherGuide);
    Yarv::Persistence::ReadField(json, "contactForm", settings.contactForm);
    Yarv::Persistence::ReadField(json, "appCatalog", settings.appCatalog);
}

void TeacherMode::RegisterStoredType()
{
    Yarv::Persistence::StoredTypes::Register<State>("TeacherMode.State");
}

TeacherMode::TeacherMode(Yarv::Persistence::IFullDataStorage& dataStorage, Settings settings)
    : m_dataStorage(dataStorage), m_settings(std::move(settings))
{
    RegisterStoredType();
}

void TeacherMode::Initialize()
{
    // Neither event is raised here, so a handler learns the loaded state only by asking.
    if (m_dataStorage.HasKey(StorageKey))
        m_state = *GetOrCreateSafe<State>(m_dataStorage, StorageKey);
}

void TeacherMode::SetActive(bool active)
{
    // Compared before the assignment; the save happens even without a change, and handlers run
    // after it.
    const bool changed = active != m_state.active;
    m_state.active = active;
    Save();
    if (changed)
        m_changed.Raise(active);
}

void TeacherMode::SetState(State state)
{
    // The handlers and the save inside `SetActive` still see the old index.
    SetActive(state.active);
    m_state.currentCodeIndex = state.currentCodeIndex;
}

int TeacherMode::CurrentCodeIndex() const
{
    const int index = m_state.currentCodeIndex;
    // With three codes, a stored 3 gives 0. An empty list gives 0 too, so callers check for that
    // before indexing.
    return index >= 0 && index < static_cast<int>(Codes().size()) ? index : 0;
}

std::optional<int> TeacherMode::CodeReset() const
{
    if (Codes().empty())
        return std::nullopt;
    return Codes().back();
}

bool TeacherMode::CheckCode(int code)
{
    const auto& codes = Codes();
    if (codes.empty())
        return false;
    const int current = CurrentCodeIndex();
    if (codes[current] == code)
        return true;
    // Tested before the search, which would otherwise find the last code and put it in force.
    if (code == codes.back()) {
        SetCurrentCode(0);
        return true;
    }
    // Earlier codes are not searched: once the second is in force, the first is refused until the
    // reset.
    const auto later = std::find(codes.begin() + current + 1, codes.end(), code);
    if (later == codes.end())
        return false;
    SetCurrentCode(static_cast<int>(later - codes.begin()));
    return true;
}

bool TeacherMode::TryToActivate(int code)
{
    if (CheckCode(code))
        SetActive(true);
    // With the mode already on, a wrong code still gives true.
    return Active();
}

std::string TeacherMode::GetHumanizedCodeIndex() const
{
    const int index = CurrentCodeIndex();
    return index == 0 ? std::string{} : ": " + std::to_string(index + 1);
}

void TeacherMode::SetCurrentCode(int index)
{
    // Compares the raw index: a stored 7 that counted as 0 is a change when 0 is set.
    const bool changed = index != m_state.currentCodeIndex;
    m_state.currentCodeIndex = index;
    Save();
    if (changed)
        m_codeChanged.Raise();
}

void TeacherMode::Save()
{
    m_dataStorage.Set(StorageKey, std::make_shared<State>(m_state));
}

} // namespace Account
