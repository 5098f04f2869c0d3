/*
 * Parses the old preference file once into a list of entries, answers typed lookups from that
 * list, and writes back the entries that were not deleted. Each entry keeps its raw text beside
 * the decoded fields, so saving joins raw texts and has nothing to escape again. Deletions live in
 * memory until Save runs.
 */
#include "game/migration/legacy_preferences.h"

#include "engine/application.h"
#include "engine/io/files.h"
#include "engine/text.h"

#include <charconv>

namespace Glimmerax::Algebra {

using namespace Engine;

namespace {

constexpr std::string_view EntrySeparator = " ; ";
constexpr std::string_view FieldSeparator = " : ";

// One separator more gives one piece more, so an empty text still gives one empty piece.
std::vector<std::string> SplitAt(std::string_view text, std::string_view separator)
{
    std::vector<std::string> pieces;
    for (auto end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string Unescape(std::string_view field)
{
    return ReplaceAll(ReplaceAll(field, "\\:", ":"), "\\;", ";");
}

} // namespace

std::filesystem::path LegacyPreferences::FilePath()
{
    return Application::PersistentDataPath() / "PlayerPrefs.txt";
}

LegacyPreferences::LegacyPreferences()
{
    if (!Files().Exists(FilePath()))
        return;
    for (std::string& text : SplitAt(Files().Read(FilePath()), EntrySeparator)) {
        // A piece with any other number of fields keeps only its raw text, under an empty key.
        if (const auto fields = SplitAt(text, FieldSeparator); fields.size() == 3)
            m_entries.push_back({text, Unescape(fields[0]), Unescape(fields[1]), std::string{Trim(fields[2])}});
        else if (!text.empty())
            m_entries.push_back({.asWritten = std::move(text)});
    }
}

const std::string* LegacyPreferences::Find(const std::string& key, std::string_view type) const
{
    const auto found = std::ranges::find(m_entries, key, &Entry::key);
    // Only the first entry with the key counts: if its type differs, the answer is null even when
    // a later duplicate would match.
    return found != m_entries.end() && found->type == type ? &found->value : nullptr;
}

std::optional<std::string> LegacyPreferences::GetString(const std::string& key) const
{
    const std::string* value = Find(key, "System.String");
    return value ? std::optional{*value} : std::nullopt;
}

int LegacyPreferences::GetInt(const std::string& key, int fallback) const
{
    // from_chars leaves fallback untouched when the text is no number or overflows an int.
    if (const std::string* value = Find(key, "System.Int32"))
        std::from_chars(value->data(), value->data() + value->size(), fallback);
    return fallback;
}

void LegacyPreferences::DeleteKey(const std::string& key)
{
    m_changed |= std::erase_if(m_entries, [&](const Entry& entry) { return entry.key == key; }) > 0;
}

void LegacyPreferences::DeleteAll()
{
    m_changed |= !m_entries.empty();
    m_entries.clear();
}

void LegacyPreferences::Save()
{
    if (!m_changed)
        return;
    std::string text;
    for (const Entry& entry : m_entries)
        text.append(text.empty() ? "" : EntrySeparator).append(entry.asWritten);
    ReplaceFile(Files(), FilePath(), text);
    // Reached only when the write did not throw, so a failed one is tried again by the next Save.
    m_changed = false;
}

} // namespace Glimmerax::Algebra
