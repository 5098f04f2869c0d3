/*
 * Resets two globals that outlive the context, so that no pointer to its host remains.
 */
#include "game/host/app_context_service_layer.h"

#include "game/menus/title/intro_menu.h"

namespace Glimmerax::Algebra {

void AppContextServiceLayerLifecycle::Dispose()
{
    AppContextLayerHelper::implementation = nullptr;
    IntroMenu::DisableGUI = false;
}

} // namespace Glimmerax::Algebra
