#pragma once

#include "engine/scenes/scene_object.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "family/family.h"
#include "foundation/views/view.h"

#include <memory>

namespace Family {

class BrimloFamilyManager;

/// What a screen is given when a menu launches it; screens that take parameters take a subclass.
struct ScreenLaunchData {
    virtual ~ScreenLaunchData() = default;
};

/// What a screen gives back when it is done; screens with results give a subclass.
struct ScreenCompletionDefault {
    virtual ~ScreenCompletionDefault() = default;
};

/// The base of the family screens that a menu launches and waits for. The screen shows after its delay, does its
/// work, and ends the launch once: with a completion record, or with a failure.
class ScreenController : public Engine::Component {
public:
    using Completion = std::shared_ptr<ScreenCompletionDefault>;

    /// Ends with what the screen completes with. Cancelling before the delay has passed keeps the screen from showing
    /// and from starting; cancelling later undoes nothing. A second launch cancels one that has not ended.
    Engine::Task<Completion> Launch(BrimloFamilyManager& manager, std::shared_ptr<ScreenLaunchData> launchData,
                                    Engine::CancellationToken cancellation = {});

    /// Seconds between the launch and the screen's appearance.
    float delay = 0;
    /// Either may be absent.
    Yarv::ViewSystem::IView* screen = nullptr;
    Yarv::ViewSystem::IView* spinnerView = nullptr;

protected:
    /// The screen's own start, once it shows.
    virtual void Launch(std::shared_ptr<ScreenLaunchData> launchData) = 0;
    /// Hides the views and ends the launch; a null status is an empty record.
    virtual void Complete(Completion status = nullptr);
    /// Ends the launch with the failure; the views stay as they are.
    virtual void Error(std::exception_ptr exception);

    BrimloFamilyManager* Manager() const { return m_manager; }
    /// A subclass calls this too.
    void OnDestroy() override { m_launch.Cancel(); }

private:
    /// Fails only the launch that it belongs to, when that is cancelled meanwhile.
    Engine::Task<> ShowAfterDelay(Engine::TaskSource<Completion> observer, std::shared_ptr<ScreenLaunchData> launchData,
                                  Engine::CancellationToken cancellation);

    BrimloFamilyManager* m_manager = nullptr;
    std::optional<Engine::TaskSource<Completion>> m_observer;
    Engine::CancellationTokenSource m_launch;
};

/// A screen controller whose view is a T.
template <class T>
class ScreenControllerOf : public ScreenController {
protected:
    /// Null when the view is no T.
    T* Screen() const { return dynamic_cast<T*>(screen); }
};

} // namespace Family
