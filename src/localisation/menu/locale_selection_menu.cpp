#include "localisation/menu/locale_selection_menu.h"

namespace Yarv::Glocalization {

using namespace Engine;

namespace {

template <class T>
T Mandatory(const Control& control, const std::string& name, const std::string& message)
{
    if (auto item = control.Item().Find(name))
        return T{std::move(item)};
    throw MissingReferenceException{message};
}

std::string Missing(const std::string& field)
{
    return "Missing " + field + " mantadatory field";
}

std::string MandatoryPrefab(std::string path)
{
    if (path.empty())
        throw MissingReferenceException{Missing("localeSelectionButtonPrefab")};
    return path;
}

constexpr const char* IncompleteButton = "button field is not defined";

} // namespace

LocaleSelectionMenuButton::LocaleSelectionMenuButton(const Control& control)
    : button(Mandatory<Button>(control, "button", IncompleteButton)),
      m_image(Mandatory<Image>(control, "flag", IncompleteButton)),
      m_text(Mandatory<Text>(control, "label", IncompleteButton))
{}

void LocaleSelectionMenuButton::Start()
{
    View::Start();
    // A copy, since a handler may give the launcher another culture.
    m_click = button.OnClick([this] { m_onLocaleSelected.Raise(std::string{m_cultureName}); });
}

void LocaleSelectionMenuButton::SetFlag(const Picture* flag)
{
    m_flag = flag;
    m_image.SetPicture(flag);
}

void LocaleSelectionMenuButton::SetLabel(std::string label)
{
    m_label = std::move(label);
    m_text.SetValue(m_label);
}

LocaleSelectionMenu::LocaleSelectionMenu(const Control& control, std::string buttonPrefab)
    : m_buttonPrefab(MandatoryPrefab(std::move(buttonPrefab))),
      m_titleText(Mandatory<Text>(control, "title", Missing("titleText"))),
      m_container(Mandatory<Control>(control, "buttons", Missing("container"))),
      m_closeButton(Mandatory<Button>(control, "close", Missing("close button")))
{}

void LocaleSelectionMenu::Awake()
{
    // A menu that is made inactive wakes only when it is first shown, and has been given its own buttons by then.
    const auto own = LocaleSelectionMenuButtons();
    for (auto* button : Object().GetComponentsInChildren<LocaleSelectionMenuButton>()) {
        if (std::ranges::count(own, button) == 0)
            button->Object().Destroy();
    }
}

void LocaleSelectionMenu::Start()
{
    View::Start();
    m_close = m_closeButton.OnClick([this] { SetVisible(false); });
}

void LocaleSelectionMenu::SetTitle(std::string title)
{
    m_title = std::move(title);
    m_titleText.SetValue(m_title);
}

std::vector<LocaleSelectionMenuButton*> LocaleSelectionMenu::LocaleSelectionMenuButtons() const
{
    std::vector<LocaleSelectionMenuButton*> buttons;
    for (const auto& button : m_buttons) {
        if (button)
            buttons.push_back(button.Get());
    }
    return buttons;
}

LocaleSelectionMenuButton* LocaleSelectionMenu::FindButton(const std::string& cultureName) const
{
    const auto buttons = LocaleSelectionMenuButtons();
    const auto found = std::ranges::find(buttons, cultureName, &LocaleSelectionMenuButton::CultureName);
    return found == buttons.end() ? nullptr : *found;
}

bool LocaleSelectionMenu::ContainsLocaleSelectionButton(const std::string& cultureName) const
{
    return FindButton(cultureName) != nullptr;
}

void LocaleSelectionMenu::AddLocaleSelectionButton(const std::string& cultureName, std::string label,
                                                   const Picture* flag)
{
    if (FindButton(cultureName))
        throw ArgumentException{"The menu already contains a button for culture " + cultureName};
    SceneObject& element = Object().CreateChild(cultureName);
    const auto& screen = element.AddComponent<ControlScreen>(m_buttonPrefab, m_container);
    auto& button = element.AddComponent<LocaleSelectionMenuButton>(screen.Root());
    m_buttons.emplace_back(button);
    button.SetCultureName(cultureName);
    button.SetLabel(std::move(label));
    button.SetFlag(flag);
    // The button is a child of the menu's object, and so cannot outlive the menu.
    button.OnLocaleSelected().Subscribe([this](const std::string& name) { Select(name); }).Detach();
}

void LocaleSelectionMenu::RemoveLocaleSelectionButton(const std::string& cultureName)
{
    auto* button = FindButton(cultureName);
    if (!button)
        throw ArgumentException{"The menu does not contain a button for culture " + cultureName};
    std::erase_if(m_buttons, [&](const auto& own) { return own.Get() == button; });
    button->Object().Destroy();
}

void LocaleSelectionMenu::ClearLocaleSelectionButtons()
{
    for (auto* button : LocaleSelectionMenuButtons())
        button->Object().Destroy();
    m_buttons.clear();
}

void LocaleSelectionMenu::Select(const std::string& cultureName)
{
    m_onLocaleSelected.Raise(cultureName);
    if (closeOnLocaleSelection)
        SetVisible(false);
}

} // namespace Yarv::Glocalization
