// The list of chapters that the game reads at start-up.
#include "fuzz/fuzz_support.h"
#include "game/levels/chapter_bank.h"
#include "game/levels/level_bundle_manager.h"

#include <fstream>

using namespace Glimmerax;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Platform::TemporaryFolder assets;
    Fuzzing::Session({.runtime = {.assetsFolder = assets.Path()}});
    static const Algebra::LevelBundleManager bundles;

    std::filesystem::create_directories(assets.Path() / "LevelAppStore");
    std::ofstream{assets.Path() / "LevelAppStore" / "ChapterBk.json", std::ios::binary}.write(
        reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    Algebra::ChapterBank chapters{bundles};
    Fuzzing::Read([&] { chapters.Initialize(); });
    Algebra::ChapterManager current{chapters};
    if (chapters.GetNbChapter() > 0) {
        current.StartChapter(chapters.GetNbChapter());
        (void)current.CurrentChapter();
    }
    return 0;
}
