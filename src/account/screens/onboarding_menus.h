#pragma once

#include "account/backend/backend_service.h"
#include "account/profiles/profile_settings.h"
#include "account/screens/profile_views.h"
#include "account/screens/screen_controller.h"
#include "account/session/user_type_manager.h"
#include "engine/ui/controls.h"
#include "foundation/dialogs/account_dialogs.h"
#include "foundation/views/view.h"
#include "localisation/locales/locale_manager.h"
#include "profiles/profile_sync/sync_profile_manager.h"

/// A code typed one character a cell, and a code shown the same way.
namespace Account::Login::Scripts {

/// Takes a code of a fixed length from a hidden text field, and shows it one character a cell, the cell of the
/// cursor marked. It offers its validate button once the code is whole.
class CodeInputView : public Yarv::ViewSystem::View {
public:
    enum class CellState { Empty = 0, Selected = 1, Fulfilled = 2, SelectedAndFulfilled = 3 };

    struct Parts {
        Engine::List cells;
        Engine::Text codeInput;
        Engine::Button focusArea;
        Engine::Button validateButton;
        Engine::Control spinner;
    };

    CodeInputView(Parts parts, int codeSize) : m_parts(std::move(parts)), m_codeSize(codeSize) {}

    const Engine::Event<const std::string&>& OnValidateInputCode() const { return m_validate; }
    const Engine::Event<>& OnFocusIn() const { return m_focusIn; }
    const Engine::Event<>& OnFocusOut() const { return m_focusOut; }

    const std::string& Code() const { return m_code; }
    /// As if the code had been typed.
    void SetCode(const std::string& code);
    void FocusIn();
    /// Empties the code and offers the validate button again.
    void Reinitialize();
    CellState StateOf(int cell) const { return m_states.at(cell); }

    bool isCodeCaseSensitive = false;
    bool useSpinner = true;

private:
    void Start() override;
    void Update() override;
    void OnDestroy() override { m_subscriptions.clear(); }
    void TextChanged(std::string text);
    int CursorPosition() const;
    void ShowCursor();
    void FocusOut();
    void SetCell(int cell, const std::string& character, CellState state);
    void Select(int cell, bool selected);

    Parts m_parts;
    int m_codeSize;
    std::string m_code;
    std::string m_typed;
    std::vector<CellState> m_states;
    bool m_focused = false;
    Engine::Event<const std::string&> m_validate;
    Engine::Event<> m_focusIn;
    Engine::Event<> m_focusOut;
    std::vector<Engine::Subscription> m_subscriptions;
};

} // namespace Account::Login::Scripts

namespace Account::Login {

/// The class-code menu: a code typed, checked under an overlay.
class JoinClassMenuView : public Yarv::ViewSystem::View {
public:
    JoinClassMenuView(Engine::Control overlay, Scripts::CodeInputView& codeInputView)
        : m_overlay(std::move(overlay)), m_codeInput(codeInputView)
    {}

    const Engine::Event<const std::string&>& OnJoin() const { return m_join; }
    Scripts::CodeInputView& CodeInputView() const { return m_codeInput; }
    /// While the menu shows, empties the code; in every case takes the overlay away.
    void ReInitializeView();

private:
    void Start() override;
    void OnDestroy() override { m_subscriptions.clear(); }

    Engine::Control m_overlay;
    Scripts::CodeInputView& m_codeInput;
    Engine::Event<const std::string&> m_join;
    std::vector<Engine::Subscription> m_subscriptions;
};

/// Puts the profile into the class whose code was typed: a pupil joins it, a teacher or a parent adds the pupil to
/// one of their own classes. A code that fails says why, and the menu waits for another.
class JoinClassMenuController : public Controllers::ScreenControllerOf<JoinClassMenuView> {
public:
    class InvalidClassCodeException : public Engine::NamedException<"InvalidClassCodeException"> {
    public:
        explicit InvalidClassCodeException(const std::string& code, std::exception_ptr inner = nullptr)
            : NamedException(code, std::move(inner))
        {}
        std::string TypeName() const override { return "InvalidClassCodeException"; }
    };

    struct Services {
        Backend::IGroupService& groupService;
        Brimlo::Profiles::IProfileManager& profileManager;
        Glimmerax::AccountServices::UserDialog::IUserDialogManager& userDialog;
        IUserTypeManager& userTypeManager;
    };

    JoinClassMenuController(Glimmerax::Analytics::IAnalytics& analytics, JoinClassMenuView& screen, Services services)
        : ScreenControllerOf(analytics, screen), m_services(services)
    {}

