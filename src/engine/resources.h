#pragma once

#include "engine/geometry.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Glimmerax::Engine {

/// A picture resource. This is only its name and stated size: the platform rasterises it when it is shown.
struct Picture {
    std::string path;
    std::filesystem::path file;
    int width = 0;
    int height = 0;

    Vector2 Size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
};

struct Sound {
    std::string path;
    std::filesystem::path file;
};

/// The read-only files under the assets folder, by path without extension ("Images/Fx/halo").
/// A missing resource gives null or nothing. Pictures and sounds stay valid for the life of the process, the same path
/// gives the same pointer, and asking again is cheap.
namespace Resources {

/// An ".svg" file.
const Picture* LoadPicture(std::string_view path);
/// An ".svg" file under that assets folder, read anew each time: unlike the others, safe on any thread.
std::optional<Picture> ReadPicture(const std::filesystem::path& assetsFolder, std::string_view path);
/// An ".ogg" file.
const Sound* LoadSound(std::string_view path);
/// A ".json" or ".txt" file.
std::optional<std::string> LoadText(std::string_view path);
/// The file of a resource of any other kind, whether it exists or not; nothing when the path leaves the assets folder.
std::optional<std::filesystem::path> FileOf(std::string_view path, std::string_view extension);

/// The picture at its stated size, row by row from the top, with four bytes (RGBA) to a pixel.
std::string RawPixels(const Picture& picture);

/// Lets the platform drop the rasterised pictures that are not on the screen.
void UnloadUnused();

} // namespace Resources
} // namespace Glimmerax::Engine
