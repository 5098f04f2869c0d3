#pragma once

#include "account/account.h"
#include "engine/container.h"
#include "engine/event.h"
#include "foundation/core/stateable.h"
#include "foundation/storage/data_storage.h"

namespace Account {

/// The switch that opens the teacher-only parts of the host: on while a teacher or a parent is signed in, off for a
/// student. It is kept in the host's store under "TeacherMode", a stored format.
class TeacherMode : public Engine::IInitializable {
public:
    struct State {
        bool active = false;
        /// Which of the teacher codes is in force.
        int currentCodeIndex = 0;

        bool operator==(const State&) const = default;
    };

    static constexpr const char* StorageKey = "TeacherMode";

    explicit TeacherMode(Yarv::Persistence::IFullDataStorage& dataStorage);

    /// Takes the stored state, when there is one.
    void Initialize() override;

    bool Active() const { return m_state.active; }
    /// Saves, and tells the handlers when the value changed.
    void SetActive(bool active);
    const Engine::Event<bool>& OnTeacherModeChanged() const { return m_changed; }

    State GetState() const { return m_state; }
    void SetState(State state) { m_state = state; }

    static void RegisterStoredType();

private:
    Yarv::Persistence::IFullDataStorage& m_dataStorage;
    Engine::Event<bool> m_changed;
    State m_state;
};

void to_json(Engine::Json& json, const TeacherMode::State& state);
void from_json(const Engine::Json& json, TeacherMode::State& state);

} // namespace Account
