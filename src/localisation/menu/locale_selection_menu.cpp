/*
 * Shows a list of locales to choose from and reports the chosen culture name. Each row is drawn by
 * a button component on a child object, and the same class also serves as the launcher on a screen
 * of its own. A click on a row raises the button's event, which the menu passes on as its own
 * before it may hide itself. The menu finds its buttons through handles, with the culture name as
 * the unique key.
 */
#include "localisation/menu/locale_selection_menu.h"

namespace Yarv::Glocalization {

using namespace Engine;

namespace {

// These names serve both as keys of a new row's values and as the properties set by Show, so the
// two must stay the same.
constexpr const char* LabelProperty = "label";
constexpr const char* FlagProperty = "flag";

/// The missing item is named as the screen names it.
template <class T>
T Mandatory(const Control& screen, const ScreenPart<T>& part, const std::string& owner)
{
    if (auto item = screen.Item().Find(std::string{part.name}))
        return T{std::move(item)};
    throw MissingReferenceException{"The screen of the " + owner + " has no item named " + std::string{part.name}};
}

} // namespace

ScreenContract LocaleSelectionMenuButton::Contract()
{
    return {Screen, {ButtonPart}, {LabelProperty, FlagProperty}};
}

ScreenContract LocaleSelectionMenu::Contract()
{
    return {Screen, {TitlePart, ButtonsPart, ClosePart}};
}

LocaleSelectionMenuButton::LocaleSelectionMenuButton(const Control& screen)
    : button(Mandatory(screen, ButtonPart, "locale button")), m_shown(screen)
{}

// The member button is declared before m_shown and so is initialised first, which means
// row.Entry() is read before the row is moved. Swapping the declarations would read a row that has
// been moved from.
LocaleSelectionMenuButton::LocaleSelectionMenuButton(ListRow row)
    : button(Mandatory(row.Entry(), ButtonPart, "locale button")), m_shown(std::move(row))
{}

void LocaleSelectionMenuButton::OnDestroy()
{
    // A launcher holds a Control here instead, and its screen is left alone.
    if (const auto* row = std::get_if<ListRow>(&m_shown))
        row->Remove();
}

void LocaleSelectionMenuButton::Start()
{
    View::Start();
    // A copy, since a handler may give the launcher another culture.
    m_click = button.OnClick([this] { m_onLocaleSelected.Raise(std::string{m_cultureName}); });
}

void LocaleSelectionMenuButton::SetFlag(const Picture* flag)
{
    // Only the pointer is kept, so the picture must stay alive as long as Flag may be used. Null
    // shows an empty path.
    m_flag = flag;
    Show(FlagProperty, flag ? flag->path : std::string{});
}

void LocaleSelectionMenuButton::SetLabel(std::string label)
{
    m_label = std::move(label);
    Show(LabelProperty, m_label);
}

void LocaleSelectionMenuButton::Show(const std::string& property, const std::string& value) const
{
    std::visit([&](const auto& shown) { shown.Set(property, value); }, m_shown);
}

LocaleSelectionMenu::LocaleSelectionMenu(const Control& screen)
    : m_titleText(Mandatory(screen, TitlePart, "locale menu")),
      m_container(Mandatory(screen, ButtonsPart, "locale menu")),
      m_closeButton(Mandatory(screen, ClosePart, "locale menu"))
{
    // Rows that the list already had are dropped, so that it starts with none but those appended
    // for buttons.
    m_container.Clear();
}

void LocaleSelectionMenu::Awake()
{
    // A menu that is made inactive wakes only when it is first shown, and has been given its own buttons by then.
    const auto own = LocaleSelectionMenuButtons();
    // Destroys the buttons found among the children that were not added through
    // AddLocaleSelectionButton.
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
    // Handles that no longer lead to a button are passed over, so a culture whose button was
    // destroyed elsewhere can be added again.
    for (const auto& button : m_buttons) {
        if (button)
            buttons.push_back(button.Get());
    }
    return buttons;
}

LocaleSelectionMenuButton* LocaleSelectionMenu::FindButton(const std::string& cultureName) const
{
    const auto buttons = LocaleSelectionMenuButtons();
    // The comparison is exact: "en" and "EN" count as two cultures.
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
    // Checked before anything is created, so a duplicate leaves the menu unchanged.
    if (FindButton(cultureName))
        throw ArgumentException{"The menu already contains a button for culture " + cultureName};
    SceneObject& element = Object().CreateChild(cultureName);
    // The row gets a copy of the label at once. The label is moved into the button only
    // afterwards, and moving it earlier would leave the row without its text.
    auto& button = element.AddComponent<LocaleSelectionMenuButton>(
        m_container.Append({{LabelProperty, label}, {FlagProperty, flag ? flag->path : std::string{}}}));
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
    // The handle goes first, so the culture no longer counts as present, whenever the object
    // itself is really destroyed.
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
    // Handlers run before closeOnLocaleSelection is read, so one of them can still decide whether
    // this choice closes the menu.
    m_onLocaleSelected.Raise(cultureName);
    if (closeOnLocaleSelection)
        SetVisible(false);
}

} // namespace Yarv::Glocalization
