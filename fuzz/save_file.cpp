// A save file, as a profile's store loads it. Whatever loads must save and load again to the same.
#include "foundation/stored_types.h"
#include "fuzz/fuzz_support.h"
#include "game/app/storage_utility.h"
#include "game/progression/progression_manager.h"

#include <fstream>

using namespace Glimmerax;
using namespace Yarv::Persistence;

// Plants the input as the save of the profile "fuzz", loads it through a store, reads the
// progression if there is one, and saves. The saved text, read and written once more, must come
// out identical. An input that the store refuses ends early, with nothing to save.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Fuzzing::Session();
    // The comma gives the static a value, so the registration runs once, before the first store
    // loads.
    static const bool registered = (RegisterFoundationStoredTypes(), true);
    (void)registered;
    static const JsonUtilitySerializor serializer;

    const auto file = Algebra::StorageUtility::GetProfileSavePath("fuzz");
    std::filesystem::remove_all(file.parent_path());
    std::filesystem::create_directories(file.parent_path());
    std::ofstream{file, std::ios::binary}.write(reinterpret_cast<const char*>(data),
                                                static_cast<std::streamsize>(size));

    const auto store = Algebra::StorageUtility::CreateProfileStore(serializer, "fuzz");
    bool loaded = false;
    Fuzzing::Read([&] {
        store->Load();
        // Reached only if Load did not throw, which Read would otherwise hide.
        loaded = true;
    });
    if (!loaded)
        return 0;
    if (store->HasKey(Algebra::ProgressionManager::StorageKey)) {
        // A progression that cannot be read is let pass, and the save below must still round-trip.
        Fuzzing::Read([&] {
            if (const auto progression = store->Get<Algebra::Progression>(Algebra::ProgressionManager::StorageKey))
                (void)progression->GetCompleteLevelCount();
        });
    }
    store->Save();
    const std::string saved = Engine::Files().Read(file);
    const auto again = serializer.Deserialize<DataPersistenceObjectModel>(saved);
    // Compared with the store's own output and not with the input, whose spacing may differ.
    if (serializer.Serialize(again) != saved)
        __builtin_trap();
    return 0;
}
