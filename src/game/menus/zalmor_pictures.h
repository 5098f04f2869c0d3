#pragma once

#include "engine/resources.h"

/// The creatures that grow as the player goes on. Chapters count from 0, stages from 1.
namespace Glimmerax::Algebra::ZalmorPictures {

inline constexpr int GrownStage = 8;

enum class Size { Full, Half };

std::string PathOf(Size size, int chapter, int stage);
/// Logs a missing picture.
const Engine::Picture* Load(Size size, int chapter, int stage);
/// Makes this chapter's creature the one that grows after a win.
void SelectChapter(int chapter);

} // namespace Glimmerax::Algebra::ZalmorPictures
