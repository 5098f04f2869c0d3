/*
 * Registers the stored types of the event storer and the version manager, each through its own
 * static method.
 */
#include "foundation/stored_types.h"

#include "foundation/analytics/web/unsent_event_storer.h"
#include "foundation/appversion/app_version_manager.h"

namespace Glimmerax {

void RegisterFoundationStoredTypes()
{
    Analytics::AmplitudeWeb::AmplitudeWebUnsentEventStorer::RegisterStoredType();
    AccountServices::AppVersion::AppVersionManager::RegisterStoredType();
}

} // namespace Glimmerax
