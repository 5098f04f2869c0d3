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

/// A flag and a name: a row of the menu, or the launcher that opens it. Both are drawn by
/// "Screens/Locales/LocaleButton", whose properties "label" and "flag" it sets; a row takes them from its values of the
/// same names.
class LocaleSelectionMenuButton : public ViewSystem::View, public ILocaleSelectionMenuButton {
public:
    static constexpr std::string_view Screen = "Screens/Locales/LocaleButton";
    static constexpr Engine::ScreenPart<Engine::Button> ButtonPart{"button"};
    static Engine::ScreenContract Contract();

    /// The launcher, on a screen of its own.
    explicit LocaleSelectionMenuButton(const Engine::Control& screen);
    /// A row of the menu's list, which goes with the button.
    explicit LocaleSelectionMenuButton(Engine::ListRow row);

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
    void OnDestroy() override;
    void Show(const std::string& property, const std::string& value) const;

    /// The launcher's screen, or the row.
    std::variant<Engine::Control, Engine::ListRow> m_shown;
    LocaleEvent m_onLocaleSelected;
    std::string m_cultureName;
    std::string m_label;
    const Engine::Picture* m_flag = nullptr;
    Engine::Subscription m_click;
};

/// Lists one button for each locale, as the rows of a list on its screen. The buttons are the children of its object.
class LocaleSelectionMenu : public ViewSystem::View, public ILocaleSelectionMenu {
public:
    static constexpr std::string_view Screen = "Screens/Locales/LocaleMenu";
    static constexpr Engine::ScreenPart<Engine::Text> TitlePart{"title"};
    /// Its delegate is a `LocaleSelectionMenuButton::Screen`.
    static constexpr Engine::ScreenPart<Engine::List> ButtonsPart{"buttons"};
    static constexpr Engine::ScreenPart<Engine::Button> ClosePart{"close"};
    static Engine::ScreenContract Contract();

    /// Takes its items from its `Screen`, or one that has the same.
    explicit LocaleSelectionMenu(const Engine::Control& screen);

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

    Engine::Text m_titleText;
    Engine::List m_container;
    Engine::Button m_closeButton;
    std::string m_title;
    LocaleEvent m_onLocaleSelected;
    Engine::Subscription m_close;
    std::vector<Engine::Handle<LocaleSelectionMenuButton>> m_buttons;
};

} // namespace Yarv::Glocalization
