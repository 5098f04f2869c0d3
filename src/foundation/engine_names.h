#pragma once

// Libraries outside the Glimmerax namespace spell the engine's names as those inside it do: `Engine::Task`.

namespace Glimmerax::Engine {}

namespace Yarv {
namespace Engine = Glimmerax::Engine;
}

namespace Brimlo {
namespace Engine = Glimmerax::Engine;
}
