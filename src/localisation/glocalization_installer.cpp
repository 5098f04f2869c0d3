/*
 * Binds the localisation services into a container: settings, locale manager, module manager,
 * localisation and localizer managers, and last whatever the plugins bring. The factories ask for
 * their parts when they run, not here, so they can use what the plugins bind after them.
 */
#include "localisation/glocalization_installer.h"

#include "localisation/localizers/localizer_manager.h"

namespace Yarv::Glocalization {

using Engine::Container;

void GlocalizationInstaller::Install(Container& container) const
{
    // With null settings the context has to bind LocaleSettings itself, since the factories below
    // resolve it.
    if (settings && !container.Has<LocaleSettings>())
        container.BindInstance(settings);

    container.Bind<LocaleManager>([](Container& c) {
        return std::make_unique<LocaleManager>(c.Resolve<LocaleSettings>(), c.ResolveAll<ILocaleHandler>());
    });
    // Bound as ILocaleHandler too, so that the LocaleManager above receives it among its handlers.
    container
        .Bind<LocalizationModuleManager>([](Container& c) {
            return std::make_unique<LocalizationModuleManager>(c.ResolveAll<ILocalizationModuleProvider>(),
                                                               c.ResolveAll<ILocalizationBundleParser>());
        })
        .As<ILocaleHandler>();
    container
        .Bind<LocalizationManager>([](Container& c) {
            return std::make_unique<LocalizationManager>(c.Resolve<LocalizationModuleManager>(),
                                                         c.Resolve<LocaleSettings>(),
                                                         c.ResolveAll<ILocalizationTypeManager>());
        })
        .As<ILocaleHandler>();
    container.BindSingle<LocalizerManager, LocalizationManager>().As<ILocaleHandler, IPrioritizable>();

    for (const auto& plugin : plugins)
        plugin->Install(container);
}

} // namespace Yarv::Glocalization
