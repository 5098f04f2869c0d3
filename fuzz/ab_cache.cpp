// The A/B cache: what the split service answered about this device's experiment variants, kept in the family store
// and read at each start. The first byte chooses whether the text is the service's answer, which is then cached, or
// the stored cache itself.
#include "family/abtesting/ab_test_manager.h"
#include "foundation/storage/memory_data_storage.h"
#include "fuzz/fuzz_support.h"

using namespace Glimmerax;
using namespace Family::ABTests;

namespace {

/// Takes the user properties that the variants become, as the analytics service would.
class Tagging : public Analytics::IAnalytics {
public:
    void Initialize(const std::string&, const std::string&) override {}
    void LogEvent(const std::string&) override {}
    void LogEvent(const std::string&, const Analytics::AnalyticsProperties&) override {}
    void SetUserProperty(const std::string&, const Analytics::UserPropertyValue&) override {}
    void SetUserID(const std::string&) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static Fuzzing::CannedHttp http;
    auto& session = Fuzzing::SessionAnswering(http);
    const std::string text{Fuzzing::Text(data + 1, size - 1)};
    const auto storage = std::make_shared<Yarv::Persistence::MemoryDataStorage>();
    ABTestManager manager{std::make_shared<Tagging>(), storage, "http://split.test/api/v1/split",
                          [] { return "made-up-device"; }};
    if (data[0] % 2 == 0) {
        storage->SetString(ABTestManager::CacheKey, text);
    } else {
        http.answer = {
            .status = Fuzzing::Status(data[0] / 2), .headers = {{"content-type", "application/json"}}, .body = text};
        (void)Fuzzing::Finish(session, manager.FetchExperiments());
    }
    for (const char* experiment : {"onboarding_experiment", "experiment", "", "Content"})
        (void)manager.GetExperimentValue(experiment);
    return 0;
}
