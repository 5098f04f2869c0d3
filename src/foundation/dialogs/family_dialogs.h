#pragma once

#include "foundation/dialogs/choice_controls.h"

/// The dialog service of the family host.
namespace Brimlo::Family::UserDialogSystem {

namespace Dialogs = Glimmerax::Dialogs;

/// The named parameters of a request. Every dialog reads "title", "message" and "cancel".
class DialogParameters {
public:
    using Value = Dialogs::DialogValue;

    DialogParameters(std::initializer_list<std::pair<const std::string, Value>> values = {}) : m_values(values) {}

    bool Contains(const std::string& key) const { return m_values.contains(key); }
    /// Present, and not null.
    bool HasValue(const std::string& key) const;
    /// Null gives the empty text. Throws `KeyNotFoundException`, or `InvalidCastException` for another type.
    std::string GetText(const std::string& key) const;
    /// False for a missing key. Throws `InvalidCastException` for another type.
    bool GetFlag(const std::string& key) const;

private:
    std::map<std::string, Value> m_values;
};

using Dialogs::IUserDialog;
using Dialogs::IUserDialogProvider;
using IUserDialogManager = Dialogs::IDialogManager<DialogParameters>;

/// The host's composition root holds it, and hands it to its screens and to the providers of its dialogs.
class UserDialogManager : public Dialogs::DialogManager<DialogParameters> {
public:
    /// Makes a manager, with the provider of the choice dialog below it, as a child of the given object.
    static UserDialogManager& Create(Engine::SceneObject& parent);
};

struct UserDialogSettings {
    /// The parent of the dialogs. Without one, each gets a canvas of its own at the root of the active scene.
    Engine::Handle<Engine::SceneObject> userDialogContainer;
    std::string canvasTemplateResourcePath = "Screens/DialogCanvas";

    /// Gives the outermost object that it made.
    Engine::SceneObject& Place(const Dialogs::DialogTemplate& dialogTemplate) const;
};

/// The base of this service's dialogs.
template <class T>
class UserDialog : public Dialogs::TypedDialog<T, DialogParameters> {
protected:
    UserDialog(std::optional<Engine::Text> title, std::optional<Engine::Text> message)
        : m_title(std::move(title)), m_message(std::move(message))
    {}

private:
    void ShowTexts(const DialogParameters& parameters) override
    {
        this->m_cancellable = parameters.HasValue("cancel");
        if (m_title)
            m_title->SetVisible(parameters.Contains("title"));
        if (m_title && parameters.Contains("title"))
            m_title->SetValue(parameters.GetText("title"));
        if (m_message && parameters.Contains("message"))
            m_message->SetValue(parameters.GetText("message"));
    }

    std::optional<Engine::Text> m_title;
    std::optional<Engine::Text> m_message;
};

/// Places its dialogs as its settings say.
template <class T>
class UserDialogProvider : public Dialogs::DialogProvider<T, DialogParameters> {
public:
    using Dialogs::DialogProvider<T, DialogParameters>::DialogProvider;

    UserDialogSettings settings;

private:
    Engine::SceneObject& CreateDialog(const Dialogs::DialogTemplate& dialogTemplate) override
    {
        return settings.Place(dialogTemplate);
    }
};

/// Answers true for the confirm button. It needs "ok", and also reads "closeButton", "progress" and "isDestructive".
/// Escape cancels or, without a "cancel", confirms.
class UserChoiceDialog : public UserDialog<bool> {
public:
    UserChoiceDialog(Engine::SceneObject& object, const Engine::ControlScreen& screen)
        : UserDialog(screen.Find(Dialogs::TitlePart), screen.Find(Dialogs::MessagePart)), m_controls(object, screen)
    {}

private:
    void OnRequestSubscribed(const DialogParameters& parameters) override;
    void OnRequestDisposed() override { m_controls.ClearListeners(); }
    void OnRequestEscaped() override { Answer(!Cancellable()); }

    Dialogs::ChoiceControls m_controls;
};

class UserChoiceDialogProvider : public UserDialogProvider<bool> {
public:
    explicit UserChoiceDialogProvider(UserDialogManager& manager)
        : UserDialogProvider(manager, Dialogs::ChoiceControls::TemplateOf<UserChoiceDialog>())
    {}
};

namespace UserChoiceDialogExtension {

struct ChoiceOptions {
    bool progress = false;
    /// Paints the confirm button red.
    bool isDestructive = false;
};

Engine::Task<bool> RequestAlert(IUserDialogManager& manager, const std::string& message, const std::string& ok,
                                const Engine::CancellationToken& cancellation = {});
Engine::Task<bool> RequestAlert(IUserDialogManager& manager, const std::string& title, const std::string& message,
                                const std::string& ok, const Engine::CancellationToken& cancellation = {});
/// An alert whose close button and backdrop answer false.
Engine::Task<bool> RequestCancellableAlert(IUserDialogManager& manager, const std::string& message,
                                           const std::string& ok, const Engine::CancellationToken& cancellation = {});
Engine::Task<bool> RequestChoice(IUserDialogManager& manager, const std::string& title, const std::string& message,
                                 const std::string& ok, const std::optional<std::string>& cancel,
                                 ChoiceOptions options = {}, const Engine::CancellationToken& cancellation = {});

} // namespace UserChoiceDialogExtension
} // namespace Brimlo::Family::UserDialogSystem
