#pragma once

#include "engine/device.h"
#include "engine/errors.h"

namespace Glimmerax::Android {

/// What a call or a field gave, as the type that it should have. Null is no object.
template <class T>
T Expect(const Engine::AndroidValue& value)
{
    const T* held = std::get_if<T>(&value);
    if constexpr (std::is_same_v<T, Engine::AndroidObject>) {
        if (held && !*held)
            held = nullptr;
    }
    if (!held)
        throw Engine::InvalidCastException{"The Android runtime gave null or a value of another type"};
    return *held;
}

/// Calls a method that gives an object.
inline Engine::AndroidObject CallForObject(const Engine::AndroidObject& target, const std::string& method,
                                           const std::vector<Engine::AndroidValue>& arguments = {})
{
    return Expect<Engine::AndroidObject>(target->Call(method, arguments));
}

} // namespace Glimmerax::Android
