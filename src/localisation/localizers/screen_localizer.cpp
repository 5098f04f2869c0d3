#include "localisation/localizers/screen_localizer.h"

namespace Yarv::Glocalization {

Localizer& LocalizeScreen(const Engine::ControlScreen& screen, LocalizerManager& manager)
{
    std::vector<LocalizedComponentField> fields;
    for (const std::string member : {"text", "font", "sprite"}) {
        const std::string keyProperty = member + "Key";
        for (const auto& control : screen.Root().FindAllWith(keyProperty)) {
            if (auto key = control.GetText(keyProperty); !key.empty())
                fields.emplace_back(screen.Object().AddComponent<ControlMembers>(control), member, std::move(key));
        }
    }
    return screen.Object().AddComponent<Localizer>(manager, std::move(fields));
}

} // namespace Yarv::Glocalization
