#pragma once

#include "engine/tasks/waiting.h"
#include "foundation/dialogs/dialog_manager.h"
#include "foundation/dialogs/dialog_view.h"

namespace Glimmerax::Dialogs {

/// How to make a dialog.
struct DialogTemplate {
    /// Its screen.
    std::string resourcePath;
    /// Adds the dialog and its helpers to the object that shows the screen.
    std::function<void(Engine::SceneObject&, const Engine::ControlScreen&)> addComponents;

    /// Makes a child of the given object, inside that object's screen if it has one.
    Engine::SceneObject& Instantiate(Engine::SceneObject& parent) const;
};

/// Makes a dialog for each request, and destroys it when it has had time to hide. It registers with its manager in its
/// first frame, and unregisters when it is destroyed.
template <class T, class Parameters>
class DialogProvider : public Engine::Component, public ITypedDialogProvider<T, Parameters> {
public:
    DialogProvider(DialogManager<Parameters>& manager, DialogTemplate dialogTemplate)
        : m_manager(manager), m_template(std::move(dialogTemplate))
    {}

    Engine::Task<T> Request(Parameters parameters, Engine::CancellationToken cancellation) override
    {
        cancellation.ThrowIfCancellationRequested();
        Engine::SceneObject& instance = CreateDialog(m_template);
        std::erase_if(m_instances, [](const auto& older) { return !older; });
        m_instances.emplace_back(instance);

        const auto found = instance.GetComponentsInChildren<TypedDialog<T, Parameters>>();
        if (found.empty()) {
            instance.Destroy();
            throw Engine::InvalidOperationException{"The template " + m_template.resourcePath +
                                                    " is not of the adequate type UserDialog<" +
                                                    Yarv::Core::ShortNameOf(typeid(T)) + ">"};
        }
        const Engine::Handle<TypedDialog<T, Parameters>> dialog = found.front();
        const Engine::Handle<Engine::SceneObject> toDestroy = instance;
        dialog->SetVisible(true);
        const auto answer = dialog->DisplayRequest(parameters);
        const auto registration = cancellation.Register([dialog] { Close(dialog); });

        const auto outcome = co_await Engine::Settle(answer);
        TearDown(dialog, toDestroy);
        outcome.RethrowIfFailed();
        co_return *outcome.value;
    }

protected:
    /// Gives the object that goes when the request is over: the dialog's, or one around it.
    virtual Engine::SceneObject& CreateDialog(const DialogTemplate& dialogTemplate) = 0;

    void Start() override
    {
        if (m_manager) {
            m_manager->AddProvider(*this);
            m_registered = true;
        }
    }
    void OnDestroy() override
    {
        for (const auto& instance : m_instances) {
            if (instance)
                instance->Destroy();
        }
        if (m_registered && m_manager && m_manager->HasProvider(*this))
            m_manager->RemoveProvider(*this);
    }

private:
    static constexpr double HidingSeconds = 0.5;

    static void Close(const Engine::Handle<DialogView>& dialog)
    {
        if (dialog)
            dialog->Dispose();
    }
    Engine::Task<> TearDown(Engine::Handle<DialogView> dialog, Engine::Handle<Engine::SceneObject> instance)
    {
        // Hiding activates the object, which must not happen to one that is being destroyed.
        if (dialog && dialog->Object().ActiveInHierarchy())
            dialog->SetVisible(false);
        co_await Engine::Delay(HidingSeconds);
        if (instance)
            instance->Destroy();
    }

    Engine::Handle<DialogManager<Parameters>> m_manager;
    /// A provider that the manager refused must not take the registration of the one that it kept.
    bool m_registered = false;
    DialogTemplate m_template;
    std::vector<Engine::Handle<Engine::SceneObject>> m_instances;
};

} // namespace Glimmerax::Dialogs
