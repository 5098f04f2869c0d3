#pragma once

#include "account/backend/backend_service.h"
#include "account/profiles/profile_view_data.h"
#include "account/screens/profile_views.h"
#include "account/screens/teacher_access.h"
#include "account/session/teacher_mode.h"
#include "engine/tasks/cancellation.h"
#include "engine/ui/controls.h"
#include "foundation/accessibility/accessibility_manager.h"
#include "foundation/analytics/analytics.h"
#include "foundation/views/view.h"
#include "localisation/locales/locale_manager.h"

#include <optional>

/// The dialogs that the status menu's entries open, and what each does when the user confirms it.
namespace Account::StatusMenu::Views {

/// A panel in the scene that asks one question: a message (with the shown profile's name as {0}), an optional title,
/// and up to three answers. Confirming leaves it shown, so that the one who acts on it decides; its close button, its
/// overlay and its "no" hide it.
class LoginAccessSimpleDialogView : public Yarv::ViewSystem::View,
                                    public Account::Views::IProfileView,
                                    public Yarv::Glocalization::ILocaleHandler {
public:
    enum class ViewState { Interactive = 0, Waiting = 1 };

    struct Parts {
        std::optional<Engine::Text> title;
        Engine::Text message;
        Engine::Button closeButton;
        std::optional<Engine::Button> overlayButton;
        Engine::Button yesButton;
        Engine::Button noButton;
        Engine::Button maybeButton;
        Engine::Control spinner;
    };
    /// The keys of its texts. A button without a key is not offered.
    struct Texts {
        std::string titleKey;
        std::string messageKey = "Glimmerax.StatusMenu.ChangeClassDialogMessage";
        std::string yesKey;
        std::string noKey;
        std::string maybeKey;
    };

    LoginAccessSimpleDialogView(Parts parts, Texts texts, Yarv::Glocalization::LocaleManager& localeManager)
        : m_parts(std::move(parts)), m_texts(std::move(texts)), m_localeManager(localeManager)
    {}

    const Engine::Event<>& OnValidate() const { return m_validate; }
    const Engine::Event<>& OnClose() const { return m_close; }
    const Engine::Event<>& OnCancel() const { return m_cancel; }
    const Engine::Event<>& OnHesitate() const { return m_hesitate; }

    const Account::Views::ProfileViewData& Profile() const override { return m_profile; }
    void SetProfile(Account::Views::ProfileViewData profile) override;
    ViewState State() const { return m_state; }
    /// Waiting shows the spinner and takes the answers away until the view is interactive again.
    void SetState(ViewState state);
    virtual void TranslateUI();
    void OnLocaleSet(const Yarv::Glocalization::GlocalePtr&, const Yarv::Glocalization::GlocalePtr&) override
    {
        TranslateUI();
    }

private:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Parts m_parts;
    Texts m_texts;
    Yarv::Glocalization::LocaleManager& m_localeManager;
    Account::Views::ProfileViewData m_profile;
    ViewState m_state = ViewState::Interactive;
    Engine::Event<> m_validate;
    Engine::Event<> m_close;
    Engine::Event<> m_cancel;
    Engine::Event<> m_hesitate;
    std::vector<Engine::Subscription> m_subscriptions;
};

/// A code shown one character a cell.
class CodeDisplayerView {
public:
    explicit CodeDisplayerView(Engine::List cells) : m_cells(std::move(cells)) {}

    void Initialize(const std::string& code) const;
    /// The characters shown, in order.
    std::string Shown() const;

private:
    Engine::List m_cells;
};

/// Shows the join code of one class. Its overlay gives back the view that it was opened from; its close button does
/// not.
class ClassCodeDialogView : public Yarv::ViewSystem::View {
public:
    struct Parts {
        Engine::Text dialogMessage;
        Engine::Button closeButton;
        Engine::Button overlayButton;
        Engine::List code;
    };

    explicit ClassCodeDialogView(Parts parts) : m_parts(std::move(parts)), m_codeDisplayer(m_parts.code) {}

