/*
 * Times each stretch in the foreground and reports it when the focus goes. Gaining the focus sets
 * `m_startTime`; losing it computes the seconds once and gives the same number to the family
 * service and to analytics. The service call runs as a stored task that logs its own failures, so
 * the analytics event does not depend on it.
 */
#include "family/support/game_time_tracker.h"

#include "engine/application.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/tasks/waiting.h"
#include "engine/time.h"
#include "family/app/family_manager.h"
#include "family/screens/small_utilities.h"

#include <cmath>

namespace Family {

using namespace Engine;

namespace {

/// How long the reading of the record waits for the family host before it looks again.
constexpr double ReadinessPollSeconds = 5;

} // namespace

void GameTimeTracker::Start()
{
    if (!m_manager) {
        Log::Error("No Brimlo Family manager attached to game object");
        return;
    }
    m_startTime = static_cast<float>(Time::Now());
}

void GameTimeTracker::OnApplicationFocus(bool focused)
{
    if (focused)
        m_startTime = static_cast<float>(Time::Now());
    else
        ReportFocusLost();
}

// Fractions are dropped, not rounded: a start at 100.0 and a loss at 187.9 give 87.
std::int32_t GameTimeTracker::ElapsedSeconds() const
{
    return static_cast<std::int32_t>(std::trunc(static_cast<float>(Time::Now()) - m_startTime));
}

void GameTimeTracker::ReportFocusLost()
{
    const auto seconds = ElapsedSeconds();
    // Nobody awaits these tasks, so the list holds them while they run, and finished ones are
    // cleared out before the next is added.
    std::erase_if(m_reports, [](const Task<>& report) { return report.IsDone(); });
    m_reports.push_back(PostGameTime(seconds));
    if (m_manager && m_manager->Analytics)
        m_manager->Analytics->LogEvent("Session", {{"sessionSeconds", seconds}});
}

// Every missing piece is thrown and caught in here, so one log line covers a missing service, user
// or child as well as a failed request.
Task<> GameTimeTracker::PostGameTime(std::int32_t seconds)
{
    try {
        if (!m_manager || !m_manager->Service)
            throw InvalidOperationException{"The family host has no family service"};
        LearningPathPayload record;
        record.lastPlayTime = DateTimeExtensions::ToUnixTimestampMilliseconds(Time::UtcNow());
        // The record takes milliseconds: 87 seconds are sent as 87000.
        record.lastPlayDuration = seconds * 1000;
        const auto userId = m_manager->session ? m_manager->session->Data.UserId() : std::nullopt;
        if (!userId)
            throw InvalidOperationException{"Nobody is signed in, so no learning path can be sent"};
        const auto profile = m_manager->ProfileManager ? m_manager->ProfileManager->Current() : nullptr;
        if (!profile)
            throw InvalidOperationException{"There is no current profile, so no learning path can be sent"};
        co_await m_manager->Service->PostLearningPath(*userId, profile->Id(), Application::Identifier(), record);
        Log::Info("sent Learning path");
    } catch (const std::exception& error) {
        Log::Error(std::string{"The play time cannot be sent: "} + error.what());
    }
}

// Looks every five seconds for a signed-in user, a current child and an initialized host, without
// a limit on the wait. It then makes a single attempt and ends, whether that worked or was only
// logged.
Task<> GameTimeTracker::GetLearningPathInfo()
{
    while (true) {
        const auto userId = m_manager && m_manager->session ? m_manager->session->Data.UserId() : std::nullopt;
        const auto profile = m_manager && m_manager->ProfileManager ? m_manager->ProfileManager->Current() : nullptr;
        if (userId && profile && m_manager->Initialized()) {
            try {
                co_await m_manager->Service->GetLearningPath(*userId, profile->Id(), Application::Identifier());
                Log::Info("Got learning path info");
            } catch (const std::exception& error) {
                Log::Error(std::string{"The learning path cannot be read: "} + error.what());
            }
            co_return;
        }
        co_await Delay(ReadinessPollSeconds);
    }
}

} // namespace Family
