#pragma once

#include "engine/scenes/scene.h"
#include "engine/ui/controls.h"
#include "engine/ui/wake_after_first_frame.h"
#include "family/apps/launchpad_app_item.h"
#include "family/screens/avatars.h"
#include "family/screens/show_all_games.h"
#include "profiles/model/observers.h"
#include "profiles/model/profile_manager_state.h"

#include <map>

namespace Family {

namespace LearningPath {
class LearningPathValuePropositionView;
}

/// A strip of items that drifts by itself and wraps round endlessly: copies of the items stand on either side, and
/// the strip jumps back by one cycle whenever it leaves it. The speed is in units a frame.
class InfiniteScroll {
public:
    /// All items are taken to be as wide as the first.
    InfiniteScroll(float itemWidth, float spacing, int itemCount, float viewportWidth, float autoScrollSpeed);

    /// The items that the copies show, in order: first the copies before the items, then those after them.
    const std::vector<int>& CopiesBefore() const { return m_before; }
    const std::vector<int>& CopiesAfter() const { return m_after; }
    /// Where the strip's first copy stands.
    float X() const { return m_x; }
    void SetX(float x) { m_x = x; }
    float CycleWidth() const { return m_cycleWidth; }
    /// One frame's drift to the left.
    void Step();
    /// Where a finger takes the strip; it wraps round as the drift does, so it never runs out of copies.
    void Move(float distance);

private:
    float m_pitch;
    float m_cycleWidth;
    float m_speed;
    float m_x = 0;
    std::vector<int> m_before;
    std::vector<int> m_after;
};

/// The parents' area behind the gate: the account page with the interface language, the my-kids page with each
/// child, and over it the panel of one child, in which the parent renames the child, changes the age or deletes
/// the profile.
class SettingsPageController : public Engine::Component,
                               public Brimlo::Profiles::IObserver<Brimlo::Profiles::Storage::ProfileManagerState> {
public:
    enum class Origin : std::int32_t { IslandsOverview = 0, Launchpad = 1 };
    /// Where Back leads; the manager sets it before loading the page.
    static Origin SettingsOrigin;

    static constexpr std::string_view Screen = "Screens/Family/SettingsPage";
    static constexpr Engine::ScreenPart<Engine::Text> TitlePart{"title"};
    static constexpr Engine::ScreenPart<Engine::Button> BackPart{"back"};
    static constexpr Engine::ScreenPart<Engine::Button> AccountTabPart{"accountTab"};
    static constexpr Engine::ScreenPart<Engine::Button> MyKidsTabPart{"myKidsTab"};
    static constexpr Engine::ScreenPart<Engine::Control> AccountPagePart{"accountPage"};
    static constexpr Engine::ScreenPart<Engine::Control> MyKidsPagePart{"myKidsPage"};
    static constexpr Engine::ScreenPart<Engine::Text> VersionPart{"version"};
    static constexpr Engine::ScreenPart<Engine::Text> LanguageTitlePart{"languageTitle"};
    static constexpr Engine::ScreenPart<Engine::Control> LanguageStripPart{"languageStrip"};
    static constexpr Engine::ScreenPart<Engine::List> LanguagesPart{"languages"};
    static constexpr Engine::ScreenPart<Engine::List> ProfilesPart{"profiles"};
    static constexpr Engine::ScreenPart<Engine::Button> AddProfilePart{"addProfile"};
    static constexpr Engine::ScreenPart<Engine::Control> ProfilePanelPart{"profilePanel"};
    static constexpr Engine::ScreenPart<Engine::Control> PanelProfilePart{"panelProfile"};
    static constexpr Engine::ScreenPart<Engine::Button> EditDetailsPart{"editDetails"};
    static constexpr Engine::ScreenPart<Engine::Button> LearningPathPart{"learningPath"};
    static constexpr Engine::ScreenPart<Engine::Button> DeleteProfilePart{"deleteProfile"};
    static constexpr Engine::ScreenPart<Engine::Button> ResetProgressPart{"resetProgress"};
    static constexpr Engine::ScreenPart<Engine::Control> DetailsFormPart{"detailsForm"};
    static constexpr Engine::ScreenPart<Engine::Text> NameFieldPart{"nameField"};
    static constexpr Engine::ScreenPart<Engine::Text> AgeFieldPart{"ageField"};
    static constexpr Engine::ScreenPart<Engine::Control> AgeBackgroundPart{"ageBackground"};
    static constexpr Engine::ScreenPart<Engine::Text> NameLabelPart{"nameLabel"};
    static constexpr Engine::ScreenPart<Engine::Text> AgeLabelPart{"ageLabel"};
    static constexpr Engine::ScreenPart<Engine::Button> SavePart{"save"};
    static constexpr Engine::ScreenPart<Engine::Button> CancelPart{"cancel"};
    static constexpr Engine::ScreenPart<Engine::Button> LoginPart{"loginButton"};
    static constexpr Engine::ScreenPart<Engine::Button> SignupPart{"signupButton"};
    static constexpr Engine::ScreenPart<Engine::Button> LogoutPart{"logoutButton"};
    static constexpr Engine::ScreenPart<Engine::Button> DeleteAccountPart{"deleteAccountLink"};
    static constexpr Engine::ScreenPart<Engine::Button> PrivacyLinkPart{"privacyLink"};
    static constexpr Engine::ScreenPart<Engine::Button> TermsLinkPart{"termsLink"};
    static constexpr Engine::ScreenPart<Engine::Button> AllGamesButtonPart{"allGamesButton"};
    static constexpr Engine::ScreenPart<Engine::Control> AllGamesPart{"allGames"};
    static constexpr Engine::ScreenPart<Engine::Text> AllGamesTitlePart{"allGamesTitle"};
    static constexpr Engine::ScreenPart<Engine::List> GamesPart{"games"};
    static constexpr Engine::ScreenPart<Engine::Button> CloseAllGamesPart{"closeAllGames"};
    static Engine::ScreenContract Contract();

    static constexpr int maxAge = 115;
    static constexpr int minAge = 1;
    /// The my-kids page offers a new child below this many.
    static constexpr int MaxProfilesToAdd = 5;
    static constexpr float LanguageScrollSpeed = 0.6f;

    explicit SettingsPageController(const Engine::ControlScreen& screen);

    void SetPage(const std::string& pageName);
    const std::string& CurrentPage() const { return m_currentPage; }
    void OpenProfileSettings(const Brimlo::Profiles::ProfilePtr& profile);
    void OnBackButtonPressed();
    bool PanelOpen() const { return m_panel.Visible(); }
    /// The app that keeps the learning path, whose page the child's panel opens for that child; none hides its button.
    void OfferLearningPath(std::optional<LaunchpadAppItem> app);
    /// Leaves what the page hides as it opens to the frames after its first: the labels of the strip's languages
    /// before the window and its languages beyond it, and the rows of the maker's apps.
    void LeaveHiddenPartsTo(Engine::WakeAfterFirstFrame& later);
    void OnLearningPathButtonClicked();

    // The child's panel.
    void OnEditDetailsClicked();
    void DeleteProfileClicked();
    void ResetGameProgressClicked();
    // Its details form.
    void ValidateAgeInput(const std::string& input);
    void OnCancelClick();
    void OnSaveClick();
    // The languages.
    void OnLanguageOptionClick(int option);
    // The account page: a family on the device's anonymous account may log in or make an account; a signed-in one
    // may log out or delete the account, which leaves the app.
    void GoToLogin();
    void GoToSignup();
    void ClickLogOut();
    void OpenDeleteAccount();
    /// The page whose address the family string table gives under the key, in the interface language.
    void OpenUrlLocalized(const std::string& urlKey);
    /// A page of the maker's web site, or a whole web address.
    void OpenUrl(const std::string& url);
    /// The overlay of the maker's apps.
    void openShowGamesView();
    ShowAllGamesViewController& ShowAllGames() { return *m_showAllGames; }

    void OnNext(const Brimlo::Profiles::Storage::ProfileManagerState& state) override;
    void OnError(std::exception_ptr error) override;
    void OnCompleted() override {}

private:
    struct LanguageOption {
        std::string locale;
        bool isDefaultLocale = false;
    };

    /// The account page's buttons: a login and a sign-up for the device's anonymous account, a logout and the
    /// account's deletion for a family's own, none for a family that has just signed out.
    enum class AccountChoices { DevicesAccount, OwnAccount, None };

    void Update() override;
    void OnDestroy() override;
    void ShowAccountChoices(AccountChoices choices);
    void FillProfiles(const Brimlo::Profiles::Storage::ProfileManagerState& state);
    void OnCreateProfileClick();
    void BuildLanguages();
    /// Adds the strip's rows up to that one, those not made yet.
    void MakeLanguageRows(std::size_t upTo);
    /// Labels the rows that came without.
    void LabelLanguageRows();
    void RelabelLanguages();
    std::string LabelOf(const LanguageOption& option) const;
    void ShowSelection();
    void ShowTexts();
    Engine::Task<> AddProfile();
    Engine::Task<> Delete(Brimlo::Profiles::ProfilePtr profile);
    Engine::Task<> ResetProgress(Brimlo::Profiles::ProfilePtr profile);
    Engine::Task<> Save(Brimlo::Profiles::ProfilePtr profile, std::string name, std::string ageText);
    Engine::Task<> LogOut();

    const Engine::ControlScreen& m_screen;
    Engine::Text m_title;
    Engine::Control m_accountPage;
    Engine::Control m_myKidsPage;
    Engine::List m_profiles;
    Engine::Button m_addProfile;
    Engine::Control m_panel;
    ProfileLaunchpadButton m_panelProfile;
    std::optional<LaunchpadAppItem> m_learningPathApp;
    /// Made when its button is first pressed: a modal screen takes the keyboard's focus as it loads, which would
    /// cancel a tap that is under way elsewhere on the page.
    LearningPath::LearningPathValuePropositionView* m_learningPath = nullptr;
    Engine::Button m_deleteProfile;
    Engine::Control m_detailsForm;
    Engine::Text m_nameField;
    Engine::Text m_ageField;
    Engine::Control m_ageBackground;
    Engine::List m_languages;
    Engine::Control m_languageStrip;
    std::vector<ProfileLaunchpadButton> m_profileButtons;
    std::vector<LanguageOption> m_languageOptions;
    /// Each available language's own name for itself.
    std::map<std::string, std::string> m_nativeNames;
    /// For each row of the strip, the option that it shows.
    std::vector<int> m_rowOptions;
    std::size_t m_rowsMade = 0;
    /// The first rows of the strip, which wait for their labels.
    std::size_t m_rowsUnlabelled = 0;
    std::optional<int> m_selectedOption;
    std::optional<InfiniteScroll> m_scroll;
    std::optional<ShowAllGamesViewController> m_showAllGames;
    std::vector<Engine::Subscription> m_listeners;
    Engine::Subscription m_localeChanged;
    Brimlo::Profiles::Unsubscriber<Brimlo::Profiles::Storage::ProfileManagerState> m_observation;
    Brimlo::Profiles::ProfilePtr m_selectedProfile;
    /// The profile of the open details form, with the age that it showed.
    Brimlo::Profiles::ProfilePtr m_formProfile;
    std::string m_formAgeText;
    std::string m_currentPage = "account";
    bool m_busy = false;
    std::optional<Engine::Task<>> m_work;
    std::optional<Engine::Task<>> m_accountWork;
};

Engine::SceneDefinition SettingsPageDefinition();

} // namespace Family
