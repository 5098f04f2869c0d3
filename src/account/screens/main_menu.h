#pragma once

#include "account/screens/profile_views.h"
#include "account/session/login_access_controller.h"
#include "profiles/model/profile_manager.h"
#include "profiles/session/profile_session_manager.h"

namespace Account::Login {

/// Starts a profile in another way than its session, where a context binds one.
class IProfileLauncher {
public:
    virtual ~IProfileLauncher() = default;
    virtual Engine::Task<> LaunchProfile(Brimlo::Profiles::ProfilePtr profile) = 0;
};

struct MainMenuSettings {
    /// The picture of the menu's title.
    std::string titleResourcePath = "Images/Account/Title";
    /// Multiplies the pedestal's colours, and its alpha the pedestal's opacity: white leaves it as it is drawn.
    Engine::Color pedestalColor{1, 1, 1, 1};
    /// A screen laid over the menu's scenery, such as "Screens/Account/Decor/Fireflies"; none when empty.
    std::string decorResourcePath;
};

/// Where a teacher or a parent picks a pupil's profile in the carousel and starts it. Without any profile a hint shows
/// instead. A launch that fails gives the menu back, so that another can be tried.
class MainMenuController : public Engine::Component {
public:
    using Settings = MainMenuSettings;

    struct Parts {
        Engine::Control carousel;
        Engine::Control tutorArrow;
        Engine::Image title;
        Engine::Image pedestal;
        /// Where the decor screen goes.
        Engine::Control decor;
    };

    MainMenuController(Parts parts, Views::ProfileSelectorView& selector,
                       Brimlo::Profiles::Session::IProfileSessionManager& profileSessionManager,
                       Brimlo::Profiles::IProfileManager& profileManager,
                       LoginAccess::ILoginAccessController& loginAccess, IProfileLauncher* profileLauncher,
                       Settings settings, const Engine::Sound* startSound)
        : m_parts(std::move(parts)),
          m_selector(selector),
          m_profileSessionManager(profileSessionManager),
          m_profileManager(profileManager),
          m_loginAccess(loginAccess),
          m_profileLauncher(profileLauncher),
          m_settings(std::move(settings)),
          m_startSound(startSound)
    {}

    static constexpr double CarouselPause = 0.2;
    float startVolume = 0.5f;

private:
    void Start() override;
    void OnDestroy() override { Unsubscribe(); }
    void Customize();
    void Subscribe();
    void Unsubscribe() { m_subscriptions.clear(); }
    Engine::Task<> SetUpCarousel();
    Engine::Task<> LaunchProfile(std::string profileId);
    Engine::Task<> StartProfile(Brimlo::Profiles::ProfilePtr profile);

    Parts m_parts;
    Views::ProfileSelectorView& m_selector;
    Brimlo::Profiles::Session::IProfileSessionManager& m_profileSessionManager;
    Brimlo::Profiles::IProfileManager& m_profileManager;
    LoginAccess::ILoginAccessController& m_loginAccess;
    IProfileLauncher* m_profileLauncher;
    Settings m_settings;
    const Engine::Sound* m_startSound;
    std::vector<Engine::Subscription> m_subscriptions;
};

/// Quits the program when Escape is pressed: the main menu has nothing behind it to go back to.
class QuitApplicationOnEscapeController : public Engine::ITickable {
public:
    void Tick() override;
};

} // namespace Account::Login
