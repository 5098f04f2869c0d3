#include "foundation/dialogs/family_dialogs.h"

#include "engine/scenes/scene_manager.h"

namespace Brimlo::Family::UserDialogSystem {

using namespace Engine;

namespace {

template <class T>
T Cast(const std::string& key, const DialogParameters::Value& value)
{
    if (const T* held = std::get_if<T>(&value))
        return *held;
    throw InvalidCastException{"The dialog parameter '" + key + "' is not a " + Yarv::Core::ShortNameOf(typeid(T))};
}

} // namespace

bool DialogParameters::HasValue(const std::string& key) const
{
    return Contains(key) && !std::holds_alternative<std::monostate>(m_values.at(key));
}

std::string DialogParameters::GetText(const std::string& key) const
{
    if (!Contains(key))
        throw KeyNotFoundException{"The given key '" + key + "' was not present in the dialog's parameters."};
    return HasValue(key) ? Cast<std::string>(key, m_values.at(key)) : std::string{};
}

bool DialogParameters::GetFlag(const std::string& key) const
{
    return Contains(key) && Cast<bool>(key, m_values.at(key));
}

UserDialogManager& UserDialogManager::Create(SceneObject& parent)
{
    auto& manager = parent.CreateChild("UserDialogManager").AddComponent<UserDialogManager>();
    manager.Object().CreateChild("UserChoiceDialogProvider").AddComponent<UserChoiceDialogProvider>(manager);
    return manager;
}

SceneObject& UserDialogSettings::Place(const Dialogs::DialogTemplate& dialogTemplate) const
{
    if (userDialogContainer)
        return dialogTemplate.Instantiate(*userDialogContainer);

    SceneObject& canvas = Scenes().Active().CreateObject("DialogCanvas");
    try {
        canvas.AddComponent<ControlScreen>(canvasTemplateResourcePath);
        dialogTemplate.Instantiate(canvas);
    } catch (...) {
        canvas.Destroy();
        throw;
    }
    return canvas;
}

void UserChoiceDialog::OnRequestSubscribed(const DialogParameters& parameters)
{
    const auto cancel = [this] { Answer(false); };
    const bool closable = parameters.Contains("closeButton");
    m_controls.cancelButton.SetVisible(Cancellable());
    m_controls.closeButton.SetVisible(closable);
    m_controls.overlayButton.SetInteractable(Cancellable() || closable);

    m_controls.okButton.SetCaption(parameters.GetText("ok"));
    m_controls.OnClick(m_controls.okButton, [this] { Answer(true); });
    if (parameters.GetFlag("isDestructive"))
        m_controls.okButton.Set("tint", "#ff0000");
    if (Cancellable()) {
        m_controls.cancelButton.SetCaption(parameters.GetText("cancel"));
        m_controls.OnClick(m_controls.cancelButton, cancel);
    }
    if (closable) {
        m_controls.OnClick(m_controls.closeButton, cancel);
        m_controls.OnClick(m_controls.overlayButton, cancel);
    }
    m_controls.progress->SetActive(parameters.GetFlag("progress"));
}

namespace UserChoiceDialogExtension {

Task<bool> RequestAlert(IUserDialogManager& manager, const std::string& message, const std::string& ok,
                        const CancellationToken& cancellation)
{
    return manager.Request<bool>({{"message", message}, {"ok", ok}}, cancellation);
}

Task<bool> RequestAlert(IUserDialogManager& manager, const std::string& title, const std::string& message,
                        const std::string& ok, const CancellationToken& cancellation)
{
    return manager.Request<bool>({{"title", title}, {"message", message}, {"ok", ok}}, cancellation);
}

Task<bool> RequestCancellableAlert(IUserDialogManager& manager, const std::string& message, const std::string& ok,
                                   const CancellationToken& cancellation)
{
    return manager.Request<bool>({{"message", message}, {"ok", ok}, {"closeButton", true}}, cancellation);
}

Task<bool> RequestChoice(IUserDialogManager& manager, const std::string& title, const std::string& message,
                         const std::string& ok, const std::optional<std::string>& cancel, ChoiceOptions options,
                         const CancellationToken& cancellation)
{
    return manager.Request<bool>({{"title", title},
                                  {"message", message},
                                  {"ok", ok},
                                  {"cancel", cancel ? DialogParameters::Value{*cancel} : DialogParameters::Value{}},
                                  {"progress", options.progress},
                                  {"isDestructive", options.isDestructive}},
                                 cancellation);
}

} // namespace UserChoiceDialogExtension
} // namespace Brimlo::Family::UserDialogSystem
