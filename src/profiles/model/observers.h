#pragma once

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace Brimlo::Profiles {

template <class T>
class IObserver {
public:
    virtual ~IObserver() = default;

    virtual void OnNext(const T& value) = 0;
    virtual void OnError(std::exception_ptr error) = 0;
    virtual void OnCompleted() = 0;
};

/// Takes an observer off its list when it is disposed, replaced or destroyed. It may outlive the list.
template <class T>
class [[nodiscard]] Unsubscriber {
public:
    using List = std::vector<IObserver<T>*>;

    Unsubscriber() = default;
    Unsubscriber(const std::shared_ptr<List>& observers, IObserver<T>& observer)
        : m_observers(observers), m_observer(&observer)
    {}
    Unsubscriber(Unsubscriber&&) noexcept = default;
    Unsubscriber& operator=(Unsubscriber other) noexcept
    {
        std::swap(m_observers, other.m_observers);
        std::swap(m_observer, other.m_observer);
        return *this;
    }
    ~Unsubscriber() { Dispose(); }

    void Dispose()
    {
        if (const auto observers = std::exchange(m_observers, {}).lock())
            std::erase(*observers, m_observer);
    }

private:
    std::weak_ptr<List> m_observers;
    IObserver<T>* m_observer = nullptr;
};

template <class T>
class IObservable {
public:
    virtual ~IObservable() = default;

    /// An observer that is listed already stays listed once.
    virtual Unsubscriber<T> Subscribe(IObserver<T>& observer) = 0;
};

/// The observers of an observable, in the order in which they came.
template <class T>
class ObserverList {
public:
    bool IsEmpty() const { return m_observers->empty(); }
    bool Contains(const IObserver<T>* observer) const { return std::ranges::count(*m_observers, observer) > 0; }

    Unsubscriber<T> Add(IObserver<T>& observer)
    {
        if (!Contains(&observer))
            m_observers->push_back(&observer);
        return {m_observers, observer};
    }

    /// An observer that leaves meanwhile is not told.
    void Publish(const T& value) const
    {
        for (IObserver<T>* observer : std::vector{*m_observers}) {
            if (Contains(observer))
                observer->OnNext(value);
        }
    }

private:
    std::shared_ptr<std::vector<IObserver<T>*>> m_observers = std::make_shared<std::vector<IObserver<T>*>>();
};

} // namespace Brimlo::Profiles
