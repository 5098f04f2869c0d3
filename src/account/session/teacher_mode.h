#pragma once

#include "account/account.h"
#include "engine/container.h"
#include "engine/event.h"
#include "foundation/core/stateable.h"
#include "foundation/storage/data_storage.h"

#include <string>
#include <vector>

namespace Account {

struct TeacherModeSettings {
    /// In order of use; the last doubles as the reset code. Codes of equal length keep a code from passing on a prefix
    /// of another.
    std::vector<int> codes{24680, 13579, 97531};
};

/// The teacher web pages that the host links to. An empty address is a page that the program does not offer.
struct TeacherWebSettings {
    std::string home;
    std::string teacherGuide;
    /// Whether the teacher guide is offered at all.
    bool enableTeacherGuide = true;
    std::string contactForm;
    /// Where a newer version of the program is to be had.
    std::string appCatalog;

    /// The guide is offered, and there is one to open.
    bool TeacherGuideOffered() const { return enableTeacherGuide && !teacherGuide.empty(); }
};

void from_json(const Engine::Json& json, TeacherWebSettings& settings);

/// The switch that opens the teacher-only parts of the host: on while a teacher or a parent is signed in, off for a
/// student, and on for anyone who types a teacher code on the keypad. It is kept in the host's store under
/// "TeacherMode", a stored format.
///
/// The codes are a gate against children, not a lock: they are used in order, each new one taking over from the one
/// before, until the last of the list, the reset code, brings the first back.
class TeacherMode : public Engine::IInitializable, public Engine::IDisposable {
public:
    using Settings = TeacherModeSettings;

    struct State {
        bool active = false;
        /// Which of the teacher codes is in force.
        int currentCodeIndex = 0;

        bool operator==(const State&) const = default;
    };

    static constexpr const char* StorageKey = "TeacherMode";

    explicit TeacherMode(Yarv::Persistence::IFullDataStorage& dataStorage, Settings settings = {});

    /// Takes the stored state, when there is one; a stored state that cannot be read is replaced by a fresh one.
    void Initialize() override;
    void Dispose() override {}

    bool Active() const { return m_state.active; }
    /// Saves, and tells the handlers when the value changed.
    void SetActive(bool active);
    const Engine::Event<bool>& OnTeacherModeChanged() const { return m_changed; }
    /// The code in force moved.
    const Engine::Event<>& OnTeacherCodeChanged() const { return m_codeChanged; }

    /// Whether the code opens the gate: the code in force, a later one of the list (which then takes over), or the
    /// reset code (which brings the first back). An empty list opens nothing.
    bool CheckCode(int code);
    /// Switches teacher mode on when the code passes; gives whether it is on.
    bool TryToActivate(int code);
    void ForceActivation() { SetActive(true); }
    void Quit() { SetActive(false); }

    /// Nothing for the first code, else ": " and the code's place in the list counted from 1, so that a teacher sees
    /// which code is in force.
    std::string GetHumanizedCodeIndex() const;
    const std::vector<int>& Codes() const { return m_settings.codes; }
    /// The last code; none without codes.
    std::optional<int> CodeReset() const;

    State GetState() const { return m_state; }
    /// Applies the switch as `SetActive` does, and takes the code index as it is, unsaved.
    void SetState(State state);

    static void RegisterStoredType();

private:
    /// A stored index that no longer fits the list counts as the first code.
    int CurrentCodeIndex() const;
    void SetCurrentCode(int index);
    void Save();

    Yarv::Persistence::IFullDataStorage& m_dataStorage;
    Settings m_settings;
    Engine::Event<bool> m_changed;
    Engine::Event<> m_codeChanged;
    State m_state;
};

void to_json(Engine::Json& json, const TeacherMode::State& state);
void from_json(const Engine::Json& json, TeacherMode::State& state);

} // namespace Account
