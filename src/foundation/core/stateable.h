#pragma once

namespace Yarv::Core {

/// An object whose whole state can be taken and replaced.
template <class T>
class IStateable {
public:
    virtual ~IStateable() = default;
    virtual void SetState(T state) = 0;
    virtual T GetState() const = 0;
};

} // namespace Yarv::Core
