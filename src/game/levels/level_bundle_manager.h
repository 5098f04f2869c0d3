#pragma once

#include "engine/event.h"

#include <string>
#include <vector>

namespace Glimmerax::Algebra {

/// Knows which set of levels is being played, the game proper or the practice levels, and reads its files.
class LevelBundleManager {
public:
    static std::string GetDefaultBundleKey();
    static std::vector<std::string> GetLevelBundleKeys();

    const std::string& GetCurrentLevelBundleKey() const { return m_currentLevelBundle; }
    bool IsPractice() const;

    /// Takes any key; reading from one that names no bundle fails.
    void SetLevelBundle(std::string key);
    void SetLevelBundleOrDefault(const std::string& key);
    /// Goes on to the next bundle, after the last to the first, and returns its key.
    std::string NextLevelBundle();
    void SwitchToPractice();
    void SwitchToDefault();

    /// A file of the current bundle. Throws when there is none.
    std::string ReadFileText(const std::string& fileName) const;
    std::string LoadChapterBankData() const { return ReadFileText("ChapterBk"); }

    /// Raised by every setter, with the key that it stored.
    Engine::Event<const std::string&> OnLevelBundleChange;

private:
    std::string m_currentLevelBundle = GetDefaultBundleKey();
};

} // namespace Glimmerax::Algebra
