#pragma once

#include "account/profiles/profile_import.h"
#include "account/profiles/profile_management_settings.h"
#include "account/profiles/synchronization_status.h"
#include "account/screens/onboarding_menus.h"
#include "account/screens/profile_views.h"
#include "account/session/login_access_controller.h"
#include "engine/scenes/scene.h"
#include "foundation/analytics/analytics.h"
#include "foundation/transitions/transitioner_manager.h"
#include "localisation/locales/locale_manager.h"
#include "profiles/sync/synchronizer_manager.h"

namespace Account::Views {

/// Handles a click once no other has come for a while: of a burst, only the last click counts.
class QuietClick {
public:
    QuietClick(Engine::TaskScope& scope, double delay, std::function<void()> handler)
        : m_scope(scope), m_delay(delay), m_handler(std::move(handler))
    {}
    void Click();

private:
    Engine::TaskScope& m_scope;
    double m_delay;
    std::function<void()> m_handler;
    int m_clicks = 0;
};

/// The class import over the management screen: the tabs of the classes, the rows of their pupils, the link to the
/// class page, and the button that imports the pupils picked.
class ProfileImportView : public Engine::Component, public Profiles::IProfileImportView {
public:
    struct Parts {
        Engine::Control root;
        Engine::Button close;
        Engine::List tabs;
        Engine::List students;
        Engine::Control empty;
        Engine::Control waiting;
        Engine::Button link;
        Engine::Text linkText;
        Engine::Button importMultiple;
    };

    ProfileImportView(Parts parts, std::string backendHost, Profiles::ProfileImportSettings settings);

    bool IsVisible() const override { return m_visible; }
    void SetVisible(bool visible) override;
    const Engine::Event<bool>& OnVisibleChanged() const override { return m_onVisibleChanged; }
    const Engine::Event<const std::vector<ProfileViewData>&>& OnProfileImport() const override
    {
        return m_onProfileImport;
    }
    ViewState State() const { return m_state; }
    void SetViewState(ViewState state) override;
    void Populate(std::vector<ProfileViewData> students) override;
    void Clear() override { m_multiList.Clear(); }

    ProfileMultiList& MultiList() { return m_multiList; }
    std::string Link() const { return m_parts.linkText.Value(); }

    static constexpr double ImportQuiet = 0.2;
    static constexpr double LinkQuiet = 0.1;
    /// The pupils' rows made in one frame: a class comes whole, and its 30 rows made at once would hold that frame
    /// far beyond its time.
    static constexpr int RowsAFrame = 2;

private:
    void Start() override;
    void Update() override;
    void ImportSelection();
    std::vector<ProfileViewData> Picked() const;

    Parts m_parts;
    std::string m_backendHost;
    Profiles::ProfileImportSettings m_settings;
    ProfileListView m_list;
    ProfileMultiList m_multiList;
    ViewState m_state = ViewState::Ready;
    bool m_visible = false;
    QuietClick m_importClick;
    QuietClick m_linkClick;
    std::vector<Engine::Subscription> m_subscriptions;
    Engine::Event<bool> m_onVisibleChanged;
    Engine::Event<const std::vector<ProfileViewData>&> m_onProfileImport;
};

/// The screen where a teacher or a parent looks after the profiles of the device: each row shows a profile with the
/// state of its synchronisation, and edits, synchronises or removes it; the class import adds profiles. A profile
/// leaves the device only once it is known to be in the cloud, or when the user says so.
class ProfileManagementController : public Engine::Component {
public:
    using Settings = ProfileManagementSettings;

