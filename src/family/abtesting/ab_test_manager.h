#pragma once

#include "engine/tasks/task.h"
#include "family/family.h"
#include "foundation/analytics/analytics.h"
#include "foundation/storage/data_storage.h"

#include <memory>
#include <optional>

namespace Family::ABTests {

/// Asks the family backend's split service which variant of each running experiment this device belongs to, keeps
/// the answer in the family store, and tags the analytics user with the variants. Until a fetch succeeds, the answer
/// of an earlier run stands.
class ABTestManager {
public:
    static constexpr const char* CacheKey = "ABTestCache";

    /// Both must outlive it. The device's identifier is asked for at each fetch.
    ABTestManager(std::shared_ptr<Glimmerax::Analytics::IAnalytics> analytics,
                  std::shared_ptr<Yarv::Persistence::IDataStorage> storage, std::string splitToolEndPoint,
                  std::function<std::string()> deviceIdentifier);

    /// A failed request is logged and leaves the cache alone; an answer that is no JSON fails the task.
    Engine::Task<> FetchExperiments();
    /// The variant of the experiment, or nothing when nothing has been fetched yet, and nothing after an error in the
    /// log when the cache of an answer does not have it.
    std::optional<std::string> GetExperimentValue(const std::string& experimentName) const;

    /// The split service's address with the device's query.
    std::string GetSplitToolUrl() const;

private:
    std::shared_ptr<Glimmerax::Analytics::IAnalytics> m_analytics;
    std::shared_ptr<Yarv::Persistence::IDataStorage> m_storage;
    std::string m_splitToolEndPoint;
    std::function<std::string()> m_deviceIdentifier;
};

} // namespace Family::ABTests
