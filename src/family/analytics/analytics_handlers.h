#pragma once

#include "engine/event.h"
#include "engine/scenes/scene_object.h"
#include "family/family.h"
#include "family/session/session.h"
#include "foundation/analytics/analytics.h"
#include "profiles/model/profile_manager.h"

#include <memory>

namespace Family::Analytics {

using AnalyticsPtr = std::shared_ptr<Glimmerax::Analytics::IAnalytics>;

/// Keeps the analytics user property "profile_id" on the current profile, "not_set" while there is none.
class AnalyticsProfileIdSetter {
public:
    static constexpr const char* Property = "profile_id";

    /// The manager must outlive it, or be left with `Dispose`.
    AnalyticsProfileIdSetter(const Brimlo::Profiles::IProfileManager& profileManager, AnalyticsPtr analytics);

    void Dispose() { m_selected.Dispose(); }

private:
    AnalyticsPtr m_analytics;
    Engine::Subscription m_selected;
};

/// Gives the analytics the family account's user id as it becomes known. The default ids made on this device
/// ("auto_" and a GUID) are no account, and leave the last real id in place.
class AnalyticsUserIdSetter {
public:
    AnalyticsUserIdSetter(const IUserIdProvider& userIdProvider, AnalyticsPtr analytics);

    void SetUserId(const std::optional<std::string>& userId);
    void Dispose() { m_modified.Dispose(); }

private:
    AnalyticsPtr m_analytics;
    Engine::Subscription m_modified;
};

/// Logs "Create Profile" and "Choose Profile" for the created and launched profiles of the game-profile screen
/// on whose object it lies; it stops listening with that object.
class GameProfileAnalyticsHandler : public Engine::Component {
public:
    /// Without analytics it logs nothing.
    GameProfileAnalyticsHandler(const Engine::Event<>& onProfileCreated,
                                const Engine::Event<const Brimlo::Profiles::ProfilePtr&>& onProfileLaunched,
                                AnalyticsPtr analytics);

private:
    void OnDestroy() override;

    AnalyticsPtr m_analytics;
    Engine::Subscription m_created;
    Engine::Subscription m_launched;
};

/// Logs "View Video" with the address that the video came from, empty for one of the app's own, for the video
/// screen on whose object it lies.
class VideoAnalyticsHandler : public Engine::Component {
public:
    VideoAnalyticsHandler(const Engine::Event<const std::string&>& onVideoComplete, AnalyticsPtr analytics);

private:
    void OnDestroy() override { m_completed.Dispose(); }

    AnalyticsPtr m_analytics;
    Engine::Subscription m_completed;
};

} // namespace Family::Analytics
