/*
 * Ties the locale menu and its launcher to the locale manager. The base class holds the
 * connections and asks its subclass for the two views in Start, while the concrete class supplies
 * them from handles. Events from the views come in through overridable methods, and locale changes
 * come in through OnLocaleSet. A separate component switches the launcher's object on or off by
 * the number of locales.
 */
#pragma once

#include "localisation/locales/locale_manager.h"
#include "localisation/menu/locale_selection_menu.h"

namespace Yarv::Glocalization {

class ILocaleSelectionMenuController {
public:
    virtual ~ILocaleSelectionMenuController() = default;
    /// Adds a button for each registered locale that has none.
    virtual void SetLocaleChoiceMenu(ILocaleSelectionMenu* menu) = 0;
    virtual void SetLocaleChoiceMenuLauncher(ILocaleSelectionMenuButton* button) = 0;
};

/// Connects a menu, the launcher that opens it and shows the current locale, and the locale manager.
/// Menu and launcher must live as long as it does.
class LocaleSelectionMenuControllerBase : public Engine::Component,
                                          public ILocaleSelectionMenuController,
                                          public ILocaleHandler {
public:
    explicit LocaleSelectionMenuControllerBase(LocaleManager& localeManager) : m_localeManager(localeManager) {}

    void SetLocaleChoiceMenu(ILocaleSelectionMenu* menu) override;
    void SetLocaleChoiceMenuLauncher(ILocaleSelectionMenuButton* button) override;
    void OnLocaleSet(const GlocalePtr& locale, const GlocalePtr& localeUI) override;

protected:
    // Start throws if this returns null.
    virtual ILocaleSelectionMenu* GetLocaleSelectionMenu() const = 0;
    /// May be null.
    virtual ILocaleSelectionMenuButton* GetLocaleSelectionMenuLauncher() const = 0;
    // An override replaces the switch of locale entirely, so it has to call the manager itself if
    // the choice is to take effect.
    virtual void OnLocaleChoice(const std::string& cultureName) { m_localeManager.SetLocaleUI(cultureName); }
    virtual void OnLocaleChoiceMenuButtonClick(const std::string& cultureName);

    // Registered only while enabled, so a disabled controller is not a handler for locale changes.
    void OnEnable() override { m_localeManager.RegisterLocaleHandler(*this); }
    void OnDisable() override { m_localeManager.UnregisterLocaleHandler(*this); }
    void Start() override;

private:
    void SetLauncherState() const;

    LocaleManager& m_localeManager;
    // Null until OnLocaleSet first brings a locale; the launcher cannot be set before that.
    GlocalePtr m_localeUI;
    ILocaleSelectionMenu* m_menu = nullptr;
    ILocaleSelectionMenuButton* m_launcher = nullptr;
    // The handlers capture this, so both subscriptions are held by the controller and not
    // detached.
    Engine::Subscription m_choice;
    Engine::Subscription m_launcherClick;
};

class LocaleSelectionMenuController : public LocaleSelectionMenuControllerBase {
public:
    // Without a launcher the empty handle yields null, and Start then connects the menu alone.
    LocaleSelectionMenuController(LocaleManager& localeManager, Engine::Handle<LocaleSelectionMenu> menu,
                                  Engine::Handle<LocaleSelectionMenuButton> launcher = {})
        : LocaleSelectionMenuControllerBase(localeManager), m_myMenu(std::move(menu)), m_myLauncher(std::move(launcher))
    {}

private:
    ILocaleSelectionMenu* GetLocaleSelectionMenu() const override { return m_myMenu.Get(); }
    ILocaleSelectionMenuButton* GetLocaleSelectionMenuLauncher() const override { return m_myLauncher.Get(); }

    Engine::Handle<LocaleSelectionMenu> m_myMenu;
    Engine::Handle<LocaleSelectionMenuButton> m_myLauncher;
};

/// Hides the launcher when there is nothing to choose.
class LocaleSelectionMenuActivator : public Engine::Component {
public:
    LocaleSelectionMenuActivator(const LocaleManager& localeManager, LocaleSelectionMenuButton& menuLauncher)
        : m_localeManager(localeManager), m_menuLauncher(menuLauncher)
    {}

    // Start calls this once; call it again after the set of available locales changes.
    void RefreshActivation() const
    {
        // One locale gives 1 > 1, which is false, so the launcher's whole object goes inactive;
        // two make it active.
        m_menuLauncher->Object().SetActive(m_localeManager.AvailableLocales().size() > 1);
    }

private:
    void Start() override { RefreshActivation(); }

    // Held by reference, so the manager must outlive this component.
    const LocaleManager& m_localeManager;
    Engine::Handle<LocaleSelectionMenuButton> m_menuLauncher;
};

} // namespace Yarv::Glocalization
