/*
 * Builds the resource names of the creatures' pictures from chapter and stage, and loads them.
 */
#include "game/menus/zalmor_pictures.h"

#include "engine/log.h"
#include "rules/actions/win/zalmor_texture_utility.h"

namespace Glimmerax::Algebra::ZalmorPictures {

using namespace Engine;

namespace {

std::string NameOf(int chapter, int stage)
{
    // Chapters count from 0 here and stages from 1: chapter 0, stage 3 gives L1_03.
    return fmt::format("L{}_0{}", chapter + 1, stage);
}

} // namespace

std::string PathOf(Size size, int chapter, int stage)
{
    return (size == Size::Full ? "Zalmors/" : "ZalmorsDemi/") + NameOf(chapter, stage);
}

const Picture* Load(Size size, int chapter, int stage)
{
    const std::string path = PathOf(size, chapter, stage);
    const Picture* picture = Resources::LoadPicture(path);
    // Only logged; the caller still gets null and must cope with it.
    if (!picture)
        Log::Error("Resource '" + path + "' not found");
    return picture;
}

void SelectChapter(int chapter)
{
    int stage = 0;
    // Overwrites the shared names in place, the first with stage 1.
    for (std::string& name : Core::Rules::ZalmorTextureUtility::zalmorTextureNames)
        name = NameOf(chapter, ++stage);
}

} // namespace Glimmerax::Algebra::ZalmorPictures
