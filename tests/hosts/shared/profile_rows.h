#pragma once
// The names that a list of profiles shows: both hosts' screens of profiles are lists of one kind of row, which shows a
// profile's name as its label.

#include "engine/ui/controls.h"

#include <string>
#include <vector>

namespace Hosts {

/// Each row's label, in the list's order.
inline std::vector<std::string> RowLabels(const Glimmerax::Engine::List& rows)
{
    std::vector<std::string> labels;
    labels.reserve(static_cast<std::size_t>(rows.Count()));
    for (int row = 0; row < rows.Count(); ++row)
        labels.push_back(rows.At(row).Entry().GetText("label"));
    return labels;
}

} // namespace Hosts
