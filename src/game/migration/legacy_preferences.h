#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Glimmerax::Algebra {

/// The preference file of earlier versions: entries "key : value : type", separated by " ; ", with "\:" and "\;" for
/// the colons and semicolons inside them. What it cannot make sense of it writes back as it was.
class LegacyPreferences {
public:
    static std::filesystem::path FilePath();

    /// Reads the file, if there is one.
    LegacyPreferences();

    std::optional<std::string> GetString(const std::string& key) const;
    int GetInt(const std::string& key, int fallback) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    /// Writes the file if anything was deleted.
    void Save();

private:
    struct Entry {
        std::string asWritten;
        std::string key;
        std::string value;
        std::string type;
    };

    const std::string* Find(const std::string& key, std::string_view type) const;

    std::vector<Entry> m_entries;
    bool m_changed = false;
};

} // namespace Glimmerax::Algebra
