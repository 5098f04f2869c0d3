/*
 * Keeps one player's record of bundles, chapters and levels, turns it into JSON and back, and
 * trims it to the levels that exist. Lookups go by name or index through one linear search, and
 * the get-or-create methods append a record when that search finds none. Reading takes what it can
 * and notes the rest in leftOut; HoldTo is a separate step that adds its notes to the same list,
 * for the caller to report. The records sit in deques, so appending one leaves references to the
 * others valid, which VerifyChapterUnlock relies on.
 */
#include "game/progression/progression.h"

#include "foundation/storage/stored_fields.h"

#include <numeric>
#include <set>

namespace Glimmerax::Algebra {

using Engine::Json;
using Yarv::Persistence::ReadField;

namespace {

// Works for levels and for chapters alike, since both have Stars(); a bundle's sum thus runs
// through its chapters down to the levels. No records give 0.
template <class Records>
int SumOfStars(const Records& records)
{
    return std::accumulate(records.begin(), records.end(), 0,
                           [](int sum, const auto& record) { return sum + record.Stars(); });
}

// Returns the first record whose field equals the key, or null. The pointer is to const when the
// records are const, so the const lookups share this with the ones that create.
template <class Records, class Key, class Field>
auto* Find(Records& records, const Key& key, Field field)
{
    const auto found = std::ranges::find(records, key, field);
    return found == records.end() ? nullptr : &*found;
}

// Has to be asked before the new record is added, because it is the empty list that marks the
// first one.
template <class Records>
LockState StateOfNewRecord(const Records& others)
{
    return others.empty() ? LockState::Opened : LockState::Locked;
}

} // namespace

std::string Progression::Level::ToString() const
{
    // The names stand in the order of the LockState numbers, so a new state needs its name at the
    // same position; at() throws for a number beyond them.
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
    // The argument is built before the deque grows, so StateOfNewRecord still sees the list
    // without this level. Growing a deque at its end keeps references to its elements valid,
    // unlike a vector.
    return levels.emplace_back(Level{.name = name, .lockState = StateOfNewRecord(levels)});
}

const Progression::Level* Progression::Chapter::FindLastUnlockedLevel() const
{
    // With the states Won, Opened, Locked this gives the second level. If none is locked, the
    // search ends at end() and the last level is returned; if the first is locked or there are no
    // levels, the result is null.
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
    // The first chapter is open whatever else a file may hold.
    const LockState state = index == 0 ? LockState::Opened : StateOfNewRecord(chapters);
    return chapters.emplace_back(Chapter{.index = index, .lockState = state});
}

void Progression::Bundle::VerifyChapterUnlock(int chapter)
{
    // This reference must survive the creation of the chapter before it further down, which may
    // append to the same deque.
    Chapter& record = GetOrCreateChapter(chapter);
    if (chapter == 0 || record.lockState == LockState::Opened)
        return;
    // Only a locked record is opened, so one that is already Won keeps its state. For chapter 2
    // the flag of chapter 1 decides; if chapter 1 has no record yet, one is made, with
    // lastLevelWon false.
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
    // Anything that equals neither known number stays Locked: 2 gives Opened, while 7 or a text
    // gives Locked.
    state = LockState::Locked;
    for (const LockState known : {LockState::Won, LockState::Opened}) {
        if (json == static_cast<int>(known))
            state = known;
    }
}

// The member names here and in the writers below must match those that ReadLevel, ReadChapter,
// ReadBundle and from_json ask for, or a saved value is not found again.
static void to_json(Json& json, const Progression::Level& level)
{
    json = {{"name", level.name}, {"stars", level.stars}, {"lockState", level.lockState}};
}

static void to_json(Json& json, const Progression::Chapter& chapter)
{
    json = {{"index", chapter.index},
            {"lastLevelWon", chapter.lastLevelWon},
            {"levels", chapter.levels},
            {"lockState", chapter.lockState}};
}

static void to_json(Json& json, const Progression::Bundle& bundle)
{
    json = {{"lockState", bundle.lockState}, {"name", bundle.name}, {"chapters", bundle.chapters}};
}

void to_json(Json& json, const Progression& progression)
{
    json = {{"generation", progression.generation},
            {"currentBundle", progression.currentBundle},
            {"bundles", progression.bundles},
            {"practiceUnlocked", progression.practiceUnlocked}};
}

namespace {

/// Reads the members of one stored record, and notes each one that is there but cannot be taken.
class RecordReader {
public:
    // The record and the list of notes are held by reference and must outlive the reader; the
    // description is its own copy.
    RecordReader(const Json& record, std::string where, std::vector<std::string>& leftOut)
        : m_record(record), m_where(std::move(where)), m_leftOut(leftOut)
    {}

