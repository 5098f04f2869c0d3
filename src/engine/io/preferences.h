#pragma once

#include "engine/io/file_writer.h"
#include "engine/tasks/waiting.h"

#include <map>
#include <variant>

namespace Glimmerax::Engine {

/// Small named values that last between runs, kept as one JSON object in a file. The engine saves them at the end of
/// each frame that changed one. A value of another type than the one asked for counts as missing.
class Preferences : public TaskScope {
public:
    /// A damaged file is logged and set aside, and the preferences start empty. The file is read from `files`, and
    /// written by `writer`.
    Preferences(IFileSystem& files, FileWriter& writer, std::filesystem::path file);

    bool HasKey(const std::string& key) const { return m_values.contains(key); }
    std::string GetString(const std::string& key, std::string fallback = {}) const;
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;

    void SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }
    void SetInt(const std::string& key, int value) { Set(key, value); }
    void SetFloat(const std::string& key, float value) { Set(key, value); }
    void DeleteKey(const std::string& key);

    /// Has the file written if it is out of date. A failure is logged once the writer tells of it, and the next `Save`
    /// tries again.
    void Save();
    /// Whether anything changed since the last attempt to save.
    bool HasNewChanges() const { return m_state == State::Changed; }

private:
    using Value = std::variant<std::string, int, float>;
    enum class State { Saved, Changed, Saving, SaveFailed };

    void Load();
    Task<> Store(std::string text, std::uint64_t save);
    void Set(const std::string& key, Value value);
    template <class T>
    T Get(const std::string& key, T fallback) const;

    IFileSystem& m_files;
    FileWriter& m_writer;
    std::filesystem::path m_file;
    std::map<std::string, Value> m_values;
    State m_state = State::Saved;
    /// The number of the latest save, the only one whose end tells whether the file is up to date.
    std::uint64_t m_saves = 0;
};

/// The program's preferences: "preferences.json" in the persistent data folder.
Preferences& UserPreferences();

} // namespace Glimmerax::Engine
