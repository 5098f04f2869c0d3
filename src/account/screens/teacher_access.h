#pragma once

#include "account/session/teacher_mode.h"
#include "engine/scenes/handle.h"
#include "engine/tasks/cancellation.h"
#include "engine/ui/controls.h"
#include "foundation/analytics/analytics.h"
#include "foundation/transitions/transitioner_manager.h"
#include "foundation/views/view.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

/// The grown-up's door of the account host: a ten-key keypad that asks for a teacher code before something meant for
/// teachers opens, and the buttons that go through it.
namespace Account::TeacherAccess {

/// The keypad: ten keys that append their digit, and a delete key that clears what was typed. The digits go into a
/// field that opens no on-screen keyboard.
class CodeInputView : public Yarv::ViewSystem::View {
public:
    struct Parts {
        Engine::Text input;
        /// The rows of the ten keys; the view fills it.
        Engine::List keys;
        Engine::Button clear;
    };

    static constexpr int KeyCount = 10;
    static constexpr int DefaultCharacterLimit = 5;

    explicit CodeInputView(Parts parts) : m_parts(std::move(parts)) {}

    /// Told the code typed so far, at each key.
    const Engine::Event<int>& OnCodeChanged() const { return m_codeChanged; }
    /// Told when the typed code equals `code`.
    const Engine::Event<>& OnCodeValidated() const { return m_codeValidated; }

    /// The typed digits as a number, leading zeros lost; 0 when nothing has been typed.
    int CodeInput() const;
    /// The typed digits as a number, none when nothing has been typed.
    std::optional<int> TypedCode() const;
    void Clear();
    /// A key pressed: its digit is appended unless the field is full.
    void Type(int digit);

    /// The code that `OnCodeValidated` waits for, if any.
    std::optional<int> code;
    int characterLimit = DefaultCharacterLimit;

    /// What is typed goes when the keypad hides.
    Engine::Routine SetVisibleAnimation(bool visible) override;

private:
    void Start() override;
    void OnDestroy() override;

    Parts m_parts;
    std::string m_digits;
    Engine::Subscription m_clearClicked;
    std::vector<Engine::Subscription> m_keysTouched;
    Engine::Event<int> m_codeChanged;
    Engine::Event<> m_codeValidated;
};

/// One key of the keypad: its row of the list, the digit it types, and the button that types it.
class CodeInputKeyView : public Yarv::ViewSystem::View {
public:
    CodeInputKeyView(Engine::ListRow row, Engine::Button button) : m_row(std::move(row)), m_button(std::move(button)) {}

    const Engine::Event<CodeInputKeyView&>& OnTouched() const { return m_touched; }
    int Value() const { return m_value; }
    /// Writes the digit on the key; its maker names the key's object after it.
    void SetValue(int value);

private:
    void Start() override;
    void OnDestroy() override;

    Engine::ListRow m_row;
    Engine::Button m_button;
    Engine::Subscription m_clicked;
    Engine::Event<CodeInputKeyView&> m_touched;
    int m_value = 0;
};

/// The keypad's panel: an explanation that says which code of the list is in force, the keypad, and a close button
/// that refuses. Pressing beside the panel closes it too.
class TeacherCodeView : public Yarv::ViewSystem::View {
public:
    struct Parts {
        Engine::Text explanation;
        Engine::Button close;
        Engine::Button overlay;
    };

    TeacherCodeView(Parts parts, TeacherMode& teacherMode, CodeInputView& inputView)
        : m_parts(std::move(parts)), m_teacherMode(teacherMode), m_inputView(inputView)
    {}

    std::optional<int> Code() const { return m_inputView.TypedCode(); }
    void Clear() { m_inputView.Clear(); }
    const std::string& Explanation() const { return m_explanation; }
    void SetExplanation(std::string explanation);
    /// Shows the explanation with the place of the code in force.
    void Refresh();

private:
    void Start() override;
    void OnDestroy() override;

    Parts m_parts;
    TeacherMode& m_teacherMode;
    CodeInputView& m_inputView;
    std::string m_explanation;
    std::vector<Engine::Subscription> m_subscriptions;
};

class TeacherAccessContext;

/// Asks for a teacher code on the keypad of the scene in which it is asked. It never switches teacher mode itself:
/// whoever asks does that when they want it. One request is answered at a time; a newer one takes over.
class TeacherModeViewController : public Engine::IInitializable, public Engine::IDisposable, public Engine::ITickable {
public:
    explicit TeacherModeViewController(TeacherMode& teacherMode) : m_teacherMode(teacherMode) {}

