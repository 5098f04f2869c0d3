// A chapter's file of levels, read as the game reads it, and each of its levels decoded.
#include "fuzz/fuzz_support.h"
#include "game/levels/chapter_bank.h"
#include "game/levels/level_bank.h"
#include "game/levels/level_bundle_manager.h"

#include <fstream>

using namespace Glimmerax;

// Each input overwrites the same Chapter.json, and a new LevelBank loads it with the cards and
// bundles kept from the first input. Every load and every decoding has a Read of its own, so a
// refused level does not keep the next ones from being tried.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Made before the session, whose settings take its path; the session is built once, so later
    // inputs must reuse this folder.
    static const Platform::TemporaryFolder assets;
    Fuzzing::Session({.runtime = {.assetsFolder = assets.Path()}});
    static const Algebra::Core::EquationCardBank cards;
    static const Algebra::LevelBundleManager bundles;

    std::filesystem::create_directories(assets.Path() / "LevelAppStore");
    std::ofstream{assets.Path() / "LevelAppStore" / "Chapter.json", std::ios::binary}.write(
        reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    Algebra::LevelBank levels{bundles, cards};
    Fuzzing::Read([&] { levels.LoadChapter({.file = "Chapter"}); });
    for (int group = 0; group < levels.GetNbLevel(); ++group) {
        for (int sub = 0; sub < levels.GetNbSubLevel(group); ++sub)
            Fuzzing::Read([&] { levels.LoadLevelById(*levels.GetSubLevelId(group, sub)); });
    }
    // Outside Read: even one of the engine's own errors escapes from these lookups.
    for (int index = 0; index < levels.NbLevels(); ++index)
        (void)levels.FindLevelIdx(levels.FindLevelId(index));
    return 0;
}
