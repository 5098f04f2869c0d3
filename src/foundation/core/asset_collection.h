/*
 * Keeps shared pointers to assets in the order of adding and compares them by pointer, so two
 * different assets with the same name can both be held.
 */
#pragma once

#include "engine/errors.h"
#include "foundation/core/engine_object.h"
#include "foundation/engine_names.h"

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

namespace Yarv::Core {

/// A named list of assets in which none occurs twice.
template <std::derived_from<IEngineObject> T>
class AssetCollection : public Asset {
public:
    using Item = std::shared_ptr<T>;
    using Asset::Asset;

    std::size_t Count() const { return m_items.size(); }
    bool Contains(const Item& item) const { return std::ranges::find(m_items, item) != m_items.end(); }

    void Add(Item item)
    {
        if (Contains(item))
            throw Engine::ArgumentException{"Item " + item->Name() + " is already contained by asset collection " +
                                            Name()};
        m_items.push_back(std::move(item));
    }
    // Taken by value because a reference to an element of `m_items` could change during the
    // erasing, as in `Remove(*begin())`.
    bool Remove(Item item) { return std::erase(m_items, item) > 0; }
    void Clear() { m_items.clear(); }

    void CopyTo(std::span<Item> array, std::size_t arrayIndex) const
    {
        // The first test keeps the unsigned subtraction from wrapping. With two items, an array of
        // four and index 3, one place is left, so it throws.
        if (arrayIndex > array.size() || array.size() - arrayIndex < Count())
            throw Engine::ArgumentException{"The array is too short for the asset collection " + Name()};
        std::ranges::copy(m_items, array.subspan(arrayIndex).begin());
    }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    /// Advice to the collection's users; its own operations do not look at it.
    bool isReadOnly = false;

private:
    std::vector<Item> m_items;
};

} // namespace Yarv::Core
