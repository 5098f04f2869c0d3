/*
 * Makes services on demand, hands them out by type and ends them in order. A service record holds
 * the object and how to create it; an offer ties a type to a service, with the cast that turns the
 * stored pointer into that type, so one service can answer to several types. Lookup begins in this
 * container and goes on through its parents. Initialize belongs after the bindings and before
 * Tick, and Dispose notifies the objects that the destructor later destroys.
 */
#include "engine/container.h"

#include "engine/errors.h"
#include "engine/log.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Glimmerax::Engine {

std::string NameOf(std::type_index type)
{
    // The demangler allocates with malloc, hence the deleter; it returns null on failure, and then
    // the raw name is used.
    const std::unique_ptr<char, decltype(&std::free)> name{abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free};
    return name ? name.get() : type.name();
}

Container::Container(std::shared_ptr<Container> parent) : m_parent(std::move(parent))
{
    if (m_parent) {
        // Also records the installer here, so that containers created below this one inherit it in
        // turn.
        for (const auto& installer : m_parent->m_inheritedInstallers)
            InstallInEveryScope(installer);
    }
}

Container::~Container()
{
    for (auto* scope : m_taskScopes)
        scope->EndTasks();
    // Newest first: a service resolved inside another's create function is recorded before it, so
    // the user goes before what it uses.
    for (; !m_creationOrder.empty(); m_creationOrder.pop_back())
        m_creationOrder.back()->object.reset();
}

void Container::InstallInEveryScope(Installer installer)
{
    installer(*this);
    m_inheritedInstallers.push_back(std::move(installer));
}

void Container::Initialize()
{
    // Counts by index because creating an object may add services and move the vector's storage.
    for (std::size_t i = 0; i < m_services.size(); ++i) {
        if (m_services[i]->nonLazy)
            ObjectOf(*m_services[i]);
    }
    // All are made before any is initialised, so that each hears the events which the others raise as they start.
    std::vector<IInitializable*> initializables;
    std::vector<ITickable*> tickables;
    ForEachOwn(typeid(IInitializable),
               [&](void* object) { initializables.push_back(static_cast<IInitializable*>(object)); });
    ForEachOwn(typeid(ITickable), [&](void* object) { tickables.push_back(static_cast<ITickable*>(object)); });
    // The empty visit still creates the objects; TellExisting skips services without one, so they
    // would otherwise miss Dispose.
    ForEachOwn(typeid(IDisposable), [](void*) {});
    ForEachOwn(typeid(ILateDisposable), [](void*) {});

    for (auto* initializable : initializables)
        initializable->Initialize();
    // Set last, so that nothing ticks before all have been initialised.
    m_tickables = std::move(tickables);
}

void Container::Tick()
{
    for (std::size_t i = 0; i < m_tickables.size(); ++i)
        Log::Guarded([&] { m_tickables[i]->Tick(); });
}

template <class Interface>
void Container::TellExisting(void (Interface::*operation)())
{
    // Loops over a copy, since the called operation may change the offers.
    for (const auto& offer : std::vector{m_offers}) {
        if (offer.type == typeid(Interface) && offer.service->object)
            Log::Guarded([&] { (static_cast<Interface*>(offer.cast(offer.service->object.get()))->*operation)(); });
    }
}

void Container::Dispose()
{
    if (std::exchange(m_disposed, true))
        return;
    // Tick compares its index with the size at each step, so its loop ends cleanly if a tickable
    // disposes the container.
    m_tickables.clear();
    TellExisting(&IDisposable::Dispose);
    TellExisting(&ILateDisposable::LateDispose);
    for (auto* scope : m_taskScopes)
        scope->EndTasks();
}

Container::Service& Container::AddService(std::type_index type)
{
    return *m_services.emplace_back(std::make_unique<Service>(Service{type, this}));
}

void Container::Offer(std::type_index type, Service& service, void* (*cast)(void*))
{
    const auto isSame = [&](const Offered& offer) { return offer.type == type && offer.service == &service; };
    if (std::ranges::none_of(m_offers, isSame))
        m_offers.push_back({type, &service, cast});
}

void Container::Withdraw(std::type_index type)
{
    std::erase_if(m_offers, [&](const Offered& offer) { return offer.type == type; });
}

const Container::Offered* Container::FindOffer(std::type_index type) const
{
    // Searched from the back, so the latest offer for a type wins, and an own offer hides the
    // parent's.
    const auto found = std::ranges::find(m_offers.rbegin(), m_offers.rend(), type, &Offered::type);
    if (found != m_offers.rend())
        return &*found;
    return m_parent ? m_parent->FindOffer(type) : nullptr;
}

void* Container::TryResolve(std::type_index type)
{
    const Offered* found = FindOffer(type);
    if (!found)
        return nullptr;
    // Copied because creating the object may add offers, which would leave the pointer dangling.
    const Offered offer = *found;
    return offer.cast(ObjectOf(*offer.service));
}

void* Container::Resolve(std::type_index type)
{
    if (void* object = TryResolve(type))
        return object;
    throw InvalidOperationException{"Nothing is bound to " + NameOf(type)};
}

void Container::ForEachOwn(std::type_index type, const std::function<void(void*)>& visit)
{
    for (const auto& offer : std::vector{m_offers}) {
        if (offer.type == type)
            visit(offer.cast(ObjectOf(*offer.service)));
    }
}

void* Container::ObjectOf(Service& service)
{
    if (service.object || !service.create)
        return service.object.get();
    // The mark is still set if creation leads back to this service, so a cycle ends in an
    // exception instead of endless recursion.
    if (std::exchange(service.creating, true))
        throw InvalidOperationException{NameOf(service.type) + " depends on itself"};
    const Subscription done{[&] { service.creating = false; }};
    service.object = service.create();
    // Recorded with the owner, not the container that was asked, so a parent's service outlives
    // the child that first resolved it.
    service.owner->m_creationOrder.push_back(&service);
    return service.object.get();
}

} // namespace Glimmerax::Engine
