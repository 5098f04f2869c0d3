/*
 * Fills the menu with the available locales and keeps the launcher in step with the current one. A
 * choice goes to the locale manager and does not touch the launcher, which changes only when
 * OnLocaleSet brings a locale.
 */
#include "localisation/menu/locale_selection_menu_controller.h"

namespace Yarv::Glocalization {

using Engine::ArgumentNullException;

void LocaleSelectionMenuControllerBase::Start()
{
    if (!GetLocaleSelectionMenu())
        throw Engine::MissingReferenceException{"The locale menu's controller has no menu"};
    SetLocaleChoiceMenu(GetLocaleSelectionMenu());
    // With a launcher, OnLocaleSet must already have brought a locale, or SetLauncherState throws.
    if (auto* launcher = GetLocaleSelectionMenuLauncher())
        SetLocaleChoiceMenuLauncher(launcher);
}

void LocaleSelectionMenuControllerBase::SetLocaleChoiceMenu(ILocaleSelectionMenu* menu)
{
    if (!menu)
        throw ArgumentNullException{"menu"};
    m_menu = menu;
    m_choice = menu->OnLocaleSelected().Subscribe([this](const std::string& name) { OnLocaleChoice(name); });
    // Buttons already there are kept: with locales "en" and "de" and a button for "en", only "de"
    // is added.
    for (const auto& locale : m_localeManager.AvailableLocales()) {
        if (!menu->ContainsLocaleSelectionButton(locale->CultureName()))
            menu->AddLocaleSelectionButton(locale->CultureName(), locale->DisplayName(), locale->flagMedium);
    }
}

void LocaleSelectionMenuControllerBase::SetLocaleChoiceMenuLauncher(ILocaleSelectionMenuButton* button)
{
    if (!button)
        throw ArgumentNullException{"button"};
    m_launcher = button;
    m_launcherClick =
        button->OnLocaleSelected().Subscribe([this](const std::string& name) { OnLocaleChoiceMenuButtonClick(name); });
    SetLauncherState();
}

void LocaleSelectionMenuControllerBase::OnLocaleSet(const GlocalePtr&, const GlocalePtr& localeUI)
{
    // Kept even without a launcher, so that one connected later can show it at once.
    m_localeUI = localeUI;
    if (m_launcher)
        SetLauncherState();
}

void LocaleSelectionMenuControllerBase::OnLocaleChoiceMenuButtonClick(const std::string&)
{
    // The culture name plays no part: a click hides a visible menu and shows a hidden one.
    if (m_menu)
        m_menu->SetVisible(!m_menu->Visible());
}

void LocaleSelectionMenuControllerBase::SetLauncherState() const
{
    if (!m_localeUI)
        throw ArgumentNullException{"The launcher has no locale to show yet"};
    m_launcher->SetCultureName(m_localeUI->CultureName());
    m_launcher->SetFlag(m_localeUI->flagMedium);
    m_launcher->SetLabel(m_localeUI->DisplayName());
}

} // namespace Yarv::Glocalization
