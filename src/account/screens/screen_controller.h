#pragma once

#include "account/account.h"
#include "engine/tasks/cancellation.h"
#include "foundation/analytics/analytics.h"
#include "foundation/views/view.h"

namespace Account::Login::Controllers {

/// Runs one menu of the login scene: shows its view, tells analytics, and lets the login flow wait until the menu says
/// that it is done. Its own cancellation lives as long as it does; once a menu has cancelled it, every later wait of
/// that menu ends at once.
class ScreenController : public Engine::Component {
public:
    ScreenController(Glimmerax::Analytics::IAnalytics& analytics, Yarv::ViewSystem::View& screen)
        : m_analytics(analytics), m_screen(&screen)
    {}
    ~ScreenController() override;

    /// Waits under the controller's own cancellation, whatever the caller's: only the menu ends its wait.
    virtual Engine::Task<> Play(Engine::CancellationToken cancellation);
    /// Hides the screen and ends the current `Play`.
    void Complete();

    /// Seconds before the screen shows.
    double delay = 0;

protected:
    Yarv::ViewSystem::View& View() const { return *m_screen; }
    const Engine::CancellationTokenSource& Cancellation() const { return m_cancellation; }

    Glimmerax::Analytics::IAnalytics& m_analytics;
    bool m_complete = false;

private:
    Yarv::ViewSystem::View* m_screen;
    Engine::CancellationTokenSource m_cancellation;
};

/// A screen controller that knows the kind of its view (`ScreenController<T>`, which C++ cannot name beside the base).
template <class T>
class ScreenControllerOf : public ScreenController {
public:
    ScreenControllerOf(Glimmerax::Analytics::IAnalytics& analytics, T& screen)
        : ScreenController(analytics, screen), m_typedScreen(screen)
    {}

    T& Screen() const { return m_typedScreen; }

private:
    T& m_typedScreen;
};

} // namespace Account::Login::Controllers
