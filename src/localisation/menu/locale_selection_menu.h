#pragma once

#include "engine/ui/controls.h"
#include "foundation/views/view.h"

namespace Yarv::Glocalization {

/// Raised with a culture name.
using LocaleEvent = Engine::Event<const std::string&>;

class ILocaleSelectionMenuButton : public virtual ViewSystem::IView {
public:
    virtual const LocaleEvent& OnLocaleSelected() const = 0;
    virtual const std::string& CultureName() const = 0;
    virtual void SetCultureName(std::string cultureName) = 0;
    virtual const Engine::Picture* Flag() const = 0;
    virtual void SetFlag(const Engine::Picture* flag) = 0;
    virtual const std::string& Label() const = 0;
    virtual void SetLabel(std::string label) = 0;
};

class ILocaleSelectionMenu : public virtual ViewSystem::IView {
public:
    virtual const LocaleEvent& OnLocaleSelected() const = 0;
    virtual const std::string& Title() const = 0;
    virtual void SetTitle(std::string title) = 0;
    /// Adding a culture twice, or removing one that has no button, throws `ArgumentException`.
    virtual void AddLocaleSelectionButton(const std::string& cultureName, std::string label,
                                          const Engine::Picture* flag) = 0;
    virtual bool ContainsLocaleSelectionButton(const std::string& cultureName) const = 0;
    virtual void RemoveLocaleSelectionButton(const std::string& cultureName) = 0;
    virtual void ClearLocaleSelectionButtons() = 0;
};

/// A flag and a name: an entry of the menu, or the launcher that opens it.
class LocaleSelectionMenuButton : public ViewSystem::View, public ILocaleSelectionMenuButton {
public:
    /// Takes the items "button", "flag" and "label" below the control.
    explicit LocaleSelectionMenuButton(const Engine::Control& control);

    const LocaleEvent& OnLocaleSelected() const override { return m_onLocaleSelected; }
    const std::string& CultureName() const override { return m_cultureName; }
    void SetCultureName(std::string cultureName) override { m_cultureName = std::move(cultureName); }
    const Engine::Picture* Flag() const override { return m_flag; }
    void SetFlag(const Engine::Picture* flag) override;
    const std::string& Label() const override { return m_label; }
    void SetLabel(std::string label) override;

    const Engine::Button button;

private:
    void Start() override;
    void OnEnable() override { button.SetVisible(true); }
    void OnDisable() override { button.SetVisible(false); }

    Engine::Image m_image;
    Engine::Text m_text;
    LocaleEvent m_onLocaleSelected;
    std::string m_cultureName;
    std::string m_label;
    const Engine::Picture* m_flag = nullptr;
    Engine::Subscription m_click;
};

/// Lists one button for each locale. The buttons are the children of its object.
class LocaleSelectionMenu : public ViewSystem::View, public ILocaleSelectionMenu {
public:
    /// Takes the items "title", "buttons" and "close" below the control, and makes each button from the screen at
    /// `buttonPrefab`.
    LocaleSelectionMenu(const Engine::Control& control, std::string buttonPrefab);

    const LocaleEvent& OnLocaleSelected() const override { return m_onLocaleSelected; }
    const std::string& Title() const override { return m_title; }
    void SetTitle(std::string title) override;
    void AddLocaleSelectionButton(const std::string& cultureName, std::string label,
                                  const Engine::Picture* flag) override;
    bool ContainsLocaleSelectionButton(const std::string& cultureName) const override;
    void RemoveLocaleSelectionButton(const std::string& cultureName) override;
    void ClearLocaleSelectionButtons() override;

    std::vector<LocaleSelectionMenuButton*> LocaleSelectionMenuButtons() const;

    bool closeOnLocaleSelection = true;

private:
    void Awake() override;
    void Start() override;
    LocaleSelectionMenuButton* FindButton(const std::string& cultureName) const;
    void Select(const std::string& cultureName);

    std::string m_buttonPrefab;
    Engine::Text m_titleText;
    Engine::Control m_container;
    Engine::Button m_closeButton;
    std::string m_title;
    LocaleEvent m_onLocaleSelected;
    Engine::Subscription m_close;
    std::vector<Engine::Handle<LocaleSelectionMenuButton>> m_buttons;
};

} // namespace Yarv::Glocalization
