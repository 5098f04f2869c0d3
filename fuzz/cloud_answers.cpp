// What the cloud storage services answer, and the profile records that come down from them. The first byte chooses
// the request that the answer is read for.
#include "fuzz/fuzz_support.h"
#include "profiles/cloudstorage/json_answers.h"
#include "profiles/cloudstorage/metadata.h"
#include "profiles/profile_sync/profile_metadata_cloud_synchronizer.h"

using namespace Glimmerax;
using namespace Brimlo::CloudStorage;

namespace {

void Inspect(const IMetadataHolder& holder)
{
    using namespace MetadataHolderExtensions;
    (void)GetMD5Hash(holder);
    (void)GetUnmanagedMetadata(holder);
    Fuzzing::Read([&] { (void)GetDataFormatInt(holder); });
    Fuzzing::Read([&] { (void)DataGeneration(holder); });
    Fuzzing::Read([&] { (void)GetCreatedOnDateTime(holder); });
    Fuzzing::Read([&] { (void)GetLastModifiedDateTime(holder); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    Fuzzing::Session();
    const std::string_view answer = Fuzzing::Text(data + 1, size - 1);
    Fuzzing::Read([&] {
        switch (data[0] % 6) {
        case 0:
            for (const auto& [path, result] : ListResultConverter::Read(answer).inventory)
                Inspect(result);
            break;
        case 1: Inspect(ReadResultConverter::Read(answer)); break;
        case 2: Inspect(UpdateResultConverter::Read(answer)); break;
        case 3: Inspect(MetadataResultConverter::Read(answer)); break;
        case 4: (void)SasResultConverter::Read(answer); break;
        default: (void)Brimlo::Profiles::Synchronization::ProfileCloudData::FromBytes(answer).ToBytes();
        }
    });
    return 0;
}
