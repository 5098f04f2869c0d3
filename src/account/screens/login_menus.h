#pragma once

#include "account/screens/main_menu.h"
#include "account/screens/profile_views.h"
#include "account/screens/screen_controller.h"
#include "account/session/user_type_manager.h"
#include "foundation/appversion/app_version_manager.h"
#include "localisation/locales/locale_manager.h"

namespace Account::Login {

/// The three choices of who signs in, with the veil and the ring of dots that keep them from a second press while the
/// sign-in runs.
class UserTypeSelectionMenuView : public Yarv::ViewSystem::View {
public:
    struct Parts {
        Engine::Button student;
        Engine::Button teacher;
        Engine::Button parent;
        Engine::Control overlay;
        Engine::Control spinner;
    };

    explicit UserTypeSelectionMenuView(Parts parts) : m_parts(std::move(parts)) {}

    void ToggleLoading(bool loading) const;
    bool Loading() const { return m_parts.overlay.Visible(); }
    const Engine::Event<UserType>& OnUserTypeSelection() const { return m_onUserTypeSelection; }

private:
    void Start() override;
    void OnDestroy() override { m_clicks.clear(); }

    Parts m_parts;
    std::vector<Engine::Subscription> m_clicks;
    Engine::Event<UserType> m_onUserTypeSelection;
};

/// Asks who signs in, once the app is known to be recent enough: an outdated app answers every choice with the
/// outdated-app dialog, and never goes on.
class UserTypeSelectionMenuController : public Controllers::ScreenControllerOf<UserTypeSelectionMenuView> {
public:
    UserTypeSelectionMenuController(Glimmerax::Analytics::IAnalytics& analytics, UserTypeSelectionMenuView& view,
                                    IUserTypeManager& userTypeManager,
                                    Glimmerax::AccountServices::AppVersion::AppVersionManager& appVersionManager,
                                    std::function<void()> displayOutdatedAppDialog)
        : ScreenControllerOf(analytics, view),
          m_userTypeManager(userTypeManager),
          m_appVersionManager(appVersionManager),
          m_displayOutdatedAppDialog(std::move(displayOutdatedAppDialog))
    {}

    /// Stores the chosen type and gives it. The screen stays, busy, for the sign-in that follows.
    Engine::Task<UserType> Flow(Engine::CancellationToken cancellation);
    void SetVisible(bool visible) const { Screen().SetVisible(visible); }
    /// Takes the busy veil away after a failed sign-in.
    void Refresh() const { Screen().ToggleLoading(false); }

private:
    IUserTypeManager& m_userTypeManager;
    Glimmerax::AccountServices::AppVersion::AppVersionManager& m_appVersionManager;
    std::function<void()> m_displayOutdatedAppDialog;
    Engine::Subscription m_selection;
};

/// Greets a returning pupil by name beside their avatar, and offers a way out to somebody else.
class WelcomeBackMenuView : public Yarv::ViewSystem::View,
                            public Views::IProfileView,
                            public Yarv::Glocalization::ILocaleHandler {
public:
    struct Parts {
        Engine::Text welcomeBackMessage;
        Engine::Button wrongUserButton;
    };

    WelcomeBackMenuView(Parts parts, Views::ProfileAvatarView& profileAvatarView,
                        Yarv::Glocalization::LocaleManager& localeManager)
        : m_parts(std::move(parts)), m_profileAvatarView(profileAvatarView), m_localeManager(localeManager)
    {}

    const Views::ProfileViewData& Profile() const override { return m_profile; }
    void SetProfile(Views::ProfileViewData profile) override;
    Views::ProfileAvatarView& ProfileAvatarView() const { return m_profileAvatarView; }
    const Engine::Event<>& OnWrongUserClick() const { return m_onWrongUserClick; }
    /// Translates the texts again, with the profile's name, while the view shows.
    void TranslateUI() const;
    void OnLocaleSet(const Yarv::Glocalization::GlocalePtr&, const Yarv::Glocalization::GlocalePtr&) override
    {
        TranslateUI();
    }

private:
    void Start() override;
    void OnDestroy() override;

    Parts m_parts;
    Views::ProfileAvatarView& m_profileAvatarView;
    Yarv::Glocalization::LocaleManager& m_localeManager;
    Views::ProfileViewData m_profile;
    std::vector<Engine::Subscription> m_subscriptions;
    Engine::Event<> m_onWrongUserClick;
};

/// Ends its `Play` a moment after the avatar is launched, and cancels it for good when the pupil is somebody else.
class WelcomeBackMenuController : public Controllers::ScreenControllerOf<WelcomeBackMenuView> {
public:
    using ScreenControllerOf::ScreenControllerOf;

    static constexpr double LaunchPause = 0.3;

private:
    void Start() override;
    void OnDestroy() override { m_subscriptions.clear(); }
    Engine::Task<> CompleteAfterPause();

    std::vector<Engine::Subscription> m_subscriptions;
};

/// Opens the legal pages in the system browser.
class TermsAndPrivacyController : public Engine::Component {
public:
    TermsAndPrivacyController(Engine::Button privacyPolicyButton, Engine::Button termsAndConditionsButton,
                              std::string privacyPolicyUrl, std::string termsAndConditionsUrl)
        : m_privacyPolicyButton(std::move(privacyPolicyButton)),
          m_termsAndConditionsButton(std::move(termsAndConditionsButton)),
          m_privacyPolicyUrl(std::move(privacyPolicyUrl)),
          m_termsAndConditionsUrl(std::move(termsAndConditionsUrl))
    {}

private:
    void Start() override;
    void OnDestroy() override { m_clicks.clear(); }

    Engine::Button m_privacyPolicyButton;
    Engine::Button m_termsAndConditionsButton;
    std::string m_privacyPolicyUrl;
    std::string m_termsAndConditionsUrl;
    std::vector<Engine::Subscription> m_clicks;
};

/// Places the title picture that the main menu's settings name, so that the login screens wear the same title.
class TitleLocalizer : public Engine::Component {
public:
    TitleLocalizer(MainMenuSettings settings, Engine::Image titleRoot)
        : m_settings(std::move(settings)), m_titleRoot(std::move(titleRoot))
    {}

private:
    void Start() override;

    MainMenuSettings m_settings;
    Engine::Image m_titleRoot;
};

/// A text that shrinks to fit its box, from a largest size down; the screen says which size it took.
class BestFitText : public Engine::Text {
public:
    using Text::Text;
    static void Check(const Engine::Control& control);
    void SetMaximumSize(int pixels) const { Set("bestFitMaximumSize", static_cast<double>(pixels)); }
    int ChosenSize() const { return static_cast<int>(GetNumber("bestFitSize")); }
};

/// Gives a group of auto-sized texts one common size, the smallest that any of them needs, so that the buttons of a
/// row speak alike whatever the language.
class UITextCoordinatedScaler : public Engine::Component {
public:
    /// The largest size that fitting may take while the sizes are compared.
    static constexpr int Unbounded = 1000;

    explicit UITextCoordinatedScaler(std::vector<BestFitText> textsToCoordinate) : m_texts(std::move(textsToCoordinate))
    {}

private:
    void Start() override;
    Engine::Task<> Coordinate();

    std::vector<BestFitText> m_texts;
};

} // namespace Account::Login
