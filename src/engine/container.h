#pragma once

#include "engine/tasks/task_scope.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Glimmerax::Engine {

struct IInitializable {
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

struct ITickable {
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

struct IDisposable {
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

struct ILateDisposable {
    virtual ~ILateDisposable() = default;
    virtual void LateDispose() = 0;
};

/// The name of a type as the source spells it, with its namespaces.
std::string NameOf(std::type_index type);

/// One scope of services, keyed by type. What a container lacks comes from its parent.
///
/// A single is made when it is first asked for. If it implements the interfaces above it is initialised, ticked and
/// disposed with its container, each in binding order. An instance takes part in that only through `As`.
class Container {
    struct Service;

public:
    using Installer = std::function<void(Container&)>;

    template <class T>
    class Binding {
    public:
        /// Offers the service under these base types too.
        template <class... Bases>
        Binding As()
        {
            (m_container.Offer(typeid(Bases), m_service,
                               [](void* object) -> void* { return static_cast<Bases*>(static_cast<T*>(object)); }),
             ...);
            return *this;
        }
        /// Makes the service when the container is initialised, even if nobody asks for it.
        Binding NonLazy()
        {
            m_service.nonLazy = true;
            return *this;
        }

    private:
        friend class Container;
        Binding(Container& container, Service& service) : m_container(container), m_service(service) {}
        Container& m_container;
        Service& m_service;
    };

    /// A child keeps its parent's services in memory, even after the parent has been disposed.
    explicit Container(std::shared_ptr<Container> parent = nullptr);
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    /// Destroys the singles, newest first.
    ~Container();

    /// Binds the single that `factory(Container&)` returns, as a `unique_ptr` or `shared_ptr`.
    template <class T, class Factory>
    Binding<T> Bind(Factory factory)
    {
        Service& service = AddService(typeid(T));
        service.create = [this, factory = std::move(factory)]() -> std::shared_ptr<void> {
            const std::shared_ptr<T> object = factory(*this);
            if constexpr (std::is_convertible_v<T*, TaskScope*>)
                m_taskScopes.push_back(object.get());
            return object;
        };
        Binding<T> binding{*this, service};
        AsIfImplemented<IInitializable>(binding);
        AsIfImplemented<ITickable>(binding);
        AsIfImplemented<IDisposable>(binding);
        AsIfImplemented<ILateDisposable>(binding);
        return binding.template As<T>();
    }
    /// Binds a single whose constructor takes references to the listed services.
    template <class T, class... Dependencies>
    Binding<T> BindSingle()
    {
        return Bind<T>([]([[maybe_unused]] Container& container) {
            return std::shared_ptr<T>(new T{container.Resolve<Dependencies>()...});
        });
    }
    /// Binds an object that the container keeps alive.
    template <class T>
    Binding<T> BindInstance(std::shared_ptr<T> object)
    {
        Service& service = AddService(typeid(T));
        service.object = std::move(object);
        m_creationOrder.push_back(&service);
        return Binding<T>{*this, service}.template As<T>();
    }
    /// Binds an object that somebody else keeps alive for as long as the container is used.
    template <class T>
    Binding<T> BindReference(T& object)
    {
        return BindInstance(std::shared_ptr<T>(std::shared_ptr<T>{}, &object));
    }
    /// Runs the installer on this container, and on each container that is made below it from now on.
    void InstallInEveryScope(Installer installer);
    /// Takes back what this container itself offers as a T.
    template <class T>
    void Unbind()
    {
        Withdraw(typeid(T));
    }

    template <class T>
    bool Has() const
    {
        return FindOffer(typeid(T)) != nullptr;
    }
    /// The T bound last in the nearest scope that has one, or null.
    template <class T>
    T* TryResolve()
    {
        return static_cast<T*>(TryResolve(typeid(T)));
    }
    /// As `TryResolve`, but throws `InvalidOperationException` when there is none.
    template <class T>
    T& Resolve()
    {
        return *static_cast<T*>(Resolve(typeid(T)));
    }
    /// As `Resolve`, for work that may outlast the container. The service stays in memory, though it is disposed.
    template <class T>
    std::shared_ptr<T> ResolveShared()
    {
        T& object = Resolve<T>();
        return {FindOffer(typeid(T))->service->object, &object};
    }
    /// Every T in binding order, those of outer scopes first.
    template <class T>
    std::vector<T*> ResolveAll()
    {
        auto all = m_parent ? m_parent->ResolveAll<T>() : std::vector<T*>{};
        ForEachOwn(typeid(T), [&](void* object) { all.push_back(static_cast<T*>(object)); });
        return all;
    }

    Container* Parent() const { return m_parent.get(); }

    /// A failure ends the initialisation and reaches the caller.
    void Initialize();
    void Tick();
    /// Disposes the services that have been made, then ends their tasks. Failures are logged.
    void Dispose();

private:
    struct Service {
        std::type_index type;
        Container* owner;
        std::function<std::shared_ptr<void>()> create;
        std::shared_ptr<void> object;
        bool creating = false;
        bool nonLazy = false;
    };
    struct Offered {
        std::type_index type;
        Service* service;
        void* (*cast)(void*);
    };

    template <class Interface, class T>
    static void AsIfImplemented(Binding<T> binding)
    {
        if constexpr (std::is_convertible_v<T*, Interface*> && !std::is_same_v<T, Interface>)
            binding.template As<Interface>();
    }

    Service& AddService(std::type_index type);
    void Offer(std::type_index type, Service& service, void* (*cast)(void*));
    void Withdraw(std::type_index type);
    const Offered* FindOffer(std::type_index type) const;
    void* TryResolve(std::type_index type);
    void* Resolve(std::type_index type);
    void ForEachOwn(std::type_index type, const std::function<void(void*)>& visit);
    template <class Interface>
    void TellExisting(void (Interface::*operation)());
    static void* ObjectOf(Service& service);

    std::shared_ptr<Container> m_parent;
    std::vector<Installer> m_inheritedInstallers;
    std::vector<std::unique_ptr<Service>> m_services;
    std::vector<Offered> m_offers;
    std::vector<Service*> m_creationOrder;
    std::vector<TaskScope*> m_taskScopes;
    std::vector<ITickable*> m_tickables;
    bool m_disposed = false;
};

} // namespace Glimmerax::Engine
