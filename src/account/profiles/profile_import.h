#pragma once

#include "account/backend/backend_service.h"
#include "account/profiles/profile_settings.h"
#include "foundation/dialogs/account_dialogs.h"
#include "foundation/views/spinner.h"

namespace Account::Profiles {

enum class ProfileImportMode { Single = 0, Multiple = 1 };

struct ProfileImportSettings {
    ProfileImportMode importMode = ProfileImportMode::Single;
    /// The class page under the backend's host.
    std::string importPath = "classes";
};

/// The address of the backend's class page: the host, "/" and the path, with "https://" in front when it names no
/// scheme of its own.
std::string ProfileImportLink(const std::string& host, const std::string& importPath);

/// The view in which the user picks the students to import, one tab per class.
class IProfileImportView {
public:
    enum class ViewState { Waiting, Ready };

    virtual ~IProfileImportView() = default;
    virtual bool IsVisible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    /// Told the new visibility.
    virtual const Engine::Event<bool>& OnVisibleChanged() const = 0;
    /// Told the students that the user picked.
    virtual const Engine::Event<const std::vector<Views::ProfileViewData>&>& OnProfileImport() const = 0;
    virtual void SetViewState(ViewState state) = 0;
    virtual void Populate(std::vector<Views::ProfileViewData> students) = 0;
    virtual void Clear() = 0;
};

/// Imports the students of the signed-in account's classes as synchronised profiles whose ids are the students' own:
/// it lists them in the import view, and adds those that the user picks, one after the other, behind a spinner.
class ProfileImportController : public Engine::TaskScope {
public:
    /// The texts of its dialogs.
    struct Texts {
        std::string ok;
        std::string importButton;
        std::string noConnexionMessage;
        std::string somethingWrongMessage;
        std::string fullMessage;
    };

    /// The texts of the current user-interface language.
    static Texts LocalizedTexts();

    ProfileImportController(Backend::IGroupService& groupService,
                            Glimmerax::AccountServices::UserDialog::IUserDialogManager& userDialog,
                            Brimlo::Profiles::Synchronization::ISyncProfileManager& profileManager,
                            std::function<std::string()> cultureName,
                            Glimmerax::Views::Spinners::SpinnerView* spinnerView,
                            const ProfileAvatarBundle& avatarBundle, IProfileImportView& importView,
                            std::function<Texts()> texts = &LocalizedTexts);
    ~ProfileImportController();

    /// Raised at the end of every import run.
    const Engine::Event<>& OnProfileImport() const { return m_onProfileImport; }
    bool Importing() const { return m_importing; }
    /// Off while the device has no room for another profile: the Escape key and the return from sleep leave the
    /// import alone then.
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

    Engine::Task<> LaunchImportView();
    /// Takes the view down, unless a dialog is open.
    void OnEscape();
    /// The class list may have changed while the app slept.
    void OnApplicationResume();

    Engine::Task<> GetGroups();
    Engine::Task<> Import(std::vector<Views::ProfileViewData> profiles);
    Engine::Task<> SetDown(bool setVisible);

    /// The students of the classes, each once with every class that lists them, sorted by name in the order given.
    static std::vector<Views::ProfileViewData> StudentsOf(const std::vector<Backend::GroupInfo>& groups,
                                                          const Brimlo::Profiles::IProfileManager& profiles,
                                                          const Views::NameOrder& order);

private:
    void OnImportViewVisibleChange(bool visible);
    Engine::CancellationToken Renew();
    Engine::Task<bool> ShowDialog(std::string message, Engine::CancellationToken cancellation = {});

    Backend::IGroupService& m_groupService;
    Glimmerax::AccountServices::UserDialog::IUserDialogManager& m_userDialog;
    Brimlo::Profiles::Synchronization::ISyncProfileManager& m_profileManager;
    std::function<std::string()> m_cultureName;
    Glimmerax::Views::Spinners::SpinnerView* m_spinnerView;
    const ProfileAvatarBundle& m_avatarBundle;
    IProfileImportView& m_importView;
    std::function<Texts()> m_texts;
    Engine::Event<> m_onProfileImport;
    std::optional<Engine::CancellationTokenSource> m_cancellation;
    /// Cancelled when the controller goes, for the dialogs that it awaits.
    Engine::CancellationTokenSource m_destroyed;
    /// Counts the list loads and imports, so that one can tell whether a newer one replaced it.
    int m_generation = 0;
    bool m_importing = false;
    bool m_enabled = true;
    Engine::Subscription m_visibleChanged;
    Engine::Subscription m_picked;
};

} // namespace Account::Profiles