    const Engine::Event<>& OnClose() const { return m_close; }
    Yarv::ViewSystem::IView* LastView() const { return m_lastView; }
    void SetLastView(Yarv::ViewSystem::IView* view) { m_lastView = view; }

    void Display(const Account::Views::ProfileViewData::Group& group);
    /// A class without a code shows "NULL", which a teacher recognises as a class the site has not finished.
    void Refresh(const Account::Views::ProfileViewData::Group& group) const;
    const CodeDisplayerView& CodeDisplayer() const { return m_codeDisplayer; }

private:
    void Start() override;
    void OnDestroy() override { m_subscriptions.clear(); }

    Parts m_parts;
    CodeDisplayerView m_codeDisplayer;
    Yarv::ViewSystem::IView* m_lastView = nullptr;
    Engine::Event<> m_close;
    std::vector<Engine::Subscription> m_subscriptions;
};

/// The classes of the shown profile, each with a button that shows its code.
class ClassesListView : public Yarv::ViewSystem::View, public Account::Views::IProfileView {
public:
    struct Parts {
        Engine::List classes;
        Engine::Button closeButton;
        Engine::Button overlayButton;
    };

    explicit ClassesListView(Parts parts) : m_parts(std::move(parts)) {}

    const Account::Views::ProfileViewData& Profile() const override { return m_profile; }
    void SetProfile(Account::Views::ProfileViewData profile) override;
    /// Told the class whose code was asked for.
    const Engine::Event<const Account::Views::ProfileViewData::Group&>& OnDisplayClassCode() const
    {
        return m_displayClassCode;
    }

private:
    void Start() override;
    void OnDestroy() override;
    void Fill();

    Parts m_parts;
    Account::Views::ProfileViewData m_profile;
    bool m_started = false;
    /// Whether the rows are those of the profile.
    bool m_filled = false;
    Engine::Event<const Account::Views::ProfileViewData::Group&> m_displayClassCode;
    std::vector<Engine::Subscription> m_subscriptions;
    std::vector<Engine::Subscription> m_rowClicks;
};

/// The accessibility switches: navigation, the reader (only while navigation is on) and the reader's speech rate.
/// Showing the menu changes nothing.
class AccessibilitySettingMenuView : public Yarv::ViewSystem::View {
public:
    struct Parts {
        Engine::Toggle accessibilityToggler;
        Engine::Toggle accessibilityReaderToggler;
        Engine::Control speechRatioSlider;
        Engine::Button closeButton;
    };

    AccessibilitySettingMenuView(Parts parts, Glimmerax::Accessibility::AccessibilityManager& accessibilityManager,
                                 Glimmerax::Analytics::IAnalytics& analytics)
        : m_parts(std::move(parts)), m_manager(accessibilityManager), m_analytics(analytics)
    {}

private:
    void Start() override;
    void OnDestroy() override { m_subscriptions.clear(); }
    void AccessibilityChanged(bool enable);
    void ReaderChanged(bool enable);

    Parts m_parts;
    Glimmerax::Accessibility::AccessibilityManager& m_manager;
    Glimmerax::Analytics::IAnalytics& m_analytics;
    std::vector<Engine::Subscription> m_subscriptions;
};

} // namespace Account::StatusMenu::Views

namespace Account::StatusMenu::Controllers {

/// Opens one page of the account site in the browser once the user confirms its dialog, and tells analytics first.
/// The dialog stays, so that the user sees what was opened.
class OpenPageDialogController : public Engine::Component {
public:
    OpenPageDialogController(Views::LoginAccessSimpleDialogView& simpleDialogView,
                             Glimmerax::Analytics::IAnalytics& analytics, std::string eventName, std::string address)
        : m_dialog(simpleDialogView),
          m_analytics(analytics),
          m_eventName(std::move(eventName)),
          m_address(std::move(address))
    {}

private:
    void Start() override;
    void OnDestroy() override { m_validated = {}; }

