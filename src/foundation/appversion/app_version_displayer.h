/*
 * Puts the running program's version into a text label when the component starts; until then the
 * label keeps whatever text it had.
 */
#pragma once

#include "engine/ui/controls.h"
#include "foundation/platform/app_info_utility.h"

namespace Glimmerax::AccountServices::AppVersion::VersionDisplayer {

/// Writes the program's version into a label.
class AppVersionDisplayer : public Engine::Component {
public:
    enum class Mode { Version, FullVersion };

    // The mode is fixed at construction: the full version unless the caller passes
    // `Mode::Version`.
    explicit AppVersionDisplayer(Engine::Text text, Mode mode = Mode::FullVersion)
        : m_text(std::move(text)), m_mode(mode)
    {}

private:
    void Start() override
    {
        using namespace Analytics::AppInfoUtility;
        m_text.SetValue(m_mode == Mode::FullVersion ? GetFullVersion() : GetVersion());
    }

    Engine::Text m_text;
    Mode m_mode;
};

} // namespace Glimmerax::AccountServices::AppVersion::VersionDisplayer
