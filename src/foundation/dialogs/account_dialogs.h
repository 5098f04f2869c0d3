#pragma once

#include "foundation/dialogs/choice_controls.h"

/// The dialog service of the account host.
namespace Glimmerax::AccountServices::UserDialog {

struct DialogRequest {
    std::string title;
    std::string message;
    std::string ok;
    /// Without this caption the dialog cannot be cancelled.
    std::string cancel;
    /// Read by the dialog of the answer's type: the choice dialog shows its progress indicator for a first value of
    /// true.
    std::vector<Dialogs::DialogValue> args;
};

using Dialogs::IUserDialog;
using Dialogs::IUserDialogProvider;
using IUserDialogManager = Dialogs::IDialogManager<DialogRequest>;

class UserDialogManager : public Dialogs::DialogManager<DialogRequest>, public Engine::IInitializable {
public:
    /// Makes a manager, with the provider of the choice dialog below it, as a child of the given object.
    static UserDialogManager& Create(Engine::SceneObject& parent);

    /// Registers `providers`. A provider that is a component registers itself.
    void Initialize() override;
    Engine::SceneObject& Container() const { return Object(); }

    std::vector<IUserDialogProvider*> providers;
};

/// The base of this service's dialogs. Its screen has the labels "title" and "message".
template <class T>
class UserDialog : public Dialogs::TypedDialog<T, DialogRequest> {
protected:
    explicit UserDialog(const Engine::ControlScreen& screen)
        : m_title(screen.Find(Dialogs::TitlePart)), m_message(screen.Find(Dialogs::MessagePart))
    {}

private:
    void ShowTexts(const DialogRequest& request) override
    {
        this->m_cancellable = !request.cancel.empty();
        m_title.SetValue(request.title);
        m_message.SetValue(request.message);
    }

    Engine::Text m_title;
    Engine::Text m_message;
};

/// Its dialogs are children of its object.
template <class T>
class UserDialogProvider : public Dialogs::DialogProvider<T, DialogRequest> {
public:
    UserDialogProvider(UserDialogManager& manager, Dialogs::DialogTemplate userDialogTemplate)
        : Dialogs::DialogProvider<T, DialogRequest>(manager, std::move(userDialogTemplate))
    {}

private:
    Engine::SceneObject& CreateDialog(const Dialogs::DialogTemplate& dialogTemplate) override
    {
        return dialogTemplate.Instantiate(this->Object());
    }
};

namespace UserDialogSystemInstaller {

/// Binds the manager as `IUserDialogManager`, and gives it the providers that the container binds by now.
void Install(Engine::Container& container, UserDialogManager& manager);
void Uninstall(Engine::Container& container);

} // namespace UserDialogSystemInstaller

namespace Choice {

/// Answers true for the confirm button. Escape cancels or, where there is no cancelling, confirms.
class UserChoiceDialog : public UserDialog<bool> {
public:
    UserChoiceDialog(Engine::SceneObject& object, const Engine::ControlScreen& screen)
        : UserDialog(screen), m_controls(object, screen)
    {}

private:
    void OnRequestSubscribed(const DialogRequest& request) override;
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

/// Without a cancel caption it is an alert with a single button.
Engine::Task<bool> RequestChoice(IUserDialogManager& manager, std::string title, std::string message, std::string ok,
                                 std::string cancel = {}, const Engine::CancellationToken& cancellation = {});
Engine::Task<bool> RequestChoice(IUserDialogManager& manager, std::string title, std::string message, std::string ok,
                                 std::string cancel, bool progress, const Engine::CancellationToken& cancellation = {});

} // namespace UserChoiceDialogExtension
} // namespace Choice
} // namespace Glimmerax::AccountServices::UserDialog
