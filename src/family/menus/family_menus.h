#pragma once

#include "engine/scenes/scene.h"
#include "engine/ui/controls.h"
#include "family/screens/avatars.h"
#include "family/screens/game_profile_screen.h"

namespace Family {

/// A cloud layer that drifts across the overview and comes round again, stepped by the engine's clock.
class FloatingCloud {
public:
    /// The sign of the speed is the direction. The layer has travelled once it has crossed the reference width and
    /// its own.
    FloatingCloud(float pixelsPerSeconds, float referenceWidth, float ownWidth)
        : m_pixelsPerSeconds(pixelsPerSeconds), m_distanceToTravel(referenceWidth + ownWidth)
    {}

    void Step(float seconds);
    float X() const { return m_x; }

private:
    float m_pixelsPerSeconds;
    float m_distanceToTravel;
    float m_distanceTravelled = 0;
    float m_x = 0;
};

/// The family's home: the children's buttons on an island, clouds drifting past, and a settings button for the
/// parents. A family with one child in its first sessions flies straight into the game.
class BrimloFamilyIslandsOverview : public Engine::Component {
public:
    static constexpr std::string_view Screen = "Screens/Family/IslandsOverview";
    static constexpr Engine::ScreenPart<Engine::Image> PhoneLogoPart{"phoneLogo"};
    static constexpr Engine::ScreenPart<Engine::Image> TabletLogoPart{"tabletLogo"};
    static constexpr Engine::ScreenPart<Engine::Button> PhoneSettingsPart{"phoneSettings"};
    static constexpr Engine::ScreenPart<Engine::Button> TabletSettingsPart{"tabletSettings"};
    static constexpr Engine::ScreenPart<Engine::Image> IslandPhoneFewPart{"islandPhoneFew"};
    static constexpr Engine::ScreenPart<Engine::Image> IslandPhoneManyPart{"islandPhoneMany"};
    static constexpr Engine::ScreenPart<Engine::Image> IslandTabletPart{"islandTablet"};
    static constexpr Engine::ScreenPart<Engine::Image> CloudPhoneFewPart{"cloudPhoneFew"};
    static constexpr Engine::ScreenPart<Engine::Image> CloudPhoneManyPart{"cloudPhoneMany"};
    static constexpr Engine::ScreenPart<Engine::Image> CloudTabletFewPart{"cloudTabletFew"};
    static constexpr Engine::ScreenPart<Engine::Image> CloudTabletManyPart{"cloudTabletMany"};
    static constexpr Engine::ScreenPart<Engine::List> PhoneFewProfilesPart{"phoneFewProfiles"};
    static constexpr Engine::ScreenPart<Engine::List> PhoneManyProfilesPart{"phoneManyProfiles"};
    static constexpr Engine::ScreenPart<Engine::List> TabletProfilesPart{"tabletProfiles"};
    static constexpr Engine::ScreenPart<Engine::Button> PlayPart{"play"};
    static Engine::ScreenContract Contract()
    {
        return {Screen,
                {PhoneLogoPart, TabletLogoPart, PhoneSettingsPart, TabletSettingsPart, IslandPhoneFewPart,
                 IslandPhoneManyPart, IslandTabletPart, CloudPhoneFewPart, CloudPhoneManyPart, CloudTabletFewPart,
                 CloudTabletManyPart, PhoneFewProfilesPart, PhoneManyProfilesPart, TabletProfilesPart, PlayPart},
                {"shown", "tablet"}};
    }

    /// How long the island takes to come in or to leave.
    static constexpr float AnimationSeconds = 0.6f;

    /// Which island, clouds and place for the buttons a family of that many children sees.
    struct Layout {
        Engine::ScreenPart<Engine::Image> island;
        Engine::ScreenPart<Engine::Image> clouds;
        Engine::ScreenPart<Engine::List> profiles;
    };
    static Layout ChooseLayout(bool tablet, int count);

    explicit BrimloFamilyIslandsOverview(const Engine::ControlScreen& screen);

    void TransitionToLaunchpad();
    void OnIslandDisappeared();
    void OnGoToSettings();
    bool SkipsLaunchpad() const { return m_skipLaunchpad; }

private:
    enum class Phase { Hidden, QuickOverview, ShowOverview, OpenLaunchpad, Gone };

    void Start() override;
    void Update() override;
    void SetPhase(Phase phase);

    Engine::Control m_root;
    std::vector<ProfileLaunchpadButton> m_buttons;
    std::vector<std::pair<Engine::Image, FloatingCloud>> m_clouds;
    std::vector<Engine::Subscription> m_listeners;
    Phase m_phase = Phase::Hidden;
    float m_phaseTime = 0;
    bool m_skipLaunchpad = false;
};

/// The parents' area reached from the game: the parents gate, then the game-profile screen with the account strips
/// for a signed-in account, or the login menu for a family without one. The chosen child goes back into the game.
class BrimloFamilyProfileMenuController : public Engine::Component {
public:
    static constexpr std::string_view Screen = "Screens/Family/GameMenu";
    static constexpr Engine::ScreenPart<Engine::Control> ContentPart{"content"};
    static constexpr Engine::ScreenPart<Engine::Control> PortraitAccountPart{"portraitAccountManagement"};
    static constexpr Engine::ScreenPart<Engine::Control> LandscapeAccountPart{"landscapeAccountManagement"};
    static Engine::ScreenContract Contract();

