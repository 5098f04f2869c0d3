/*
 * Gives each localisation test a headless session, a temporary assets folder and three ready
 * locales. AddLocale writes the text file and the settings entry that points to it; Start then
 * installs the services from those settings and initializes them, after which Manager and Values
 * can be used.
 */
#pragma once

#include "engine/io/files.h"
#include "localisation/glocalization_installer.h"
#include "localisation/localizers/localizer.h"
#include "platform/headless/headless_session.h"

#include <gmock/gmock.h>

namespace Yarv::Glocalization {

/// English, and French and Finnish with English as their base, each with one text file in assets of the test's own.
struct Locales : testing::Test {
    std::shared_ptr<Glocale> AddLocale(const std::string& name, const std::string& culture, std::string_view texts,
                                       GlocalePtr base = nullptr)
    {
        // The file is named after the culture, so a second locale with the same culture would
        // overwrite the first one's text.
        Engine::Files().Write(assets.Path() / (culture + ".txt"), texts);
        auto locale = std::make_shared<Glocale>(name, culture);
        locale->SetBaseLocale(std::move(base));
        locale->localizationModules = {
            {"Main", {{LocalizationBundleMode::External, "/Resources/" + culture + ".txt", "String"}}}};
        settings->locales.push_back(locale);
        return locale;
    }

    void Start(LocaleManagementPolicy policy = LocaleManagementPolicy::AutoCascade,
               Plugin::Plugins plugins = Plugin::AllPlugins())
    {
        // Sets both defaults to English whatever they held before; a test that needs another
        // default has to install and initialize by itself.
        settings->defaultLocale = settings->defaultLocaleUI = english;
        settings->localeManagementPolicy = policy;
        GlocalizationInstaller{settings, std::move(plugins)}.Install(services);
        services.Initialize();
    }

    LocaleManager& Manager() { return services.Resolve<LocaleManager>(); }
    LocalizationManager& Values() { return services.Resolve<LocalizationManager>(); }

    // The order of the members matters, as they are initialized from top to bottom: the session
    // needs the folder's path, AddLocale writes to assets and settings, and French and Finnish
    // take the finished English as their base.
    Glimmerax::Platform::TemporaryFolder assets;
    Glimmerax::Platform::HeadlessSession session{{.runtime = {.assetsFolder = assets.Path()}}};
    Engine::Container& services = Engine::Application::Services();
    std::shared_ptr<LocaleSettings> settings = std::make_shared<LocaleSettings>();
    std::shared_ptr<Glocale> english = AddLocale("English", "en-US", "hello=Hello\nbye=Bye {0}\nempty=");
    std::shared_ptr<Glocale> french = AddLocale("French", "fr-FR", "hello=Bonjour", english);
    std::shared_ptr<Glocale> finnish = AddLocale("Finnish", "fi-FI", "hello=Hei", english);
};

inline auto FailsWith(const std::string& text)
{
    // Takes a callable, runs it and looks for the text anywhere in the message, so tests need
    // quote only the telling part.
    return testing::ThrowsMessage<Engine::Exception>(testing::HasSubstr(text));
}

} // namespace Yarv::Glocalization
