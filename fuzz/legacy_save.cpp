// The preference file of earlier versions, moved into this version's saves as an old player's first start does.
#include "engine/application.h"
#include "engine/io/files.h"
#include "fuzz/fuzz_support.h"
#include "game/migration/legacy_preferences.h"
#include "game/migration/player_pref_to_file_migrator.h"

using namespace Glimmerax;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Fuzzing::Session();
    const auto& folder = Engine::Application::PersistentDataPath();
    for (const auto& entry : std::filesystem::directory_iterator{folder})
        std::filesystem::remove_all(entry.path());
    Engine::Files().Write(Algebra::LegacyPreferences::FilePath(), Fuzzing::Text(data, size));

    Fuzzing::Read([] { Algebra::PlayerPrefToFileMigrator{}.TryMigrate(); });
    return 0;
}
