/*
 * Turns the shared settings into JSON and back, under keys that both functions have to spell alike
 * for a saved value to be found again.
 */
#include "game/app/app_status.h"

#include "foundation/storage/stored_fields.h"

namespace Glimmerax::Algebra {

using Yarv::Persistence::ReadField;

void to_json(Engine::Json& json, const AppStatus& status)
{
    json = {{"language", status.language},
            {"levelDesign", status.levelDesign},
            {"showTutorials", status.showTutorials},
            {"musicVol", status.musicVol},
            {"soundEffectVol", status.soundEffectVol}};
}

void from_json(const Engine::Json& json, AppStatus& status)
{
    ReadField(json, "language", status.language);
    ReadField(json, "levelDesign", status.levelDesign);
    ReadField(json, "showTutorials", status.showTutorials);
    ReadField(json, "musicVol", status.musicVol);
    ReadField(json, "soundEffectVol", status.soundEffectVol);
    // Only reading clamps, so a volume is written as it stands. A saved 1.7 comes back as 1, and
    // -0.2 as 0.
    status.musicVol = std::clamp(status.musicVol, 0.f, 1.f);
    status.soundEffectVol = std::clamp(status.soundEffectVol, 0.f, 1.f);
}

} // namespace Glimmerax::Algebra
