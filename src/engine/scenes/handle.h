#pragma once

#include "engine/errors.h"

#include <memory>

namespace Glimmerax::Engine {

/// Refers to a scene, a scene object or a component without keeping it alive. It is false once that is gone, and
/// using it then throws.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T& target) : m_target(std::shared_ptr<T>(target.shared_from_this(), &target)) {}
    Handle(T* target) : Handle(target ? Handle{*target} : Handle{}) {}
    template <std::derived_from<T> U>
    Handle(const Handle<U>& other) : Handle(other.Get())
    {}

    T* Get() const { return m_target.lock().get(); }
    explicit operator bool() const { return !m_target.expired(); }
    T* operator->() const { return &**this; }
    T& operator*() const
    {
        if (T* target = Get())
            return *target;
        throw InvalidOperationException{"The scene object is missing or has been destroyed"};
    }
    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }

private:
    std::weak_ptr<T> m_target;
};

} // namespace Glimmerax::Engine