    static std::string InvalidCodeMessage();
    static std::string ClassCodeMessage();

private:
    void Start() override;
    void OnDestroy() override;
    Engine::Task<> Join(std::string code);
    Engine::Task<Backend::GroupInfo> FindGroup(const std::string& code, const Brimlo::Profiles::IProfile& profile);
    Engine::Task<> ReportFailure(std::exception_ptr failure, const std::string& code);

    Services m_services;
    Engine::CancellationTokenSource m_lifetime;
    Engine::Subscription m_join;
};

} // namespace Account::Login

namespace Account::Views {

/// Picks an avatar among the bundle's, one at a time.
class ProfileAvatarEditorView : public Yarv::ViewSystem::View, public IProfileView {
public:
    struct Parts {
        Engine::Button next;
        Engine::Button previous;
        Engine::Image avatar;
    };

    ProfileAvatarEditorView(Parts parts, const Profiles::ProfileAvatarBundle& avatars, const Engine::Sound* switchSound)
        : m_parts(std::move(parts)), m_avatars(avatars), m_switchSound(switchSound)
    {}

    const ProfileViewData& Profile() const override { return m_profile; }
    void SetProfile(ProfileViewData profile) override;
    const Engine::Event<ProfileAvatarEditorView&>& OnAvatarChange() const { return m_avatarChange; }
    int Index() const { return m_index; }
    void Select(int index);

private:
    void Start() override;
    void OnDestroy() override { m_subscriptions.clear(); }
    void Step(int by);

    Parts m_parts;
    const Profiles::ProfileAvatarBundle& m_avatars;
    const Engine::Sound* m_switchSound;
    ProfileViewData m_profile;
    int m_index = 0;
    Engine::Event<ProfileAvatarEditorView&> m_avatarChange;
    std::vector<Engine::Subscription> m_subscriptions;
};

/// A profile's name and avatar, and the button that takes them.
class ProfileEditorView : public Yarv::ViewSystem::View, public IProfileView {
public:
    struct Parts {
        Engine::Text nameInput;
        std::optional<Engine::Button> overlayButton;
        Engine::Button validateButton;
        std::optional<Engine::Button> closeButton;
        Engine::Control spinner;
    };

    ProfileEditorView(Parts parts, ProfileAvatarEditorView& avatarEditor)
        : m_parts(std::move(parts)), m_avatarEditor(avatarEditor)
    {}

    const ProfileViewData& Profile() const override { return m_profile; }
    void SetProfile(ProfileViewData profile) override;
    const Engine::Event<ProfileEditorView&>& OnValidate() const { return m_validate; }
    const Engine::Event<ProfileEditorView&>& OnClose() const { return m_close; }
    bool NameInputEnabled() const { return m_parts.nameInput.Interactable(); }
    void SetNameInputEnabled(bool enabled) const { m_parts.nameInput.SetInteractable(enabled); }
    bool Waiting() const { return m_parts.spinner.Visible(); }
    void SetWaiting(bool waiting) const { m_parts.spinner.SetVisible(waiting); }
    void Refresh();
    /// The name can be taken: the editor shows and the name is not blank.
    bool CanValidate() const;
    /// Takes the name, tidied, unless it is blank.
    void Validate();

    bool validateOnClose = false;

private:
    void Start() override;
    void Update() override;
    void OnDestroy() override { m_subscriptions.clear(); }

    Parts m_parts;
    ProfileAvatarEditorView& m_avatarEditor;
    ProfileViewData m_profile;
    Engine::Event<ProfileEditorView&> m_validate;
    Engine::Event<ProfileEditorView&> m_close;
    std::vector<Engine::Subscription> m_subscriptions;
};

} // namespace Account::Views

