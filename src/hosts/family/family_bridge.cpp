/*
 * Shares the loggers that the family manager already holds with the given container, binding those
 * same instances; the manager must therefore have its logging set up before this runs.
 */
#include "hosts/family/family_bridge.h"

#include "engine/log.h"
#include "family/app/family_manager.h"
#include "foundation/core/type_names.h"
#include "foundation/diagnostics/file_logger.h"

namespace Hosts {

using namespace Engine;
namespace Logs = Glimmerax::Diagnostics::Logs;

void BrimloFamilyBridge::InstallBindings(Container& container)
{
    const auto* manager = Family::BrimloFamilyManager::Instance;
    if (!manager || !manager->Logger)
        return;
    // Through a reference, typeid names the logger's type and not that of the pointer holding it.
    const auto& logger = *manager->Logger;
    Log::Info("Binding: " + Yarv::Core::ShortNameOf(typeid(logger)));
    container.BindInstance(manager->Logger).As<Logs::IApplicationLogger>();
    for (const auto& appender : manager->LogAppenders) {
        if (auto file = std::dynamic_pointer_cast<Logs::FileLogger>(appender)) {
            const auto& written = *file;
            Log::Info("Binding: " + Yarv::Core::ShortNameOf(typeid(written)));
            container.BindInstance(std::move(file));
            // Stopping at the first match keeps a second file appender from being bound under the
            // same type.
            return;
        }
    }
}

} // namespace Hosts
