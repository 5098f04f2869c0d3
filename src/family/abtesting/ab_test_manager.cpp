/*
 * Fetches the device's experiment variants with one GET request, filters them and stores them as a
 * single JSON text under CacheKey. FetchExperiments writes that text and GetExperimentValue parses
 * it again at each call, so the two share nothing but the storage. Analytics is optional here:
 * without it the groups are still cached, and only the tags and the failure event are left out.
 */
#include "family/abtesting/ab_test_manager.h"

#include "engine/application.h"
#include "engine/device.h"
#include "engine/log.h"
#include "engine/tasks/waiting.h"
#include "engine/text.h"
#include "foundation/net/web_request.h"

namespace Family::ABTests {

using namespace Engine;
namespace Http = Glimmerax::Net::Http;

namespace {

/// A member of an answer's "Content" that names an experiment.
bool IsExperiment(const std::string& name, const Json& value)
{
    // The search is case-sensitive and matches anywhere in the name: "my_experiment_2" passes,
    // "Experiment2" does not. A number or an object under a matching name is dropped.
    return name.find("experiment") != std::string::npos && value.is_string();
}

/// The answer's "Content", whatever the case of its name; null when there is none.
const Json* ContentOf(const Json& response)
{
    if (!response.is_object())
        return nullptr;
    for (const auto& [name, value] : response.items()) {
        // The pointer leads into the caller's document, so that document must outlive it. If two
        // names differ only by case, the first one met wins.
        if (ToLower(name) == "content")
            return &value;
    }
    return nullptr;
}

std::string AppStore()
{
    switch (Application::Platform()) {
    case RuntimePlatform::IPhonePlayer:
    case RuntimePlatform::OSXPlayer: return "apple";
    case RuntimePlatform::Android: return "android";
    default: return "";
    }
}

const char* KindOf(const std::exception_ptr& failure)
{
    if (ErrorAs<Http::HttpStatusException>(failure))
        return "ProtocolError";
    if (ErrorAs<Http::WebRequestException>(failure))
        return "ConnectionError";
    // Whatever is neither of the two request failures ends up here.
    return "DataProcessingError";
}

std::string TypeNameOf(const std::exception_ptr& failure)
{
    const auto* exception = ErrorAs<Exception>(failure);
    return exception ? exception->TypeName() : "Exception";
}

} // namespace

ABTestManager::ABTestManager(std::shared_ptr<Glimmerax::Analytics::IAnalytics> analytics,
                             std::shared_ptr<Yarv::Persistence::IDataStorage> storage, std::string splitToolEndPoint,
                             std::function<std::string()> deviceIdentifier)
    : m_analytics(std::move(analytics)),
      m_storage(std::move(storage)),
      m_splitToolEndPoint(std::move(splitToolEndPoint)),
      m_deviceIdentifier(std::move(deviceIdentifier))
{}

std::string ABTestManager::GetSplitToolUrl() const
{
    // The identifier function is called each time the address is built; without one, "uuid" is
    // sent empty.
    return m_splitToolEndPoint + "?" +
           EncodeForm({{"uuid", m_deviceIdentifier ? m_deviceIdentifier() : ""},
                       {"primary_usage", "social"},
                       {"lang", Device().CurrentCulture().name},
                       {"app_store", AppStore()}});
}

Task<> ABTestManager::FetchExperiments()
{
    if (m_splitToolEndPoint.empty()) {
        Log::Info("No split service is set, so the A/B groups stay as they were");
        co_return;
    }
    const auto answer =
        co_await Settle(Http::SendWebRequest(Http::WebRequestBuilder::BuildRequest("GET", GetSplitToolUrl(), 0)));
    // Leaving here, before anything is stored, is what keeps the groups of an earlier run.
    if (answer.error) {
        const std::string text = MessageOf(answer.error);
        Log::Error(text);
        if (m_analytics)
            m_analytics->LogEvent("Get SplitTool A/B groups Failed", {{"result", std::string{KindOf(answer.error)}},
                                                                      {"error", text},
                                                                      {"error_type", TypeNameOf(answer.error)}});
        co_return;
    }

    // Parsing comes before the store is touched, so a body that is no JSON ends the task with the
    // old cache intact.
    const Json response = ParseJson(answer.value->body);
    const Json* content = ContentOf(response);
    Json cache = Json::object();
    if (content && content->is_object()) {
        for (const auto& [name, value] : content->items()) {
            if (IsExperiment(name, value))
                cache[name] = value;
        }
    }
    // The cache is replaced as a whole, not merged: an experiment that the answer no longer names
    // loses its variant. An answer without usable content stores an empty object.
    m_storage->SetString(CacheKey, ToJsonText(cache));

    if (response.is_null() || !m_analytics)
        co_return;
    if (!content) {
        Log::Warning("did not get content when fetching from SplitTool");
        co_return;
    }
    // Only the filtered entries become user properties, so the value can be read as a string
    // without a check.
    for (const auto& [name, value] : cache.items())
        m_analytics->SetUserProperty(name, value.get<std::string>());
}

std::optional<std::string> ABTestManager::GetExperimentValue(const std::string& experimentName) const
{
    const std::string text = m_storage->GetString(CacheKey, "");
    // Until the split service has answered once, as on a first start or with no service set, every device is in the
    // control group: that is no fault.
    if (text.empty()) {
        Log::Info("The A/B groups have not been fetched yet, so " + experimentName + " has no variant");
        return std::nullopt;
    }
    std::optional<std::string> value;
    try {
        const Json cache = ParseJson(text);
        // A value that is not text counts as missing.
        if (const auto found = cache.find(experimentName); found != cache.end() && found->is_string())
            value = found->get<std::string>();
    } catch (const std::exception& damage) {
        Log::Warning("The A/B cache cannot be read: " + Describe(damage));
    }
    // An unreadable cache also arrives here, so it leaves two log entries, the warning above and
    // this error.
    if (!value)
        Log::Error("Tried to fetch non existent A/B experiment " + experimentName);
    return value;
}

} // namespace Family::ABTests
