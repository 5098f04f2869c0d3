/*
 * Finds the picture for a face of a card. A still card loads both faces at the first request and
 * keeps the pointers until they are flushed; an animated card works out its path from the game's
 * clock at every request.
 */
#include "equations/notation/card_prototype.h"

#include "engine/resources.h"
#include "engine/time.h"
#include "equations/log/logger.h"

#include <algorithm>
#include <cmath>

namespace Glimmerax::Algebra::Core {

using namespace Engine;

namespace {

const Logger logger = LogManager::getLogger("CardPrototype");

} // namespace

// The transparency test reads the member, since the parameter of the same name has been moved from
// by then. That needs simplifiedName declared before isTransparent.
CardPrototype::CardPrototype(std::string name, std::string simplifiedName, std::string textureName,
                             std::string inverseTextureName, std::optional<Animation> animation)
    : name(std::move(name)),
      simplifiedName(std::move(simplifiedName)),
      textureName(std::move(textureName)),
      inverseTextureName(std::move(inverseTextureName)),
      isTransparent(this->simplifiedName.ends_with('T')),
      animation(std::move(animation))
{}

const Picture* CardPrototype::GetTexture(bool isRecto)
{
    if (animation)
        return Resources::LoadPicture(TexturePath(isRecto));
    // The front stands for both faces here; while it is null, every request tries the load again.
    if (!m_texture)
        LoadTexture();
    return isRecto ? m_texture : m_textureInverse;
}

std::string CardPrototype::TexturePath(bool isRecto) const
{
    const std::string& picture = isRecto ? textureName : inverseTextureName;
    // Picture files count from 1, so index 0 of the box gives "Anims/animCarteCaisse/caisse_0001".
    if (animation)
        return fmt::format("Anims/{}/{}{:04}", animation->directoryName, picture, CurrentImage(*animation) + 1);
    return (isTransparent ? "Images/CartesT/" : "Images/Cartes/") + picture;
}

void CardPrototype::FlushTexture()
{
    m_texture = nullptr;
    m_textureInverse = nullptr;
}

void CardPrototype::LoadTexture()
{
    m_texture = Resources::LoadPicture(TexturePath(true));
    if (!m_texture)
        logger.Debug("m_TexIma Null {0}", textureName);
    m_textureInverse = Resources::LoadPicture(TexturePath(false));
    if (!m_textureInverse)
        logger.Debug("TexInv Null {0}", inverseTextureName);
}

int CardPrototype::CurrentImage(const Animation& animation)
{
    // Needs non-zero durations and step. With 13 pictures of 0.1 s in a 4 s cycle, 2.55 s gives
    // index 25, held at 12. With a step of 2, index 5 falls back to 4.
    const auto index = static_cast<int>(std::fmod(Time::Now(), animation.duration) / animation.durationPerImage);
    return std::min(index, animation.imageNb - 1) / animation.skippedImageNb * animation.skippedImageNb;
}

} // namespace Glimmerax::Algebra::Core
