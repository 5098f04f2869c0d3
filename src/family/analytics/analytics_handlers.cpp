/*
 * Turns events of the profile manager, the user id provider and two screens into analytics
 * properties and log entries. Each handler subscribes in its constructor and keeps the
 * subscription, which it later disposes to stop listening. The two setters first push the value
 * that holds now and then follow its changes, while the two screen handlers log events as they
 * come.
 */
#include "family/analytics/analytics_handlers.h"

namespace Family::Analytics {

using Brimlo::Profiles::ProfilePtr;

namespace {

/// The prefix of the ids that this device makes for itself.
constexpr std::string_view DefaultUserIdPrefix = "auto_";

} // namespace

AnalyticsProfileIdSetter::AnalyticsProfileIdSetter(const Brimlo::Profiles::IProfileManager& profileManager,
                                                   AnalyticsPtr analytics)
    : m_analytics(std::move(analytics))
{
    const auto current = profileManager.Current();
    m_analytics->SetUserProperty(Property, current ? current->Id() : std::string{"not_set"});
    // The callback holds a bare `this`, so the setter must stay at one address, undisposed, for as
    // long as it is to report.
    m_selected = profileManager.OnSelected().Subscribe(
        [this](const ProfilePtr& profile) { m_analytics->SetUserProperty(Property, profile->Id()); });
}

AnalyticsUserIdSetter::AnalyticsUserIdSetter(const IUserIdProvider& userIdProvider, AnalyticsPtr analytics)
    : m_analytics(std::move(analytics))
{
    SetUserId(userIdProvider.GetUserIdOrDefault());
    m_modified = userIdProvider.OnUserIdModified().Subscribe(
        [this](const std::optional<std::string>& userId) { SetUserId(userId); });
}

void AnalyticsUserIdSetter::SetUserId(const std::optional<std::string>& userId)
{
    // With "auto_" as the prefix, "auto_12" is held back and "u42" is sent. A null or empty id is
    // held back too, so losing the id does not clear the one sent before.
    if (userId && !userId->empty() && !userId->starts_with(DefaultUserIdPrefix))
        m_analytics->SetUserID(*userId);
}

GameProfileAnalyticsHandler::GameProfileAnalyticsHandler(const Engine::Event<>& onProfileCreated,
                                                         const Engine::Event<const ProfilePtr&>& onProfileLaunched,
                                                         AnalyticsPtr analytics)
    : m_analytics(std::move(analytics))
{
    m_created = onProfileCreated.Subscribe([this] {
        if (m_analytics)
            m_analytics->LogEvent("Create Profile");
    });
    m_launched = onProfileLaunched.Subscribe([this](const ProfilePtr&) {
        if (m_analytics)
            m_analytics->LogEvent("Choose Profile");
    });
}

void GameProfileAnalyticsHandler::OnDestroy()
{
    m_created.Dispose();
    m_launched.Dispose();
}

VideoAnalyticsHandler::VideoAnalyticsHandler(const Engine::Event<const std::string&>& onVideoComplete,
                                             AnalyticsPtr analytics)
    : m_analytics(std::move(analytics))
{
    m_completed = onVideoComplete.Subscribe([this](const std::string& url) {
        if (m_analytics)
            m_analytics->LogEvent("View Video", {{"video_url", url}});
    });
}

} // namespace Family::Analytics
