/*
 * Gathers the screen contracts of the program's controllers into one list. Contracts that stand
 * alone are written out first, then the areas that supply a whole range of them are appended. The
 * list is built anew at each call and returned by value, so a caller may change its copy.
 */
#include "app/screen_table.h"

#include "account/screens/account_screens.h"
#include "account/screens/profile_management.h"
#include "app/development/cloud_storage_scenes.h"
#include "app/development/locales_scene.h"
#include "app/development/overlays_scene.h"
#include "family/app/family_scenes.h"
#include "foundation/accessibility/screen_reader.h"
#include "foundation/dialogs/choice_controls.h"
#include "foundation/transitions/transition_templates.h"
#include "foundation/views/spinner.h"
#include "localisation/menu/locale_selection_menu.h"

namespace Glimmerax::App {

std::vector<Engine::ScreenContract> ScreenContracts()
{
    std::vector<Engine::ScreenContract> contracts = {
        Dialogs::ChoiceControls::Contract(),
        Views::Spinners::SpinnerView::Contract(),
        Accessibility::DesktopScreenReader::Contract(),
        Yarv::Glocalization::LocaleSelectionMenu::Contract(),
        Yarv::Glocalization::LocaleSelectionMenuButton::Contract(),
        OverlayGalleryContract(),
        CloudStorageScreenContract(),
        ShowcaseContract(),
    };
    // The inserter grows the vector as it copies, so a range may have any length, even none.
    std::ranges::copy(Transitions::TransitionTemplates::Contracts(), std::back_inserter(contracts));
    std::ranges::copy(Family::ScreenContracts(), std::back_inserter(contracts));
    std::ranges::copy(Account::Login::Screens::ScreenContracts(), std::back_inserter(contracts));
    // The account area supplies two separate ranges, this one and the one above.
    std::ranges::copy(Account::Login::Screens::ProfileManagementContracts(), std::back_inserter(contracts));
    return contracts;
}

} // namespace Glimmerax::App
