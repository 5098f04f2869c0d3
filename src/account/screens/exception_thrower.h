#pragma once

#include "account/account.h"
#include "engine/scenes/scene_object.h"
#include "engine/tasks/routine.h"
#include "engine/ui/controls.h"

#include <limits>

namespace Account::Utilities {

/// Writes two test exceptions to the log, the second from a frame routine, so that a developer sees that the log and
/// a diagnostics report catch both kinds. Nothing is thrown.
class ExceptionThrower : public Engine::Component {
public:
    void ThrowExceptions();

private:
    Engine::Routine ThrowFromRoutine();
};

/// A hidden door to the thrower: ten quick taps on the item, each less than `tapTimeThreshold` after the last.
class ExceptionThrowerController : public Engine::Component {
public:
    ExceptionThrowerController(Engine::Control target, ExceptionThrower& exceptionThrower)
        : m_target(std::move(target)), m_thrower(exceptionThrower)
    {}

    void OnPointerDown();

    /// In seconds.
    double tapTimeThreshold = 0.2;
    int tapCountThreshold = 10;

private:
    void Start() override;
    void OnDestroy() override { m_pointerDown = {}; }

    Engine::Control m_target;
    ExceptionThrower& m_thrower;
    Engine::Subscription m_pointerDown;
    int m_successiveTaps = 0;
    double m_lastTap = -std::numeric_limits<double>::infinity();
};

} // namespace Account::Utilities
