/*
 * Holds one chapter's levels twice: as a flat list in play order with their undecoded
 * configurations, and as ids grouped by first digit. `LoadChapter` fills both from the same file,
 * and the lookups read them. `LoadLevelById` decodes a single configuration on request, so it
 * needs the right chapter loaded first.
 */
#include "game/levels/level_bank.h"

#include "engine/errors.h"
#include "game/levels/chapter_bank.h"
#include "game/levels/json_level_data.h"
#include "game/levels/level_bundle_manager.h"

#include <algorithm>

namespace Glimmerax::Algebra {

using namespace JsonLevelData;

LevelBank::LevelBank(const LevelBundleManager& levelBundleManager, const Core::EquationCardBank& equationCardBank)
    : m_levelBundleManager(levelBundleManager), m_equationCardBank(equationCardBank)
{}

void LevelBank::LoadChapter(const ChapterPrototype& chapter)
{
    fileName = chapter.file;
    m_levels.clear();
    m_groups.clear();

    // The parsed document is a named local because `RequiredList` returns a reference into it,
    // which the loop below walks.
    const Json file = Engine::ParseJson(m_levelBundleManager.ReadFileText(fileName));
    std::vector<Entry> levels;
    std::vector<std::vector<std::string>> groups;
    for (const Json& entry : RequiredList(file, "levels")) {
        const std::string id = RequiredString(entry, "levelId");
        const auto group = static_cast<std::size_t>(GetLevel(id));
        // The ids "01", "02" and "20" give three groups of sizes 2, 0 and 1: a skipped digit
        // leaves an empty group, which `GetNbLevel` still counts.
        groups.resize(std::max(groups.size(), group + 1));
        groups[group].push_back(id);
        // An entry without "config" is still listed, with a null configuration that is passed on
        // only when the level is loaded.
        levels.push_back({id, entry.value("config", Json{})});
    }
    // Both lists are replaced only after the whole file has been read, so an exception in the loop
    // leaves them empty and never half filled.
    m_levels = std::move(levels);
    m_groups = std::move(groups);
}

void LevelBank::LoadLevelById(const std::string& levelId)
{
    // Dropped before the search, so a failure cannot leave the previous level in place. Whoever
    // shares the old pointer keeps that level alive.
    levelDebug = nullptr;
    const auto entry = std::ranges::find(m_levels, levelId, &Entry::id);
    if (entry == m_levels.end())
        throw Engine::KeyNotFoundException("No level " + levelId + " in " + fileName);
    levelDebug = std::make_shared<const LevelPrototype>(
        LevelPrototype::BuildFromJson(entry->config, fileName, levelId, m_equationCardBank));
}

// "20" gives 2. The result is thus 0 to 9, which makes it usable as an index into the groups
// without further checks.
int LevelBank::GetLevel(const std::string& levelId)
{
    if (levelId.empty() || levelId.front() < '0' || levelId.front() > '9')
        throw Engine::FormatException("Level id \"" + levelId + "\" does not start with a digit");
    return levelId.front() - '0';
}

// An index outside the list throws through `at`. The reference is valid until the next
// `LoadChapter`.
const std::string& LevelBank::FindLevelId(int index) const
{
    return m_levels.at(static_cast<std::size_t>(index)).id;
}

int LevelBank::FindLevelIdx(const std::string& levelId) const
{
    const auto entry = std::ranges::find(m_levels, levelId, &Entry::id);
    return entry == m_levels.end() ? -1 : static_cast<int>(entry - m_levels.begin());
}

// A group outside the list counts as empty, which lets `GetSubLevelId` check both of its indices
// with this one call.
int LevelBank::GetNbSubLevel(int group) const
{
    return group >= 0 && group < GetNbLevel() ? static_cast<int>(m_groups[static_cast<std::size_t>(group)].size()) : 0;
}

std::optional<std::string> LevelBank::GetSubLevelId(int group, int sub) const
{
    if (sub < 0 || sub >= GetNbSubLevel(group))
        return std::nullopt;
    return m_groups[static_cast<std::size_t>(group)][static_cast<std::size_t>(sub)];
}

} // namespace Glimmerax::Algebra
