/*
 * Runs the main menu: dresses it from its settings, shows the carousel when there are profiles,
 * and starts the one that is picked. A launch drops the menu's subscriptions first, and only a
 * failed one brings them back, after the failed session is torn down. Escape is handled apart, by
 * a check on each tick.
 */
#include "account/screens/main_menu.h"

#include "engine/application.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/tasks/waiting.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Account::Login {

using namespace Engine;

void MainMenuController::Start()
{
    Customize();
    Subscribe();
    m_parts.tutorArrow.SetVisible(m_profileManager.Count() == 0);
    SetUpCarousel();
}

void MainMenuController::Customize()
{
    const auto& tint = m_settings.pedestalColor;
    // Clamping keeps a channel within two hex digits: 0.5 gives 127.5, rounded to 128 and written
    // "80", and anything above 1 gives "ff".
    const auto channel = [](float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0F, 1.0F) * 255)); };
    m_parts.pedestal.Set("tint", fmt::format("#{:02x}{:02x}{:02x}", channel(tint.r), channel(tint.g), channel(tint.b)));
    m_parts.pedestal.SetOpacity(tint.a);
    if (!m_settings.decorResourcePath.empty())
        Object().CreateChild("Decor").AddComponent<ControlScreen>(m_settings.decorResourcePath, m_parts.decor);
    m_parts.title.SetPicture(Resources::LoadPicture(m_settings.titleResourcePath));
}

void MainMenuController::Subscribe()
{
    m_subscriptions.push_back(
        m_selector.OnProfileLaunched().Subscribe([this](const std::string& profileId) { LaunchProfile(profileId); }));
    m_subscriptions.push_back(
        m_loginAccess.OnCurrentUserChanged().Subscribe([this](const LoginAccess::UserInfoPtr&) { SetUpCarousel(); }));
}

Task<> MainMenuController::SetUpCarousel()
{
    // The profiles are read after the pause, so the carousel follows the list as it stands then.
    co_await Delay(CarouselPause);
    m_parts.carousel.SetVisible(!m_selector.Profiles().empty());
}

Task<> MainMenuController::StartProfile(Brimlo::Profiles::ProfilePtr profile)
{
    // Thrown inside the task, so Settle in LaunchProfile receives it as a failed launch and the
    // menu recovers.
    if (!profile)
        throw InvalidOperationException{"The profile to launch is no longer on this device"};
    if (m_profileLauncher)
        co_await m_profileLauncher->LaunchProfile(std::move(profile));
    else
        co_await m_profileSessionManager.Start(std::move(profile));
}

// Takes the id by value, because the task can outlive the event argument that the handler refers
// to.
Task<> MainMenuController::LaunchProfile(std::string profileId)
{
    // A second press, or a second carousel, cannot start another profile while this one starts.
    Unsubscribe();
    if (m_startSound)
        Audio().PlayEffect(*m_startSound, startVolume);
    const auto profile = m_profileManager.Get(profileId);
    const auto launch = co_await Settle(StartProfile(profile));
    // Success and cancellation both leave the menu unsubscribed.
    if (launch.Succeeded() || launch.Canceled())
        co_return;
    // The menu stays usable: the failed session lets go of its play, and another launch may be tried.
    Log::Exception(launch.error);
    if (profile) {
        // Settled, so that a failing teardown cannot keep the menu from subscribing again below.
        if (const auto session = m_profileSessionManager.TryGet(*profile))
            co_await Settle(session->TearDown());
    }
    Subscribe();
}

void QuitApplicationOnEscapeController::Tick()
{
    if (Input::KeyPressed(Key::Escape))
        Application::Quit();
}

} // namespace Account::Login
