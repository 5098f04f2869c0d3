#include "localisation/localizers/screen_localizer.h"

namespace Yarv::Glocalization {

Localizer& LocalizeScreen(const Engine::ControlScreen& screen, LocalizerManager& manager)
{
    auto& localizer = screen.Object().AddComponent<Localizer>(manager);
    // A screen that loads when first shown has its texts put in its language as it would have had at that showing.
    screen.WhenLoaded([&screen, &localizer] {
        std::vector<LocalizedComponentField> fields;
        for (const std::string member : {"text", "font", "sprite"}) {
            const std::string keyProperty = member + "Key";
            for (const auto& control : screen.Root().FindAllWith(keyProperty)) {
                if (auto key = control.GetText(keyProperty); !key.empty())
                    fields.emplace_back(screen.Object().AddComponent<ControlMembers>(control), member, std::move(key));
            }
        }
        localizer.AddFields(std::move(fields));
    });
    return localizer;
}

} // namespace Yarv::Glocalization