    template <class T>
    void Read(const char* name, T& field)
    {
        // A refused member leaves a note such as "stars of a level", and reading goes on with the
        // next one.
        if (!ReadField(m_record, name, field))
            m_leftOut.push_back(fmt::format("{} of {}", name, m_where));
    }

    /// Each entry that is a record is read into one more element; any other is left out.
    template <class Records, class ReadOne>
    void ReadList(const char* name, Records& records, ReadOne readOne)
    {
        const auto member = m_record.find(name);
        // A missing or null list counts as an empty one and is not worth a note.
        if (member == m_record.end() || member->is_null())
            return;
        if (!member->is_array()) {
            m_leftOut.push_back(fmt::format("{} of {}", name, m_where));
            return;
        }
        for (const Json& entry : *member) {
            // The element is added first and filled in place, so an entry that is no record leaves
            // no blank element behind.
            if (entry.is_object())
                readOne(entry, records.emplace_back());
            else
                m_leftOut.push_back(fmt::format("an entry of {} of {}", name, m_where));
        }
    }

private:
    const Json& m_record;
    std::string m_where;
    std::vector<std::string>& m_leftOut;
};

void ReadLevel(const Json& json, Progression::Level& level, std::vector<std::string>& leftOut)
{
    RecordReader reader{json, "a level", leftOut};
    reader.Read("name", level.name);
    reader.Read("stars", level.stars);
    reader.Read("lockState", level.lockState);
    // The note is written before the clamp, so that it shows the number from the file: 5 stars are
    // noted as 5 and become 3, and -1 becomes 0. The name is read earlier because the note uses
    // it.
    if (level.stars < 0 || level.stars > Progression::Level::MaxStars) {
        leftOut.push_back(fmt::format("{} stars of level {}", level.stars, level.name));
        level.stars = std::clamp(level.stars, 0, Progression::Level::MaxStars);
    }
}

void ReadChapter(const Json& json, Progression::Chapter& chapter, std::vector<std::string>& leftOut)
{
    RecordReader reader{json, "a chapter", leftOut};
    reader.Read("index", chapter.index);
    reader.Read("lastLevelWon", chapter.lastLevelWon);
    reader.ReadList("levels", chapter.levels,
                    [&](const Json& entry, Progression::Level& level) { ReadLevel(entry, level, leftOut); });
    reader.Read("lockState", chapter.lockState);
}

void ReadBundle(const Json& json, Progression::Bundle& bundle, std::vector<std::string>& leftOut)
{
    RecordReader reader{json, "a bundle", leftOut};
    reader.Read("lockState", bundle.lockState);
    reader.Read("name", bundle.name);
    reader.ReadList("chapters", bundle.chapters,
                    [&](const Json& entry, Progression::Chapter& chapter) { ReadChapter(entry, chapter, leftOut); });
}

/// Keeps the records that pass, and tells how many did not.
template <class Records, class Predicate>
std::size_t KeepOnly(Records& records, Predicate passes)
{
    // erase_if removes what its predicate accepts, hence the negation. The predicate is captured
    // by reference, so one that remembers what it has seen keeps a single memory.
    return std::erase_if(records, [&](const auto& record) { return !passes(record); });
}

// Drops the level records whose ids the chapter lacks, and repeats of an id, and notes their
// number in one line.
void HoldChapter(Progression::Chapter& chapter, const std::vector<std::string>& levelIds, const std::string& bundle,
                 std::vector<std::string>& leftOut)
{
    // No ids means that the chapter's levels are unknown. Without this return every one of its
    // records would count as unknown and be erased.
    if (levelIds.empty())
        return;
    std::set<std::string, std::less<>> seen;
    const std::size_t dropped = KeepOnly(chapter.levels, [&](const Progression::Level& level) {
        // The first record of an id wins, because insert reports false for a repeat. With the ids
        // a and b, the records a, c, a, b become a, b, and 2 are counted as dropped.
        return std::ranges::find(levelIds, level.name) != levelIds.end() && seen.insert(level.name).second;
    });
    if (dropped > 0)
        leftOut.push_back(fmt::format("{} level records of chapter {} of {}", dropped, chapter.index, bundle));
}

} // namespace

void from_json(const Json& json, Progression& progression)
{
    RecordReader reader{json, "the progression", progression.leftOut};
    reader.Read("generation", progression.generation);
    reader.Read("currentBundle", progression.currentBundle);
    reader.ReadList("bundles", progression.bundles, [&](const Json& entry, Progression::Bundle& bundle) {
        ReadBundle(entry, bundle, progression.leftOut);
    });
    reader.Read("practiceUnlocked", progression.practiceUnlocked);
}

// Works from the outside in: first the chapters are filtered, then the levels of those that
// remain, and last the first chapter and its first level are opened. Erasing from the deques
// invalidates references, so none taken earlier may be used afterwards.
void Progression::HoldTo(const Course& course)
{
    for (Bundle& bundle : bundles) {
        const auto known = course.find(bundle.name);
        // A bundle that the course does not list is left untouched, as there is nothing to judge
        // it by.
        if (known == course.end())
            continue;
        const auto& chapterLevels = known->second;
        std::set<int> seen;
        // Winning the last chapter makes a record for the one after it, which has no levels.
        KeepOnly(bundle.chapters, [&](const Chapter& chapter) {
            // With three chapters, the indexes 0 to 3 pass, while -1 and 4 are dropped.
            const bool exists = chapter.index >= 0 && chapter.index <= std::ssize(chapterLevels);
            if (exists && seen.insert(chapter.index).second)
                return true;
            leftOut.push_back(fmt::format("chapter {} of {}", chapter.index, bundle.name));
            return false;
        });
        for (Chapter& chapter : bundle.chapters) {
            // Negative indexes are gone by now, so the cast cannot wrap round to a huge number.
            const auto index = static_cast<std::size_t>(chapter.index);
            // The one index past the end keeps its chapter record but loses any level records,
            // which are counted as they are taken out.
            if (index < chapterLevels.size())
                HoldChapter(chapter, chapterLevels[index], bundle.name, leftOut);
            else if (const std::size_t count = std::exchange(chapter.levels, {}).size(); count > 0)
                leftOut.push_back(
                    fmt::format("{} level records of chapter {} of {}", count, chapter.index, bundle.name));
        }

        // A bundle without chapter records needs no repair: GetOrCreateChapter opens chapter 0
        // when it is first asked for.
        if (bundle.chapters.empty() || chapterLevels.empty())
            continue;
        // Makes the record if the file had only later chapters. It is then appended behind them,
        // which does no harm because chapters are found by index and not by position.
        Chapter& first = bundle.GetOrCreateChapter(0);
        if (first.lockState == LockState::Locked)
            first.lockState = LockState::Opened;
        const auto& firstIds = chapterLevels.front();
        // Only an existing record is opened; none is made for the first level here. A level that
        // is Won stays so.
        if (Level* level = firstIds.empty() ? nullptr : Find(first.levels, firstIds.front(), &Level::name);
            level && level->lockState == LockState::Locked)
            level->lockState = LockState::Opened;
    }
}

} // namespace Glimmerax::Algebra
