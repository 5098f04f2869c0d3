#pragma once

#include "localisation/plugins/resource_plugins.h"

namespace Yarv::Glocalization {

/// Brings the localisation framework into a context. Nothing is made, and nothing loaded, before the context starts.
struct GlocalizationInstaller {
    /// Settings that the context already binds take precedence.
    std::shared_ptr<LocaleSettings> settings;
    Plugin::Plugins plugins;

    void Install(Engine::Container& container) const;
};

} // namespace Yarv::Glocalization