namespace Account::Login {

/// Greets a new pupil by name over the avatar editor.
class AvatarSelectionMenuView : public Yarv::ViewSystem::View,
                                public Views::IProfileView,
                                public Yarv::Glocalization::ILocaleHandler {
public:
    AvatarSelectionMenuView(Engine::Text welcomeMessage, Views::ProfileEditorView& profileEditor,
                            Yarv::Glocalization::LocaleManager& localeManager)
        : m_welcomeMessage(std::move(welcomeMessage)), m_profileEditor(profileEditor), m_localeManager(localeManager)
    {}

    const Views::ProfileViewData& Profile() const override { return m_profile; }
    void SetProfile(Views::ProfileViewData profile) override;
    Views::ProfileEditorView& ProfileEditorView() const { return m_profileEditor; }
    void Refresh() { m_profileEditor.Refresh(); }
    void OnLocaleSet(const Yarv::Glocalization::GlocalePtr&, const Yarv::Glocalization::GlocalePtr&) override
    {
        Translate();
    }

private:
    void Start() override;
    void OnDestroy() override;
    void Translate() const;

    Engine::Text m_welcomeMessage;
    Views::ProfileEditorView& m_profileEditor;
    Yarv::Glocalization::LocaleManager& m_localeManager;
    Views::ProfileViewData m_profile;
    std::vector<Engine::Subscription> m_subscriptions;
};

/// Lets a new pupil pick an avatar, a random one offered first, and saves it online.
class AvatarSelectionMenuController : public Controllers::ScreenControllerOf<AvatarSelectionMenuView> {
public:
    AvatarSelectionMenuController(Glimmerax::Analytics::IAnalytics& analytics, AvatarSelectionMenuView& screen,
                                  Brimlo::Profiles::Synchronization::ISyncProfileManager& profileManager,
                                  const Profiles::ProfileAvatarBundle& profileAvatarBundle)
        : ScreenControllerOf(analytics, screen), m_profileManager(profileManager), m_avatars(profileAvatarBundle)
    {}

    Engine::Task<> Play(Engine::CancellationToken cancellation) override;

private:
    void Start() override;
    void OnDestroy() override { m_validated = {}; }
    Engine::Task<> AvatarValidated(Views::ProfileViewData data);

    Brimlo::Profiles::Synchronization::ISyncProfileManager& m_profileManager;
    const Profiles::ProfileAvatarBundle& m_avatars;
    Engine::Subscription m_validated;
};

/// Tells a teacher or a parent without a class to make one on the account site.
class UnconventionalOnboardingMenuView : public Yarv::ViewSystem::View, public Views::IProfileView {
public:
    struct Parts {
        Engine::Text onboardingMessage;
        Engine::Button goToGlimmeraxAccountButton;
        Engine::Control spinner;
        Yarv::ViewSystem::Animator tumbixAnimator;
    };

    explicit UnconventionalOnboardingMenuView(Parts parts) : m_parts(std::move(parts)) {}

    const Views::ProfileViewData& Profile() const override { return m_profile; }
    void SetProfile(Views::ProfileViewData profile) override;
    const Engine::Event<>& OnGoToGlimmeraxAccount() const { return m_goToAccount; }
    /// Takes the spinner away.
    void Refresh() const { m_parts.spinner.SetVisible(false); }
    /// Without an account site to send the user to, its button is not offered.
    void SetGoToAccountOffered(bool offered) const { m_parts.goToGlimmeraxAccountButton.SetVisible(offered); }

private:
    void Start() override;
    void OnDestroy() override { m_subscriptions.clear(); }
    void Translate() const;

    Parts m_parts;
    Views::ProfileViewData m_profile;
    Engine::Event<> m_goToAccount;
    std::vector<Engine::Subscription> m_subscriptions;
};

/// Opens the class page and waits, asking the backend again and again, until the user has a class.
class UnconventionalOnboardingMenuController
    : public Controllers::ScreenControllerOf<UnconventionalOnboardingMenuView> {
public:
    UnconventionalOnboardingMenuController(Glimmerax::Analytics::IAnalytics& analytics,
                                           UnconventionalOnboardingMenuView& screen, std::string host,
                                           Glimmerax::AccountServices::UserDialog::IUserDialogManager& userDialog,
                                           Backend::IGroupService& groupService)
        : ScreenControllerOf(analytics, screen),
          m_host(std::move(host)),
          m_userDialog(userDialog),
          m_groupService(groupService)
    {}

    /// Without an account site it asks the backend from the start, since a class can only be made elsewhere.
    Engine::Task<> Play(Engine::CancellationToken cancellation) override;

    /// Seconds between two questions to the backend.
    double delayBetweenLoopIterations = 4;
    bool Polling() const { return m_loopRequest; }

private:
    void Start() override;
    void OnDestroy() override;
    Engine::Task<> GoToAccount();
    Engine::Task<> Poll();

    std::string m_host;
    Glimmerax::AccountServices::UserDialog::IUserDialogManager& m_userDialog;
    Backend::IGroupService& m_groupService;
    bool m_loopRequest = false;
    Engine::CancellationTokenSource m_dialog;
    Engine::Subscription m_pressed;
};

} // namespace Account::Login
