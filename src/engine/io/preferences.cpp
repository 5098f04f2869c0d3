/*
 * Keeps typed values in a map that is loaded once from a JSON file and saved back as a whole.
 * Setters only mark the state as changed; `Save` turns the map into text and `Store` waits for the
 * writer's answer. The state and the save number together decide whether that answer still
 * describes the current values.
 */
#include "engine/io/preferences.h"

#include "engine/errors.h"
#include "engine/json.h"
#include "engine/log.h"

namespace Glimmerax::Engine {

Preferences::Preferences(IFileSystem& files, FileWriter& writer, std::filesystem::path file)
    : m_files(files), m_writer(writer), m_file(std::move(file))
{
    try {
        if (m_files.Exists(m_file))
            Load();
    } catch (const Exception& error) {
        Log::Warning("The preferences could not be read and start empty: " + Describe(error));
        // Moves the damaged file aside, so that the next save does not replace it.
        Log::Guarded([this] { m_files.Rename(m_file, m_file.native() + ".damaged"); });
    }
}

void Preferences::Load()
{
    const Json stored = ParseJson(m_files.Read(m_file));
    // Parsing and this test come before the first value is stored, so a file refused here leaves
    // the map empty.
    if (!stored.is_object())
        throw FormatException{"The file holds no JSON object"};
    for (const auto& [key, value] : stored.items()) {
        if (value.is_string())
            m_values[key] = value.get<std::string>();
        else if (value.is_number_integer())
            m_values[key] = value.get<int>();
        else if (value.is_number_float() && std::abs(value.get<double>()) <= std::numeric_limits<float>::max())
            m_values[key] = value.get<float>();
    }
}

template <class T>
T Preferences::Get(const std::string& key, T fallback) const
{
    const auto entry = m_values.find(key);
    // No conversion takes place: a stored int 3 asked for as a float gives the fallback.
    const T* value = entry == m_values.end() ? nullptr : std::get_if<T>(&entry->second);
    return value ? *value : fallback;
}

std::string Preferences::GetString(const std::string& key, std::string fallback) const
{
    return Get(key, std::move(fallback));
}

int Preferences::GetInt(const std::string& key, int fallback) const
{
    return Get(key, fallback);
}

float Preferences::GetFloat(const std::string& key, float fallback) const
{
    return Get(key, fallback);
}

void Preferences::Set(const std::string& key, Value value)
{
    const auto [entry, added] = m_values.try_emplace(key, value);
    // `exchange` stores the new value and returns the old one, so setting an equal value causes no
    // write.
    if (added || std::exchange(entry->second, value) != value)
        m_state = State::Changed;
}

void Preferences::DeleteKey(const std::string& key)
{
    if (m_values.erase(key) > 0)
        m_state = State::Changed;
}

void Preferences::Save()
{
    // A pending save already holds the current values, as any change would have moved the state to
    // `Changed`. `SaveFailed` passes, which makes the retry possible.
    if (m_state == State::Saved || m_state == State::Saving)
        return;
    Json stored = Json::object();
    for (const auto& [key, value] : m_values) {
        // The analyser loses track of the held alternative inside the standard library's visit.
        // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage)
        std::visit([&](const auto& held) { stored[key] = held; }, value);
    }
    m_state = State::Saving;
    Store(ToJsonText(stored), ++m_saves);
}

Task<> Preferences::Store(std::string text, std::uint64_t save)
{
    // `Settle` gives a failure back as a value, so the state below is updated either way.
    const auto written = co_await Settle(m_writer.Replace(m_file, std::move(text)));
    if (!written.Succeeded())
        Log::Exception(written.error);
    // If save 2 starts while 1 is pending, the end of 1 finds `m_saves` at 2 and changes nothing.
    // A value set meanwhile leaves `Changed` in place, so it is still saved later.
    if (save == m_saves && m_state == State::Saving)
        m_state = written.Succeeded() ? State::Saved : State::SaveFailed;
}

} // namespace Glimmerax::Engine
