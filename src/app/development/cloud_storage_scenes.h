#pragma once

#include "engine/scenes/scene.h"
#include "engine/ui/controls.h"

/// Both talk to the service that the setting "cloudStorage" names, and show the log.
namespace Glimmerax::App {

/// "DevCloudSignedUrl": every operation of the signed-URL client, once.
Engine::SceneDefinition SignedUrlDemoDefinition();
/// "DevCloudProxy": a button for each operation of the front-end-proxy client.
Engine::SceneDefinition ProxyDemoDefinition();
/// The screen of both.
Engine::ScreenContract CloudStorageScreenContract();

} // namespace Glimmerax::App
