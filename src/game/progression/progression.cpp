#include "game/progression/progression.h"

#include "foundation/storage/stored_fields.h"

#include <numeric>

namespace Glimmerax::Algebra {

using Engine::Json;
using Yarv::Persistence::ReadField;

namespace {

template <class Records>
int SumOfStars(const Records& records)
{
    return std::accumulate(records.begin(), records.end(), 0,
                           [](int sum, const auto& record) { return sum + record.Stars(); });
}

template <class Records, class Key, class Field>
auto* Find(Records& records, const Key& key, Field field)
{
    const auto found = std::ranges::find(records, key, field);
    return found == records.end() ? nullptr : &*found;
}

template <class Records>
LockState StateOfNewRecord(const Records& others)
{
    return others.empty() ? LockState::Opened : LockState::Locked;
}

} // namespace

std::string Progression::Level::ToString() const
{
    constexpr std::array StateNames{"Won", "Locked", "Opened"};
    return fmt::format("Level({}, {}, {} stars)", name, StateNames.at(static_cast<std::size_t>(lockState)), stars);
}

int Progression::Chapter::Stars() const
{
    return SumOfStars(levels);
}

void Progression::Chapter::SetLockState(LockState state)
{
    lockState = state;
    for (Level& level : levels)
        level.lockState = state;
}

Progression::Level& Progression::Chapter::GetOrCreateLevel(const std::string& name)
{
    if (Level* level = Find(levels, name, &Level::name))
        return *level;
    return levels.emplace_back(Level{.name = name, .lockState = StateOfNewRecord(levels)});
}

const Progression::Level* Progression::Chapter::FindLastUnlockedLevel() const
{
    const auto firstLocked = std::ranges::find(levels, LockState::Locked, &Level::lockState);
    return firstLocked == levels.begin() ? nullptr : &*std::prev(firstLocked);
}

int Progression::Bundle::Stars() const
{
    return SumOfStars(chapters);
}

const Progression::Chapter* Progression::Bundle::FindChapter(int index) const
{
    return Find(chapters, index, &Chapter::index);
}

Progression::Chapter& Progression::Bundle::GetOrCreateChapter(int index)
{
    if (Chapter* chapter = Find(chapters, index, &Chapter::index))
        return *chapter;
    return chapters.emplace_back(Chapter{.index = index, .lockState = StateOfNewRecord(chapters)});
}

void Progression::Bundle::VerifyChapterUnlock(int chapter)
{
    Chapter& record = GetOrCreateChapter(chapter);
    if (chapter == 0 || record.lockState == LockState::Opened)
        return;
    if (GetOrCreateChapter(chapter - 1).lastLevelWon && record.lockState == LockState::Locked)
        record.lockState = LockState::Opened;
}

int Progression::GetCompleteLevelCount() const
{
    int count = 0;
    for (const Bundle& bundle : bundles) {
        for (const Chapter& chapter : bundle.chapters)
            count += static_cast<int>(std::ranges::count(chapter.levels, LockState::Won, &Level::lockState));
    }
    return count;
}

Progression::Bundle* Progression::GetBundle(const std::string& name)
{
    return Find(bundles, name, &Bundle::name);
}

Progression::Bundle& Progression::GetOrCreateBundle(const std::string& name)
{
    if (Bundle* bundle = GetBundle(name))
        return *bundle;
    return bundles.emplace_back(Bundle{.name = name});
}

void from_json(const Json& json, LockState& state)
{
    state = LockState::Locked;
    for (const LockState known : {LockState::Won, LockState::Opened}) {
        if (json == static_cast<int>(known))
            state = known;
    }
}

static void to_json(Json& json, const Progression::Level& level)
{
    json = {{"name", level.name}, {"stars", level.stars}, {"lockState", level.lockState}};
}

static void from_json(const Json& json, Progression::Level& level)
{
    ReadField(json, "name", level.name);
    ReadField(json, "stars", level.stars);
    ReadField(json, "lockState", level.lockState);
    level.stars = std::clamp(level.stars, 0, Progression::Level::MaxStars);
}

static void to_json(Json& json, const Progression::Chapter& chapter)
{
    json = {{"index", chapter.index},
            {"lastLevelWon", chapter.lastLevelWon},
            {"levels", chapter.levels},
            {"lockState", chapter.lockState}};
}

static void from_json(const Json& json, Progression::Chapter& chapter)
{
    ReadField(json, "index", chapter.index);
    ReadField(json, "lastLevelWon", chapter.lastLevelWon);
    ReadField(json, "levels", chapter.levels);
    ReadField(json, "lockState", chapter.lockState);
}

static void to_json(Json& json, const Progression::Bundle& bundle)
{
    json = {{"lockState", bundle.lockState}, {"name", bundle.name}, {"chapters", bundle.chapters}};
}

static void from_json(const Json& json, Progression::Bundle& bundle)
{
    ReadField(json, "lockState", bundle.lockState);
    ReadField(json, "name", bundle.name);
    ReadField(json, "chapters", bundle.chapters);
}

void to_json(Json& json, const Progression& progression)
{
    json = {{"generation", progression.generation},
            {"currentBundle", progression.currentBundle},
            {"bundles", progression.bundles},
            {"practiceUnlocked", progression.practiceUnlocked}};
}

void from_json(const Json& json, Progression& progression)
{
    ReadField(json, "generation", progression.generation);
    ReadField(json, "currentBundle", progression.currentBundle);
    ReadField(json, "bundles", progression.bundles);
    ReadField(json, "practiceUnlocked", progression.practiceUnlocked);
}

} // namespace Glimmerax::Algebra
