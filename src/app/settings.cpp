/*
 * Reads the settings afresh from the data folder at each call and keeps nothing in between.
 */
#include "app/settings.h"

#include "engine/application.h"
#include "engine/errors.h"
#include "engine/io/files.h"

namespace Glimmerax::App {

using namespace Engine;

Json ReadSettings()
{
    const auto file = Application::PersistentDataPath() / "settings.json";
    if (!Files().Exists(file))
        return Json::object();
    try {
        Json settings = ParseJson(Files().Read(file));
        // Thrown inside the try block so that the handler below puts the file's path before this
        // message too.
        if (!settings.is_object())
            throw FormatException{"Expected an object"};
        return settings;
    } catch (const FormatException& error) {
        throw FormatException{file.string() + " cannot be read: " + error.what()};
    }
}

} // namespace Glimmerax::App
