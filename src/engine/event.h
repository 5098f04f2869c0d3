#pragma once

#include <sigc++/connection.h>
#include <sigc++/signal.h>

#include <functional>
#include <utility>

namespace Glimmerax::Engine {

/// Keeps a handler subscribed. It ends when disposed, replaced or destroyed, and may outlive its event.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> end) : m_end(std::move(end)) {}
    Subscription(Subscription&& other) noexcept : m_end(std::exchange(other.m_end, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept
    {
        const Subscription replaced{std::exchange(m_end, std::exchange(other.m_end, nullptr))};
        return *this;
    }
    ~Subscription() { Dispose(); }

    void Dispose()
    {
        if (const auto end = std::exchange(m_end, nullptr))
            end();
    }
    /// Leaves the handler subscribed for as long as the event lives.
    void Detach() { m_end = nullptr; }
    explicit operator bool() const { return m_end != nullptr; }

private:
    std::function<void()> m_end;
};

/// Tells its handlers at once, in the order in which they came. They may come and go meanwhile: one that left is not
/// told, one that came is told from the next time on.
template <class... Args>
class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Subscription Subscribe(std::function<void(Args...)> handler) const
    {
        return Subscription{[connection = m_signal.connect(std::move(handler))]() mutable { connection.disconnect(); }};
    }
    void Raise(Args... args) const { m_signal.emit(args...); }
    void Clear() { m_signal.clear(); }

private:
    mutable sigc::signal<void(Args...)> m_signal;
};

/// A value that gives each new subscriber what it holds, and then every value that it is set to.
template <class T>
class ReplayValue {
public:
    explicit ReplayValue(T value = {}) : m_value(std::move(value)) {}

    const T& Get() const { return m_value; }
    void Set(T value)
    {
        m_value = value;
        m_set.Raise(value);
    }
    Subscription Subscribe(std::function<void(const T&)> handler) const
    {
        auto subscription = m_set.Subscribe(handler);
        handler(T{m_value});
        return subscription;
    }

private:
    T m_value;
    Event<const T&> m_set;
};

} // namespace Glimmerax::Engine
