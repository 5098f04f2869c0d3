/*
 * Carries a menu from display to completion: `Play` is a coroutine that shows the view and then
 * waits on `m_complete`, which `Complete` sets, and the destructor cancels the token that all its
 * waits share.
 */
#include "account/screens/screen_controller.h"

#include "engine/log.h"
#include "engine/tasks/waiting.h"

#include <cxxabi.h>

namespace Account::Login::Controllers {

using namespace Engine;

namespace {

std::string FullNameOf(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates its result with malloc, so `std::free` must release it.
    std::unique_ptr<char, void (*)(void*)> name{abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free};
    return status == 0 && name ? std::string{name.get()} : std::string{type.name()};
}

} // namespace

ScreenController::~ScreenController()
{
    m_cancellation.Cancel();
}

Task<> ScreenController::Play(CancellationToken /*cancellation*/)
{
    m_analytics.LogEvent("Display LoginAccess Screen", {{"screen_name", m_screen->Object().Name()}});
    // Cleared before the first wait, so that a flag left by an earlier run cannot end this one.
    m_complete = false;
    const CancellationToken own = m_cancellation.Token();
    co_await Delay(delay, own);
    co_await StartRoutine(m_screen->SetVisibleAsync(true), own);
    co_await WaitUntil([this] { return m_complete; }, own);
}

void ScreenController::Complete()
{
    Log::Info(FullNameOf(typeid(*this)) + " complete");
    m_screen->SetVisible(false);
    m_complete = true;
}

} // namespace Account::Login::Controllers
