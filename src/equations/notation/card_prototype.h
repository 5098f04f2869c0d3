#pragma once

#include <optional>
#include <string>

namespace Glimmerax::Engine {
struct Picture;
}

namespace Glimmerax::Algebra::Core {

/// One card of the catalogue: its names and the pictures of its two faces.
class CardPrototype {
public:
    /// The drawing style: picture cards, letter tiles, or ink on the background.
    enum class CardType { Pokemon, Letter, Transparent };

    /// A face that is a sequence of pictures. The last one is held until the cycle restarts.
    struct Animation {
        std::string directoryName;
        int imageNb = 1;
        int skippedImageNb = 1; ///< Only every so many pictures is shown.
        float durationPerImage = 0;
        float duration = 0;

        /// How often the picture shown changes, on the game's clock.
        double Beat() const { return static_cast<double>(durationPerImage) * skippedImageNb; }
    };

    CardPrototype(std::string name, std::string simplifiedName, std::string textureName, std::string inverseTextureName,
                  std::optional<Animation> animation = std::nullopt);

    /// The picture of the front or back face at this moment; null when it is missing.
    const Engine::Picture* GetTexture(bool isRecto);
    /// The resource path of that picture.
    std::string TexturePath(bool isRecto) const;
    void FlushTexture();

    std::string name;           ///< The code in level files, such as "KeyL".
    std::string simplifiedName; ///< The leaf's text with the style's suffix, such as "xL".
    std::string textureName;
    std::string inverseTextureName;
    int offsetX = 0;
    int offsetY = 0;
    bool isTransparent;
    std::optional<Animation> animation;

private:
    void LoadTexture();
    static int CurrentImage(const Animation& animation);

    const Engine::Picture* m_texture = nullptr;
    const Engine::Picture* m_textureInverse = nullptr;
};

} // namespace Glimmerax::Algebra::Core