    /// Ends when access is granted, at once in teacher mode; fails with `OperationCanceledException` when the keypad
    /// closes without a good code, when the caller's token fires, when a newer request starts, when Space goes down,
    /// and where no keypad is.
    Engine::Task<> RequestAccess(Engine::CancellationToken cancellation);
    bool RequestPending() const { return m_pending != nullptr; }

    void StartContext(TeacherAccessContext& context);
    void StopContext(const TeacherAccessContext& context);

    void Initialize() override {}
    /// A grown-up's way out: Space gives up the pending request.
    void Tick() override;
    void Dispose() override;

private:
    /// Empty input never passes.
    bool Passes(std::optional<int> code) const { return code && m_teacherMode.CheckCode(*code); }

    TeacherMode& m_teacherMode;
    Engine::Handle<TeacherAccessContext> m_context;
    std::shared_ptr<Engine::CancellationTokenSource> m_pending;
};

/// Makes its scene's keypad the one that teacher-code requests show, for as long as it lives.
class TeacherAccessContext : public Engine::Component {
public:
    TeacherAccessContext(TeacherModeViewController& teacherAccess, TeacherCodeView& view)
        : m_teacherAccess(teacherAccess), m_view(view)
    {}

    TeacherCodeView* View() const { return m_view.Get(); }

private:
    void Start() override { m_teacherAccess.StartContext(*this); }
    void OnDestroy() override { m_teacherAccess.StopContext(*this); }

    TeacherModeViewController& m_teacherAccess;
    Engine::Handle<TeacherCodeView> m_view;
};

/// A button that loads a scene, after the teacher code unless teacher mode is on. While a request or the load is
/// under way, further presses do nothing.
class TeacherModeSceneLoader : public Engine::Component {
public:
    /// Replaces the current scenes with the one named.
    using SceneLoad = std::function<Engine::Task<>(std::string scene)>;

    TeacherModeSceneLoader(TeacherModeViewController& teacherAccess, TeacherMode& teacherMode,
                           Glimmerax::Transitions::ITransitionerManager& transitionerManager, SceneLoad loadScene,
                           Engine::Button button, std::string sceneToLoad)
        : m_teacherAccess(teacherAccess),
          m_teacherMode(teacherMode),
          m_transitionerManager(transitionerManager),
          m_loadScene(std::move(loadScene)),
          m_button(std::move(button)),
          m_sceneToLoad(std::move(sceneToLoad))
    {}

    bool RequestInProgress() const { return m_requestInProgress; }

private:
    void Start() override;
    void OnDestroy() override;
    Engine::Task<> Load();

    TeacherModeViewController& m_teacherAccess;
    TeacherMode& m_teacherMode;
    Glimmerax::Transitions::ITransitionerManager& m_transitionerManager;
    SceneLoad m_loadScene;
    Engine::Button m_button;
    std::string m_sceneToLoad;
    bool m_requestInProgress = false;
    Engine::CancellationTokenSource m_destroyed;
    Engine::Subscription m_clicked;
};

struct TeacherModeTogglePictures {
    std::string active = "Images/Account/TeacherOn";
    std::string inactive = "Images/Account/TeacherOff";
};

/// The teacher-mode switch: off at once, on only after the teacher code. It shows the state it set, and that of its
/// start; changes made elsewhere show when the scene is next loaded.
class TeacherModeToggle : public Engine::Component {
public:
    using Pictures = TeacherModeTogglePictures;

    TeacherModeToggle(TeacherModeViewController& teacherAccess, TeacherMode& teacherMode,
                      Glimmerax::Analytics::IAnalytics& analytics, Engine::Button toggle, Engine::Image image,
                      Pictures pictures = {})
        : m_teacherAccess(teacherAccess),
          m_teacherMode(teacherMode),
          m_analytics(analytics),
          m_toggle(std::move(toggle)),
          m_image(std::move(image)),
          m_pictures(std::move(pictures))
    {}

private:
    void Start() override;
    void OnDestroy() override;
    Engine::Task<> Switch();
    void SetTeacherMode(bool active);
    void Show(bool active) const;

    TeacherModeViewController& m_teacherAccess;
    TeacherMode& m_teacherMode;
    Glimmerax::Analytics::IAnalytics& m_analytics;
    Engine::Button m_toggle;
    Engine::Image m_image;
    Pictures m_pictures;
    bool m_asking = false;
    Engine::CancellationTokenSource m_destroyed;
    Engine::Subscription m_clicked;
    Engine::Subscription m_changed;
};

} // namespace Account::TeacherAccess
