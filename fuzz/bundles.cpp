// The files of the localisation: bundle assets, text bundles of key=value lines, and locale settings.
#include "fuzz/fuzz_support.h"
#include "localisation/locales/locale_settings.h"
#include "localisation/plugins/resource_plugins.h"

using namespace Glimmerax;
using namespace Yarv::Glocalization;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Fuzzing::Session();
    const std::string_view text = Fuzzing::Text(data, size);
    (void)Plugin::ParseBundleAsset(text);
    (void)Plugin::LocalizationTextBundleDotPropertiesParser::ParseText(text);
    Fuzzing::Read([&] { (void)ParseLocaleSettings(text); });
    return 0;
}
