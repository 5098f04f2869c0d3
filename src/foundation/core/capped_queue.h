#pragma once

#include "engine/errors.h"
#include "engine/event.h"

#include <deque>
#include <vector>

namespace Glimmerax::Utilities {

/// A first-in first-out queue that makes room for a new item by dropping its oldest.
template <class T>
class CappedQueue {
public:
    explicit CappedQueue(std::size_t capacity) : m_capacity(capacity) {}
    /// Starts with as many of the first items as fit.
    CappedQueue(std::size_t capacity, const std::vector<T>& items)
        : m_capacity(capacity), m_items(items.begin(), items.begin() + std::min(capacity, items.size()))
    {}

    std::size_t Count() const { return m_items.size(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    void Enqueue(T item)
    {
        if (Count() >= m_capacity)
            OnCapacityReached.Raise();
        m_items.push_back(std::move(item));
        while (Count() > m_capacity)
            m_items.pop_front();
    }
    void AddRange(const std::vector<T>& items)
    {
        for (const T& item : items)
            Enqueue(item);
    }
    /// Discards the oldest items.
    void Dequeue(std::size_t amount)
    {
        if (amount > Count())
            throw Engine::InvalidOperationException{"Queue empty."};
        m_items.erase(m_items.begin(), m_items.begin() + amount);
    }

    /// Raised before an item is dropped to make room.
    Engine::Event<> OnCapacityReached;

private:
    std::size_t m_capacity;
    std::deque<T> m_items;
};

} // namespace Glimmerax::Utilities