    Views::LoginAccessSimpleDialogView& m_dialog;
    Glimmerax::Analytics::IAnalytics& m_analytics;
    std::string m_eventName;
    std::string m_address;
    Engine::Subscription m_validated;
};

/// The quit entry's dialog: a yes ends the program.
class ApplicationQuitDialogController : public Engine::Component {
public:
    ApplicationQuitDialogController(Views::LoginAccessSimpleDialogView& simpleDialogView,
                                    Glimmerax::Analytics::IAnalytics& analytics)
        : m_dialog(simpleDialogView), m_analytics(analytics)
    {}

    static constexpr const char* QuitEvent = "Quit Application";

private:
    void Start() override;
    void OnDestroy() override { m_validated = {}; }

    Views::LoginAccessSimpleDialogView& m_dialog;
    Glimmerax::Analytics::IAnalytics& m_analytics;
    Engine::Subscription m_validated;
};

/// The join-a-class entry's dialog, which has nothing to do yet beyond saying that it was confirmed.
class JoinNewClassLoginAccessDialogController : public Engine::Component {
public:
    explicit JoinNewClassLoginAccessDialogController(Views::LoginAccessSimpleDialogView& simpleDialogView)
        : m_dialog(simpleDialogView)
    {}

private:
    void Start() override;
    void OnDestroy() override { m_validated = {}; }

    Views::LoginAccessSimpleDialogView& m_dialog;
    Engine::Subscription m_validated;
};

/// Tells that the program is too old; a grown-up may then open the catalogue where the new version is, behind the
/// teacher code unless teacher mode is on.
class OutdatedAppDialogController : public Engine::Component {
public:
    OutdatedAppDialogController(Views::LoginAccessSimpleDialogView& simpleDialogView, TeacherMode& teacherMode,
                                TeacherAccess::TeacherModeViewController* teacherAccess, TeacherWebSettings settings)
        : m_dialog(simpleDialogView),
          m_teacherMode(teacherMode),
          m_teacherAccess(teacherAccess),
          m_settings(std::move(settings))
    {}

    void DisplayDialog() const { m_dialog.SetVisible(true); }

private:
    void Start() override;
    void OnDestroy() override;
    Engine::Task<> OpenCatalog();

    Views::LoginAccessSimpleDialogView& m_dialog;
    TeacherMode& m_teacherMode;
    TeacherAccess::TeacherModeViewController* m_teacherAccess;
    TeacherWebSettings m_settings;
    Engine::CancellationTokenSource m_lifetime;
    Engine::Subscription m_validated;
};

/// Shows a class's join code as the user backend knows it now, or as the device knows it when the backend does not
/// answer in time.
class ClassCodeDialogController : public Engine::Component {
public:
    ClassCodeDialogController(Views::ClassCodeDialogView& screen, Backend::IGroupService& groupService)
        : m_screen(screen), m_groupService(groupService)
    {}

    Engine::Task<> DisplayClassCode(Account::Views::ProfileViewData::Group group, Yarv::ViewSystem::IView* lastView);

    /// Milliseconds that the backend has to answer.
    static constexpr int RequestTimeoutMilliseconds = 3000;

private:
    Views::ClassCodeDialogView& m_screen;
    Backend::IGroupService& m_groupService;
};

/// The buttons of the list of classes: each shows its class's code, with the list to come back to.
class DisplayClassCodeButton : public Engine::Component {
public:
    DisplayClassCodeButton(Views::ClassesListView& classesListView,
                           ClassCodeDialogController& classCodeDialogController, Yarv::ViewSystem::IView* waitingView)
        : m_classesList(classesListView), m_classCodeDialog(classCodeDialogController), m_waitingView(waitingView)
    {}

private:
    void Start() override;
    void OnDestroy() override { m_pressed = {}; }
    Engine::Task<> Display(Account::Views::ProfileViewData::Group group);

    Views::ClassesListView& m_classesList;
    ClassCodeDialogController& m_classCodeDialog;
    Yarv::ViewSystem::IView* m_waitingView;
    Engine::Subscription m_pressed;
};

} // namespace Account::StatusMenu::Controllers
