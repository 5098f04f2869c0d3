/*
 * Maps the key of the current level bundle to a resource folder and reads level files from there.
 * All the switching methods end in `SetLevelBundle`, which stores the key and tells the listeners.
 * Reading looks the folder up afresh each time, so a switch affects the next read, while text
 * already handed out stays as it was.
 */
#include "game/levels/level_bundle_manager.h"

#include "engine/errors.h"
#include "engine/resources.h"

#include <algorithm>
#include <array>

namespace Glimmerax::Algebra {
namespace {

struct Bundle {
    std::string_view key;
    std::string_view folder;
};

constexpr Bundle MainBundle{"AppStore", "LevelAppStore"};
constexpr Bundle PracticeBundle{"Practice", "LevelPractice"};
// The order here is the order of the keys returned to callers and of the cycle in
// `NextLevelBundle`.
constexpr std::array Bundles{MainBundle, PracticeBundle};

auto FindBundle(std::string_view key)
{
    return std::ranges::find(Bundles, key, &Bundle::key);
}

} // namespace

std::string LevelBundleManager::GetDefaultBundleKey()
{
    return std::string{MainBundle.key};
}

std::vector<std::string> LevelBundleManager::GetLevelBundleKeys()
{
    std::vector<std::string> keys;
    keys.reserve(Bundles.size());
    for (const Bundle& bundle : Bundles)
        keys.emplace_back(bundle.key);
    return keys;
}

bool LevelBundleManager::IsPractice() const
{
    return m_currentLevelBundle == PracticeBundle.key;
}

// Stores the key before raising the event, so a listener that reads files already gets the new
// bundle. The key is not checked here: an unknown one makes `ReadFileText` throw. Setting the same
// key again also raises the event.
void LevelBundleManager::SetLevelBundle(std::string key)
{
    m_currentLevelBundle = key;
    OnLevelBundleChange.Raise(key);
}

void LevelBundleManager::SetLevelBundleOrDefault(const std::string& key)
{
    SetLevelBundle(FindBundle(key) == Bundles.end() ? GetDefaultBundleKey() : key);
}

std::string LevelBundleManager::NextLevelBundle()
{
    const auto current = FindBundle(m_currentLevelBundle);
    // The distance to the end is 2 for the first bundle, which moves on to the second. It is 1 for
    // the last and 0 for an unknown key, and both go to the main bundle, so `std::next` never
    // reaches the end.
    const bool wraps = Bundles.end() - current <= 1;
    SetLevelBundle(std::string{wraps ? MainBundle.key : std::next(current)->key});
    return m_currentLevelBundle;
}

void LevelBundleManager::SwitchToPractice()
{
    SetLevelBundle(std::string{PracticeBundle.key});
}

void LevelBundleManager::SwitchToDefault()
{
    SetLevelBundle(GetDefaultBundleKey());
}

std::string LevelBundleManager::ReadFileText(const std::string& fileName) const
{
    const auto bundle = FindBundle(m_currentLevelBundle);
    if (bundle == Bundles.end())
        throw Engine::KeyNotFoundException("Unknown level bundle " + m_currentLevelBundle);
    // In the practice bundle, a file "a.json" is read from "LevelPractice/a.json".
    const std::string path = std::string{bundle->folder} + "/" + fileName;
    auto text = Engine::Resources::LoadText(path);
    if (!text)
        throw Engine::KeyNotFoundException("Level file " + path + " not found");
    // The explicit move is needed because `*text` is not itself a local variable, so returning it
    // plainly would copy the whole file.
    return std::move(*text);
}

} // namespace Glimmerax::Algebra
