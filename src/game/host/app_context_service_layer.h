#pragma once

#include "engine/container.h"
#include "engine/event.h"
#include "engine/tasks/task.h"

namespace Glimmerax::Engine {
class Scene;
}

namespace Glimmerax::Algebra {

/// The game's view of the host that runs it.
class IAppContextServiceLayer {
public:
    /// Told the name of a game language, or nothing when the host has no preference.
    using LanguageHandler = std::function<void(const std::optional<std::string>& language)>;

    virtual ~IAppContextServiceLayer() = default;

    virtual void GoToParentArea() = 0;
    /// Ends when the host's dialog is done.
    virtual Engine::Task<> RequestRateApp() = 0;
    virtual bool CanShowRateAppDialog() const = 0;
    virtual bool CanShowParentArea() const = 0;
    virtual bool CanShowProfileSessionMenu() const = 0;
    virtual bool UsesExternalProfile() const = 0;
    virtual bool CanShowAppsHub() const = 0;
    virtual bool CanShowOptionsMenu() const = 0;
    virtual bool CanShowQuitButton() const = 0;
    /// Tells the handler at once, and then whenever the host's language changes.
    virtual Engine::Subscription SetupLanguage(LanguageHandler action) = 0;

    /// Without an area of the host's own, the parents button leads to the game's about page.
    virtual bool HasOwnParentArea() const { return CanShowParentArea(); }
    /// Puts the host's own buttons on the title page while it is made: they take presses while
    /// `IntroMenu::TakesPresses` says so.
    virtual void AddTitlePageButtons(Engine::Scene& /*titlePage*/) {}
};

namespace AppContextLayerHelper {

/// The host, for code that the container does not reach. Null outside the life of the application's context.
inline IAppContextServiceLayer* implementation = nullptr;

} // namespace AppContextLayerHelper

/// Keeps the host in `AppContextLayerHelper::implementation` while its context lives. When the context ends, it also
/// gives the title page back its buttons, which a host's modal screen may have left taken.
class AppContextServiceLayerLifecycle : public Engine::IInitializable, public Engine::IDisposable {
public:
    explicit AppContextServiceLayerLifecycle(IAppContextServiceLayer& layer) : m_layer(layer) {}

    void Initialize() override { AppContextLayerHelper::implementation = &m_layer; }
    void Dispose() override;

private:
    IAppContextServiceLayer& m_layer;
};

} // namespace Glimmerax::Algebra
