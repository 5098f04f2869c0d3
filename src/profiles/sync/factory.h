#pragma once

#include <functional>
#include <memory>

namespace Brimlo {

/// Makes values: `IFactory<Value>` from nothing, `IFactory<Parameter, Value>` from one argument.
template <class...>
class IFactory;

template <class Value>
class IFactory<Value> {
public:
    virtual ~IFactory() = default;
    virtual Value Create() = 0;
};

template <class Parameter, class Value>
class IFactory<Parameter, Value> {
public:
    virtual ~IFactory() = default;
    virtual Value Create(const Parameter& parameter) = 0;
};

template <class... Types>
using FactoryPtr = std::shared_ptr<IFactory<Types...>>;

namespace Synchronization {

/// Calls its function anew for each value.
template <class T>
class FuncFactory : public IFactory<T> {
public:
    explicit FuncFactory(std::function<T()> func) : m_func(std::move(func)) {}
    T Create() override { return m_func(); }

private:
    std::function<T()> m_func;
};

} // namespace Synchronization
} // namespace Brimlo
