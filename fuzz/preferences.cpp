// The preferences file, which the engine reads at start-up.
#include "engine/io/preferences.h"

#include "fuzz/fuzz_support.h"

#include <fstream>

using namespace Glimmerax;

// Plants the input as the preferences file, reads a few keys from it as each of three types, then
// sets one more, saves, and expects a second reader of the file to find it. None of this runs
// inside Read, so no content of the file may make it throw.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Platform::TemporaryFolder folder;
    Fuzzing::Session();
    const auto file = folder.Path() / "preferences.json";
    // Nothing that an earlier input's save left in the folder may reach this one.
    std::filesystem::remove_all(folder.Path());
    std::filesystem::create_directories(folder.Path());
    std::ofstream{file, std::ios::binary}.write(reinterpret_cast<const char*>(data),
                                                static_cast<std::streamsize>(size));

    Engine::Preferences preferences{Engine::Files(), Engine::Writer(), file};
    for (const char* key : {"MusicVol", "SoundVol", "ShowTutorials", "Language", ""}) {
        (void)preferences.GetString(key);
        (void)preferences.GetInt(key);
        (void)preferences.GetFloat(key);
    }
    preferences.SetInt("Touched", 1);
    preferences.Save();
    // The second Preferences reads from the file, so the write has to be finished first.
    Engine::Writer().Flush();
    Engine::Preferences reread{Engine::Files(), Engine::Writer(), file};
    if (reread.GetInt("Touched") != 1)
        __builtin_trap();
    return 0;
}
