// What the release service answers: one release document, or a list of them, whose versions are then compared.
#include "foundation/appversion/app_release_info.h"
#include "foundation/appversion/json_array_utility.h"
#include "foundation/appversion/version.h"
#include "fuzz/fuzz_support.h"

using namespace Glimmerax;
using namespace Glimmerax::AccountServices::AppVersion;

// Reads the same text twice, as a list and as a single document, and gathers what either reading
// gives into one list. Each reading may be refused without stopping the other.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Fuzzing::Session();
    const std::string_view answer = Fuzzing::Text(data, size);
    std::vector<Releases::AppReleaseInfo> releases;
    Fuzzing::Read([&] { releases = JsonArrayUtility::FromJsonArray<Releases::AppReleaseInfo>(answer); });
    // A refusal is thrown before push_back runs, so the list keeps just what the first reading
    // gave.
    Fuzzing::Read([&] {
        releases.push_back(Yarv::Persistence::JsonUtilitySerializor{}.Deserialize<Releases::AppReleaseInfo>(answer));
    });
    for (const auto& release : releases) {
        (void)release.ToString();
        // A version that Parse refuses skips only its own comparison.
        Fuzzing::Read([&] {
            const Version version = Version::Parse(release.version);
            (void)(version < Version::Parse("1.0.0"));
        });
    }
    return 0;
}