    struct Parts {
        Engine::Button back;
        Engine::Button create;
        Engine::Button importLaunch;
        Engine::Control empty;
    };
    struct Services {
        LoginAccess::ILoginAccessController& loginAccess;
        Glimmerax::AccountServices::UserDialog::IUserDialogManager& userDialog;
        Yarv::Glocalization::LocaleManager& localeManager;
        Brimlo::Profiles::Synchronization::ISyncProfileManager& profileManager;
        Brimlo::Synchronization::ISynchronizerManager<Brimlo::Profiles::IProfile>& profileSynchronizerManager;
        const Profiles::ProfileAvatarBundle& profileAvatarBundle;
        Glimmerax::Analytics::IAnalytics& analytics;
        Glimmerax::Views::Spinners::SpinnerView& spinner;
        Glimmerax::Transitions::ITransitionerManager& transitionerManager;
    };

    /// The names of the rows' buttons.
    static constexpr const char* EditAction = "edit";
    static constexpr const char* DeleteAction = "delete";
    static constexpr const char* SynchronizeAction = "synchronize";
    static constexpr double ClickQuiet = 0.25;
    static constexpr double DeleteAnswerPause = 0.3;

    /// The creator makes a profile, the editor changes one: each is shown only while it is in use.
    struct Editors {
        ProfileEditorView& creator;
        ProfileEditorView& editor;
    };

    ProfileManagementController(Parts parts, Services services, Settings settings, ProfileListView& profileList,
                                Editors editors, Profiles::ProfileImportController& importController,
                                const Engine::Sound* removeSound);
    ~ProfileManagementController() override;

    void RefreshList();
    void RefreshCapacity();
    /// The row format of the management screen's list.
    static Engine::RowValues RowOf(const ProfileListItemView& item);

    Engine::Task<> PerformProfileAction(std::string id, std::string action);

private:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnEscape();
    void OnProfileRefreshed(const Brimlo::Profiles::ProfilePtr& profile);
    void OnProfileCreationRequest();
    void OnProfileCreationValidate(ProfileEditorView& view);
    void OnProfileCreationCancel();
    /// Starts the row's status following the profile's synchroniser, unless it does already.
    void FollowSynchronizer(const Brimlo::Profiles::ProfilePtr& profile);
    Engine::Task<> RefreshSynchronizationStatus(Brimlo::Profiles::ProfilePtr profile);
    void CancelRefreshStatus(const std::string& id);
    void CancelSynchronizations();
    Engine::Task<> Edit(std::string id);
    Engine::Task<> Delete(std::string id);
    Engine::Task<> Synchronize(std::string id);
    /// Removes the row and the profile's followed status, and keeps a current profile while there are any.
    void Removed(const std::string& id);
    Engine::Task<bool> Ask(std::string title, std::string message, std::string ok, std::string cancel);
    Engine::Task<> Leave();
    bool KnownSynchronized(const Brimlo::Profiles::IProfile& profile) const;

    Parts m_parts;
    Services m_services;
    Settings m_settings;
    ProfileListView& m_profileList;
    ProfileEditorView& m_creator;
    ProfileEditorView& m_editor;
    Profiles::ProfileImportController& m_importController;
    const Engine::Sound* m_removeSound;
    std::map<std::string, std::optional<Engine::CancellationTokenSource>> m_profileCancellationMap;
    Engine::CancellationTokenSource m_destroyed;
    QuietClick m_backClick;
    QuietClick m_createClick;
    QuietClick m_importClick;
    std::vector<Engine::Subscription> m_subscriptions;
    Engine::Subscription m_creation;
    Engine::Subscription m_creationCancel;
    /// Counts the edits that have opened the editor: only the last may take its validation.
    int m_edits = 0;
    bool m_leaving = false;
};

} // namespace Account::Views

namespace Account::Login::Screens {

inline constexpr std::string_view ProfileManagementScreen = "Screens/Account/ProfileManagement";
inline constexpr std::string_view ProfileImportScreen = "Screens/Account/ProfileImport";

/// What the management screen's controllers take of its two screens.
std::vector<Engine::ScreenContract> ProfileManagementContracts();
/// Builds the management screen and its class import in the scene, on the services of the container.
void BuildProfileManagement(Engine::Scene& scene, Engine::Container& container);
/// "ProfileManagement".
Engine::SceneDefinition ProfileManagementSceneDefinition();

} // namespace Account::Login::Screens