    explicit BrimloFamilyProfileMenuController(const Engine::ControlScreen& screen);

    void AfterParentGate();
    Engine::Task<> LaunchProfileMenu();
    /// The login's outcomes; the menu itself may have gone by then.
    static void OnLoginSuccess();
    static void OnLoginSkipped();

private:
    void Start() override;
    void OnDestroy() override;

    const Engine::ControlScreen& m_screen;
    Engine::Control m_content;
    GameProfileManagementViewController* m_gameProfileScreen = nullptr;
    Engine::Subscription m_completion;
    std::optional<Engine::Task<>> m_launch;
    std::optional<Engine::Task<>> m_login;
    bool m_leaving = false;
};

/// Over the game, when the app comes back with several children: the game-profile screen, to go on as the same
/// child, to switch to another or to make a new one.
class BrimloFamilyQuickGameMenuController : public Engine::Component {
public:
    static constexpr std::string_view Screen = "Screens/Family/QuickGameMenu";
    static constexpr Engine::ScreenPart<Engine::Button> GoBackPart{"goBack"};
    static Engine::ScreenContract Contract();

    BrimloFamilyQuickGameMenuController(const Engine::ControlScreen& screen,
                                        GameProfileManagementViewController& gameProfileScreen);

    void GoToGameProfile();
    void GoBackToGame();

private:
    void OnDestroy() override;
    void OnProfileChosen(const Brimlo::Profiles::ProfilePtr& profile);

    GameProfileManagementViewController& m_gameProfileScreen;
    std::vector<Engine::Subscription> m_listeners;
    /// The scenes under the menu, which stand still while it is open.
    std::vector<Engine::Subscription> m_holds;
    Engine::Subscription m_completion;
    Brimlo::Profiles::ProfilePtr m_current;
    bool m_leaving = false;
};

/// Opens the quick game menu when the app resumes over the game in a family with several children.
class QuickGameProfileMenuLauncher : public Engine::Component {
public:
    /// The family's own scenes that the assets list, over which the menu never opens; nothing when the list is
    /// missing or damaged, which is logged.
    static constexpr const char* UnaffectedScenesResource = "BrimloFamily/QuickMenuLauncherUnaffectedScenes";
    static std::vector<std::string> brimloFamilyUnaffectedScenes();
    /// Scenes over which the menu never opens, besides the assets' list and the product's own.
    static const std::vector<std::string>& allUnaffectedBrimloFamilyScenes();

    void OnApplicationPaused(bool paused);
    bool IsCurrentSceneUnaffected() const;

private:
    void Start() override;
    void OnApplicationPause(bool paused) override { OnApplicationPaused(paused); }

    std::vector<std::string> m_allUnaffectedScenes;
};

/// A family's first visit: a word of welcome and Next, which opens the wizard for the first child. It ends, in the
/// islands overview, only once the family has a profile, or once a parent has logged in. Behind the parents gate
/// it also opens the privacy policy and the terms on the maker's web site.
class OnboardingProfileController : public Engine::Component {
public:
    static constexpr std::string_view Screen = "Screens/Family/Onboarding";
    static constexpr Engine::ScreenPart<Engine::Text> WelcomePart{"welcome"};
    static constexpr Engine::ScreenPart<Engine::Button> NextPart{"create"};
    static constexpr Engine::ScreenPart<Engine::Button> LoginPart{"login"};
    static constexpr Engine::ScreenPart<Engine::Button> PolicyPart{"privacy"};
    static constexpr Engine::ScreenPart<Engine::Button> TermsPart{"terms"};
    static Engine::ScreenContract Contract()
    {
        return {Screen, {WelcomePart, NextPart, LoginPart, PolicyPart, TermsPart}};
    }
    static constexpr const char* onboardingNextClickedString = "Onboarding next clicked";
    /// The pages' paths on the maker's web site, to which "?lang=" and the interface language are added.
    static constexpr const char* PolicyPath = "/privacy-policy/";
    static constexpr const char* TermsPath = "/terms-and-conditions/";

    explicit OnboardingProfileController(const Engine::ControlScreen& screen);

    static constexpr const char* SkipExperiment = "games.experiments.onboarding_skip_profile_creation";

    void OnNextClicked();
    /// The login menu for a family that has an account; a login leads to the islands overview, anything else back
    /// to this onboarding.
    void OnLoginClicked();
    void OnPolicyClicked();
    void OnTermsClicked();
    /// Whether the family's test group makes a default profile in place of the wizard.
    static bool ShouldSkipOnboarding();
    void OnProfileCreated(const Brimlo::Profiles::ProfilePtr& profile);
    void OnOnboardingEnd();

private:
    void OnDestroy() override;
    Engine::Task<> StartProfileCreation();
    Engine::Task<> CreateDefaultOrAsk();
    /// Takes the language as the button is pressed, then opens the page once a parent has passed the gate.
    void OpenWebPage(const char* path) const;

    Engine::Button m_next;
    std::vector<Engine::Subscription> m_listeners;
    Engine::Subscription m_created;
    std::optional<Engine::Task<>> m_opening;
    std::optional<Engine::Task<>> m_login;
    bool m_ended = false;
};

Engine::SceneDefinition IslandsOverviewDefinition();
Engine::SceneDefinition QuickGameMenuDefinition();
Engine::SceneDefinition GameMenuDefinition();

} // namespace Family
