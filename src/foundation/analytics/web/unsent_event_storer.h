#pragma once

#include "engine/container.h"
#include "foundation/analytics/web/unsent_event.h"
#include "foundation/storage/data_storage.h"

namespace Glimmerax::Analytics::AmplitudeWeb {

/// Keeps the events that have not been sent in an object store. A record that cannot be read is logged and skipped.
class AmplitudeWebUnsentEventStorer : public Engine::IInitializable, public Engine::IDisposable {
public:
    struct State {
        std::vector<UnsentEvent> unsentEvents;
    };

    static void RegisterStoredType();

    explicit AmplitudeWebUnsentEventStorer(Yarv::Persistence::IFullDataStorage& dataStorage);

    /// The store must have been loaded by now.
    void Initialize() override { Save(); }
    void Dispose() override;

    std::vector<AmplitudeEvent> GetUnsentEvents();
    void Save(const std::vector<AmplitudeEvent>& events);

private:
    /// Reads the store when it is first called.
    State& Load();
    void Save();

    Yarv::Persistence::IFullDataStorage& m_dataStorage;
    std::shared_ptr<State> m_state;
};

void to_json(Engine::Json& json, const AmplitudeWebUnsentEventStorer::State& state);
void from_json(const Engine::Json& json, AmplitudeWebUnsentEventStorer::State& state);

} // namespace Glimmerax::Analytics::AmplitudeWeb
