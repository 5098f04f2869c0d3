/*
 * Passes analytics on to a native library through one state shared by the whole program.
 * `ProvideLibrary` stores the library, `InitAnalytics` makes it the active `api`, and the other
 * calls reach it only through that pointer. While `api` is null, user properties and IDs are
 * dropped.
 */
#include "foundation/analytics/native_analytics.h"

#include "engine/log.h"
#include "foundation/platform/app_info_utility.h"

namespace Glimmerax::Analytics::AnalyticsHelper {

namespace {

enum class InitializationState { NotInitialized, Pending, Initialized };

struct State {
    INativeAnalytics* library = nullptr;
    INativeAnalytics* api = nullptr;
    InitializationState initialization = InitializationState::NotInitialized;
    std::vector<std::pair<std::string, std::optional<AnalyticsProperties>>> pendingEvents;
};

State state;

} // namespace

Engine::Subscription ProvideLibrary(INativeAnalytics& library)
{
    // The whole state is replaced, so initialisation has to run again after a library is provided.
    // The library must live until the subscription ends, as only a pointer is kept.
    state = {.library = &library};
    return Engine::Subscription{[] { state = {}; }};
}

INativeAnalytics* API()
{
    return state.api;
}

void InitAnalytics(const std::string& apiKey, const std::string& appName)
{
    if (state.initialization != InitializationState::NotInitialized)
        return;
    state.initialization = InitializationState::Pending;
    // Without a library or a key, `api` stays null, yet the state still becomes `Initialized` and
    // later events are dropped.
    if (state.library && !apiKey.empty()) {
        state.api = state.library;
        state.api->SetLogging(AppInfoUtility::IsDebugBuild);
        state.api->EnableCoppaControl();
        state.api->Init(apiKey);
        for (const auto& [name, value] : DefaultUserProperties(appName))
            SetUserProperty(name, value);
    }
    // This must come before the replay, or `LogEvent` would queue the events again. The list is
    // taken out first, so the loop runs over a detached copy.
    state.initialization = InitializationState::Initialized;
    Engine::Log::Info("Analytics initialization completed");
    for (auto& [name, properties] : std::exchange(state.pendingEvents, {}))
        LogEvent(name, std::move(properties));
}

void LogEvent(const std::string& eventName, std::optional<AnalyticsProperties> properties)
{
    // Only events that arrive during `Pending` are queued; before that `api` is null and they are
    // dropped.
    if (state.initialization == InitializationState::Pending)
        state.pendingEvents.emplace_back(eventName, std::move(properties));
    else if (state.api)
        state.api->LogEvent(eventName, properties);
}

void SetUserProperty(const std::string& propertyName, const UserPropertyValue& value)
{
    if (state.api)
        state.api->SetUserProperty(propertyName, value);
}

void SetUserID(const std::string& userID)
{
    if (state.api)
        state.api->SetUserId(userID);
}

} // namespace Glimmerax::Analytics::AnalyticsHelper
