/*
 * Runs a screen as a task that its launcher can await. The public Launch opens a task source,
 * starts the delayed showing and waits, until the subclass calls Complete or Error. Those two, a
 * cancelled delay and a newer launch are what end the wait.
 */
#include "family/screens/screen_controller.h"

#include "engine/log.h"
#include "engine/tasks/waiting.h"
#include "foundation/core/type_names.h"

namespace Family {

using namespace Engine;

Task<ScreenController::Completion> ScreenController::Launch(BrimloFamilyManager& manager,
                                                            std::shared_ptr<ScreenLaunchData> launchData,
                                                            CancellationToken cancellation)
{
    m_manager = &manager;
    if (m_observer) {
        // A launch replaces the one before it, whose awaiter hears that it was cancelled.
        m_launch.Cancel();
        std::exchange(m_observer, std::nullopt)->SetCanceled();
    }
    m_observer.emplace();
    m_launch = CancellationTokenSource::LinkedTo({cancellation});
    if (spinnerView)
        spinnerView->SetVisible(true);
    // Waits on its own copy, because m_observer may be emptied or belong to a newer launch by the
    // time this one ends.
    const auto observer = *m_observer;
    ShowAfterDelay(observer, std::move(launchData), m_launch.Token());
    co_return co_await observer.GetTask();
}

Task<> ScreenController::ShowAfterDelay(Engine::TaskSource<Completion> observer,
                                        std::shared_ptr<ScreenLaunchData> launchData, CancellationToken cancellation)
{
    // A cancelled delay arrives here as an error and goes to the launch passed in, so it cannot
    // end a newer one.
    const auto waited = co_await Settle(Delay(delay, cancellation));
    if (waited.error) {
        observer.SetException(waited.error);
        co_return;
    }
    const auto& self = *this;
    Log::Info(Yarv::Core::ShortNameOf(typeid(self)) + " launched");
    if (screen)
        screen->SetVisible(true);
    Launch(std::move(launchData));
}

void ScreenController::Complete(Completion status)
{
    const auto& self = *this;
    Log::Info(Yarv::Core::ShortNameOf(typeid(self)) + " complete");
    if (!status)
        status = std::make_shared<ScreenCompletionDefault>();
    if (spinnerView)
        spinnerView->SetVisible(false);
    if (screen)
        screen->SetVisible(false);
    // The member is emptied before the result is set, so a second Complete finds nothing to end,
    // and an awaiter that launches again at once meets no open launch.
    if (m_observer)
        std::exchange(m_observer, std::nullopt)->SetResult(std::move(status));
}

void ScreenController::Error(std::exception_ptr exception)
{
    Log::Exception(exception);
    if (m_observer)
        std::exchange(m_observer, std::nullopt)->SetException(std::move(exception));
}

} // namespace Family
