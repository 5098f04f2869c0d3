// The translation files: key=value lines, whose values the game formats with its arguments.
#include "engine/text.h"
#include "foundation/text/key_value_lines.h"
#include "fuzz/fuzz_support.h"

using namespace Glimmerax;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Fuzzing::Session();
    const std::string text = KeyValueLines::CleanXlsmFileContent(Fuzzing::Text(data, size));
    for (const auto& entry : KeyValueLines::Parse(text)) {
        // Only the formatting runs inside Fuzzing::Read. An exception from the cleaning, the
        // parsing or the character calls below would leave this function, and libFuzzer counts
        // that as a crash.
        Fuzzing::Read([&] { (void)Engine::FormatText(entry.value, {"Mia", "3"}); });
        (void)Engine::CharacterCount(entry.value);
        (void)Engine::FirstCharacters(entry.value, 4);
        (void)Engine::LastCharacters(entry.value, 4);
    }
    return 0;
}
