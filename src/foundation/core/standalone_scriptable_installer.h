#pragma once

#include "engine/container.h"
#include "engine/errors.h"
#include "foundation/core/type_names.h"

namespace Glimmerax {

/// An installer that a build or a host can swap for another, whatever type it stands for.
class StandaloneScriptableInstallerBase {
public:
    virtual ~StandaloneScriptableInstallerBase() = default;
    virtual std::type_index GetComponentType() const = 0;
    virtual void Install(Engine::Container& container) = 0;
};

/// An installer that must leave a T in the container. Its settings are its fields.
template <class T>
class StandaloneScriptableInstaller : public StandaloneScriptableInstallerBase {
public:
    std::type_index GetComponentType() const override { return typeid(T); }

    void Install(Engine::Container& container) override
    {
        InstallBindings(container);
        if (!container.Has<T>())
            throw Engine::InvalidOperationException{Yarv::Core::ShortNameOf(typeid(*this)) + " does not bind a type " +
                                                    Yarv::Core::ShortNameOf(typeid(T))};
    }

protected:
    virtual void InstallBindings(Engine::Container& container) = 0;
};

} // namespace Glimmerax
