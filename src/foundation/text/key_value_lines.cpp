/*
 * Turns exported text into entries in one pass: the cell's quoting is undone first, then line ends
 * are made alike, and what is left is split line by line.
 */
#include "foundation/text/key_value_lines.h"

#include "engine/log.h"
#include "engine/text.h"
#include "foundation/text/plain_text.h"

namespace Glimmerax::KeyValueLines {

using namespace Engine;

std::string CleanXlsmFileContent(std::string_view text)
{
    // Whatever follows the last quote, such as a final line break, is dropped with it. A lone
    // quote has closing at 0 and stays.
    if (const auto closing = text.rfind('"'); text.starts_with('"') && closing > 0)
        text = text.substr(1, closing - 1);
    return ReplaceAll(text, "\"\"", "\"");
}

std::vector<Entry> Parse(std::string_view text)
{
    std::vector<Entry> entries;
    for (const std::string& line : Split(ReplaceAll(CleanXlsmFileContent(text), "\r", "\n"), '\n')) {
        if (line.starts_with('#') || line.starts_with("//") || PlainText::IsBlank(line))
            continue;
        // Only the first "=" separates, so "a=b=c" gives the key "a" and the value "b=c".
        if (const auto separator = line.find('='); separator != std::string::npos)
            entries.push_back({line.substr(0, separator), ReplaceAll(line.substr(separator + 1), "\\n", "\n")});
        else
            Log::Info("Failed to parse <" + line + ">");
    }
    return entries;
}

} // namespace Glimmerax::KeyValueLines
