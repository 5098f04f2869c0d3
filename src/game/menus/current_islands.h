#pragma once

#include <algorithm>
#include <map>
#include <string>

namespace Glimmerax::Algebra {

/// The island at which the player stands in each level bundle. It is not saved: each run starts at the first.
class CurrentIslands {
public:
    static constexpr int IslandCount = 5;

    int GetCurrentIsland(const std::string& levelDesign) const
    {
        const auto found = m_islands.find(levelDesign);
        return found == m_islands.end() ? 0 : found->second;
    }

    void SetCurrentIsland(const std::string& levelDesign, int island)
    {
        m_islands[levelDesign] = std::clamp(island, 0, IslandCount - 1);
    }

private:
    std::map<std::string, int> m_islands;
};

} // namespace Glimmerax::Algebra
