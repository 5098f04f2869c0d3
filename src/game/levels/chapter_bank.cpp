/*
 * Reads the chapter list from the current level bundle and keeps track of the chapter in play.
 * `ChapterBank::Initialize` must have succeeded before `ChapterManager` can return a chapter,
 * because the manager holds only an index into the bank's list.
 */
#include "game/levels/chapter_bank.h"

#include "engine/errors.h"
#include "game/levels/json_level_data.h"
#include "game/levels/level_bundle_manager.h"

#include <algorithm>

namespace Glimmerax::Algebra {

using namespace JsonLevelData;

namespace {

std::vector<ChapterPrototype> ReadChapters(const Json& list)
{
    if (!list.is_array() || list.empty())
        throw Engine::FormatException("Expected a list of chapters");
    std::vector<ChapterPrototype> chapters;
    for (const Json& entry : list) {
        chapters.push_back({.backgroundImage = RequiredString(entry, "backgroundImage"),
                            .maxStars = RequiredInt(entry, "nbMaxStars"),
                            .starsToUnlock = RequiredInt(entry, "nbStarsToUnlock"),
                            .file = RequiredString(entry, "file")});
    }
    return chapters;
}

} // namespace

void ChapterBank::Initialize()
{
    try {
        // The list is assigned only after all entries have been read, so a failed read leaves no
        // partial list. The error is rethrown with the bundle's key added.
        chapters = ReadChapters(Engine::ParseJson(m_levelBundleManager.LoadChapterBankData()));
    } catch (const Engine::Exception& error) {
        throw Engine::InvalidOperationException(fmt::format("The chapter list of the levels {} cannot be read: {}",
                                                            m_levelBundleManager.GetCurrentLevelBundleKey(),
                                                            error.what()));
    }
}

// With five chapters, 7 becomes 4 and -2 becomes 0. An empty list also gives 0, and
// `CurrentChapter` then throws through `at`.
void ChapterManager::StartChapter(int index)
{
    m_currentChapterId = std::max(0, std::min(index, m_chapterBank.GetNbChapter() - 1));
}

const ChapterPrototype& ChapterManager::CurrentChapter() const
{
    return m_chapterBank.chapters.at(static_cast<std::size_t>(m_currentChapterId));
}

} // namespace Glimmerax::Algebra
