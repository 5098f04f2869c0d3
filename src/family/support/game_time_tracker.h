#pragma once

#include "engine/scenes/scene_object.h"
#include "engine/tasks/task.h"
#include "family/family.h"

#include <optional>

namespace Family {

class BrimloFamilyManager;

/// Measures how long the app was in the foreground, and each time it loses the focus tells the current child's
/// learning-path record in the family service and analytics. It lives beside the family manager, for the whole run.
class GameTimeTracker : public Engine::Component {
public:
    /// Without a manager it only logs that it has none.
    explicit GameTimeTracker(BrimloFamilyManager* manager) : m_manager(manager) {}

    void OnApplicationFocus(bool focused) override;
    /// The report of a lost focus, at once.
    void Test() { ReportFocusLost(); }
    /// Reads the current child's record once the family host is ready; nothing waits for it.
    Engine::Task<> GetLearningPathInfo();

    /// The foreground period's start, in seconds on the engine's clock.
    float StartTime() const { return m_startTime; }

private:
    void Start() override;
    void ReportFocusLost();
    Engine::Task<> PostGameTime(std::int32_t seconds);
    std::int32_t ElapsedSeconds() const;

    BrimloFamilyManager* m_manager;
    float m_startTime = 0;
    std::vector<Engine::Task<>> m_reports;
};

} // namespace Family
