#include "foundation/dialogs/account_dialogs.h"

namespace Glimmerax::AccountServices::UserDialog {

using Engine::CancellationToken;
using Engine::Task;

UserDialogManager& UserDialogManager::Create(Engine::SceneObject& parent)
{
    auto& manager = parent.CreateChild("UserDialogManager").AddComponent<UserDialogManager>();
    manager.Container().CreateChild("UserChoiceDialogProvider").AddComponent<Choice::UserChoiceDialogProvider>(manager);
    return manager;
}

void UserDialogManager::Initialize()
{
    for (IUserDialogProvider* provider : providers)
        AddProvider(*provider);
}

void UserDialogSystemInstaller::Install(Engine::Container& container, UserDialogManager& manager)
{
    manager.providers = container.ResolveAll<IUserDialogProvider>();
    container.BindInstance(std::shared_ptr<UserDialogManager>{manager.shared_from_this(), &manager})
        .As<IUserDialogManager, Engine::IInitializable, Engine::IDisposable>();
}

void UserDialogSystemInstaller::Uninstall(Engine::Container& container)
{
    container.Unbind<IUserDialogManager>();
}

namespace Choice {

void UserChoiceDialog::OnRequestSubscribed(const DialogRequest& request)
{
    m_controls.cancelButton.SetVisible(Cancellable());
    m_controls.closeButton.SetVisible(Cancellable());
    m_controls.overlayButton.SetInteractable(Cancellable());

    m_controls.okButton.SetCaption(request.ok);
    m_controls.OnClick(m_controls.okButton, [this] { Answer(true); });
    if (Cancellable()) {
        m_controls.cancelButton.SetCaption(request.cancel);
        for (const auto& button : {m_controls.cancelButton, m_controls.closeButton, m_controls.overlayButton})
            m_controls.OnClick(button, [this] { Answer(false); });
    }

    const bool* progress = request.args.empty() ? nullptr : std::get_if<bool>(&request.args.front());
    m_controls.progress->SetActive(progress && *progress);
}

Task<bool> UserChoiceDialogExtension::RequestChoice(IUserDialogManager& manager, std::string title, std::string message,
                                                    std::string ok, std::string cancel,
                                                    const CancellationToken& cancellation)
{
    return manager.Request<bool>({std::move(title), std::move(message), std::move(ok), std::move(cancel)},
                                 cancellation);
}

Task<bool> UserChoiceDialogExtension::RequestChoice(IUserDialogManager& manager, std::string title, std::string message,
                                                    std::string ok, std::string cancel, bool progress,
                                                    const CancellationToken& cancellation)
{
    return manager.Request<bool>({std::move(title), std::move(message), std::move(ok), std::move(cancel), {progress}},
                                 cancellation);
}

} // namespace Choice
} // namespace Glimmerax::AccountServices::UserDialog
