#pragma once

#include "game/tutorials/mth_tuto_base.h"

#include <string_view>

namespace Glimmerax::Algebra::MthTutoBk {

/// A new tutorial of the kind that a level's "introTuto" names. An unknown name is logged and gives null.
std::shared_ptr<MthTutoBase> GetTuto(std::string_view name, ITutorialScene& scene);

} // namespace Glimmerax::Algebra::MthTutoBk
