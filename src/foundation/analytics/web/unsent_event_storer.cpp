/*
 * Holds the unsent events in memory as stored records and writes them to the data storage under
 * one key. The state is read on first need and shared by all later calls, so the storage is read
 * once per instance. Bad records are dropped in two places: when the JSON is read, and when a
 * record is turned back into an event.
 */
#include "foundation/analytics/web/unsent_event_storer.h"

#include "engine/errors.h"
#include "engine/log.h"

#include <fmt/format.h>

namespace Glimmerax::Analytics::AmplitudeWeb {

using namespace Engine;

namespace {

constexpr const char* Name = "AmplitudeWebUnsentEventStorer";
constexpr const char* StorageKey = "amplitudeQueue";

template <class Read>
void ReadOrSkip(Read read)
{
    try {
        // `read` converts before it appends, so a record that fails adds nothing to the list, and
        // the loop around it goes on with the next one.
        read();
    } catch (const std::exception& error) {
        Log::Warning(fmt::format("{} Skipped an unreadable event: {}", Name, error.what()));
    }
}

} // namespace

void to_json(Json& json, const AmplitudeWebUnsentEventStorer::State& state)
{
    json = {{"unsentEvents", state.unsentEvents}};
}

void from_json(const Json& json, AmplitudeWebUnsentEventStorer::State& state)
{
    // Each record is read on its own. Reading the list in one go would lose all events to a single
    // bad one.
    for (const Json& record : json.value("unsentEvents", Json::array()))
        ReadOrSkip([&] { state.unsentEvents.push_back(record.get<UnsentEvent>()); });
}

void AmplitudeWebUnsentEventStorer::RegisterStoredType()
{
    Yarv::Persistence::StoredTypes::Register<State>("AmplitudeWebUnsentEventStorer.State");
}

AmplitudeWebUnsentEventStorer::AmplitudeWebUnsentEventStorer(Yarv::Persistence::IFullDataStorage& dataStorage)
    : m_dataStorage(dataStorage)
{
    RegisterStoredType();
}

void AmplitudeWebUnsentEventStorer::Dispose()
{
    // One that never read the store has nothing to add to it.
    if (!m_state)
        return;
    Save();
    Log::Info(fmt::format("{} Storing event queue of {}", Name, m_state->unsentEvents.size()));
}

std::vector<AmplitudeEvent> AmplitudeWebUnsentEventStorer::GetUnsentEvents()
{
    std::vector<AmplitudeEvent> events;
    for (const UnsentEvent& record : Load().unsentEvents)
        ReadOrSkip([&] { events.push_back(AmplitudeEventConversion::ToAmplitudeEvent(record)); });
    return events;
}

void AmplitudeWebUnsentEventStorer::Save(const std::vector<AmplitudeEvent>& events)
{
    // The given events replace the stored ones, they are not added to them. A caller must
    // therefore have fetched the old events first if it wants to keep them.
    auto& records = Load().unsentEvents;
    records.clear();
    std::ranges::transform(events, std::back_inserter(records), AmplitudeEventConversion::ToUnsentEvent);
    Save();
}

AmplitudeWebUnsentEventStorer::State& AmplitudeWebUnsentEventStorer::Load()
{
    if (!m_state) {
        // A missing key and a null result both lead to an empty state, so `m_state` is set from
        // here on.
        const auto stored = m_dataStorage.HasKey(StorageKey) ? m_dataStorage.Get<State>(StorageKey) : nullptr;
        m_state = stored ? stored : std::make_shared<State>();
        Log::Info(fmt::format("{} Restored event queue of {}", Name, m_state->unsentEvents.size()));
    }
    return *m_state;
}

void AmplitudeWebUnsentEventStorer::Save()
{
    // Ensures that a save before any read writes back what was stored, and not a null pointer.
    Load();
    m_dataStorage.Set(StorageKey, m_state);
}

} // namespace Glimmerax::Analytics::AmplitudeWeb
