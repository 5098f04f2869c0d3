#pragma once

#include "account/session/teacher_mode.h"
#include "engine/scenes/scene_object.h"
#include "engine/ui/controls.h"
#include "foundation/appversion/app_version_manager.h"
#include "foundation/dialogs/account_dialogs.h"
#include "foundation/views/view_handlers.h"

namespace Account::UpdateNotifier {

using Glimmerax::AccountServices::AppVersion::Version;

enum class AppUpdateNotifierViewState { UpToDate = 0, AvailableUpdate = 1, AvailableUpdateSeen = 2 };

/// The small button that tells of a newer release, in one of three looks.
class IAppUpdateNotifierView {
public:
    virtual ~IAppUpdateNotifierView() = default;
    virtual const Engine::Event<>& OnClick() const = 0;
    virtual AppUpdateNotifierViewState State() const = 0;
    virtual void SetState(AppUpdateNotifierViewState state) = 0;
};

/// The notifier on screen: a round button whose animator takes the name of each look as its state, so that the
/// screen shows it; clicks are told while the object lives.
class AppUpdateNotifierView : public Engine::Component, public IAppUpdateNotifierView {
public:
    AppUpdateNotifierView(Engine::Button button, Yarv::ViewSystem::Animator animator,
                          AppUpdateNotifierViewState state = AppUpdateNotifierViewState::UpToDate)
        : m_button(std::move(button)), m_animator(std::move(animator)), m_state(state)
    {}

    const Engine::Event<>& OnClick() const override { return m_clicked; }
    AppUpdateNotifierViewState State() const override { return m_state; }
    /// The same look again does nothing.
    void SetState(AppUpdateNotifierViewState state) override;

    static const char* NameOf(AppUpdateNotifierViewState state);

private:
    void Awake() override;
    void OnDestroy() override { m_click.Dispose(); }

    Engine::Button m_button;
    Yarv::ViewSystem::Animator m_animator;
    AppUpdateNotifierViewState m_state;
    Engine::Event<> m_clicked;
    Engine::Subscription m_click;
};

/// Shows whether a newer release exists than the installed one and whether the user has seen it; a click tells of
/// it in a dialog. What the user last saw is kept in the host's store under "AppUpdateNotifierState".
class AppUpdateNotifierViewController : public Engine::IInitializable,
                                        public Engine::IDisposable,
                                        public Engine::TaskScope {
public:
    struct State {
        /// The release that the user last saw; empty counts as 0.0.0.
        std::string latestSeen;

        Version LatestSeenVersion() const;
        void SetLatestSeenVersion(const Version& version) { latestSeen = version.ToString(); }
        bool operator==(const State&) const = default;
    };

    static constexpr const char* StorageKey = "AppUpdateNotifierState";

    AppUpdateNotifierViewController(Yarv::Persistence::IFullDataStorage& storage,
                                    Glimmerax::AccountServices::AppVersion::AppVersionManager& versionManager,
                                    Glimmerax::AccountServices::UserDialog::IUserDialogManager& userDialog,
                                    IAppUpdateNotifierView& view);

    void Initialize() override;
    void Dispose() override;
    void LoadState();
    /// Gives the view its look, and writes what the user has seen.
    void Refresh();
    void OnAvailableUpdate(const Version& update);
    /// Nothing while disabled or up to date.
    void OnAppUpdateNotifierClick();

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    const State& MyState() const { return m_state; }

    static std::string AppUpdateAvailableTitle();
    std::string AppUpdateAvailableMessage() const;
    static std::string Accept();

    static void RegisterStoredType();

private:
    Engine::Task<> TellOfTheUpdate();

    Yarv::Persistence::IFullDataStorage& m_storage;
    Glimmerax::AccountServices::AppVersion::AppVersionManager& m_versionManager;
    Glimmerax::AccountServices::UserDialog::IUserDialogManager& m_userDialog;
    IAppUpdateNotifierView& m_view;
    State m_state;
    bool m_enabled = false;
    Engine::Subscription m_newRelease;
    Engine::Subscription m_click;
    Engine::CancellationTokenSource m_dialog;
};

void to_json(Engine::Json& json, const AppUpdateNotifierViewController::State& state);
void from_json(const Engine::Json& json, AppUpdateNotifierViewController::State& state);

/// Lets clicks on the notifier open its dialog only while teacher mode is on.
class AppUpdateNotifierTeacherMode : public Engine::IInitializable, public Engine::IDisposable {
public:
    AppUpdateNotifierTeacherMode(AppUpdateNotifierViewController& controller, TeacherMode& teacherMode)
        : m_controller(controller), m_teacherMode(teacherMode)
    {}

    void Initialize() override;
    void RefreshActivation(bool teacherMode) { m_controller.SetEnabled(teacherMode); }
    void Dispose() override { m_changes.Dispose(); }

private:
    AppUpdateNotifierViewController& m_controller;
    TeacherMode& m_teacherMode;
    Engine::Subscription m_changes;
};

/// Binds the notifier over the view that the scene binds, with its teacher-mode companion when asked; the companion
/// is bound last, so that it has the last word on whether clicks count.
namespace AppUpdateNotifierInstaller {
void Install(Engine::Container& container, bool onlyInTeacherMode);
}

} // namespace Account::UpdateNotifier
