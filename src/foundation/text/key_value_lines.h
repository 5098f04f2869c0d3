#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Texts kept as lines of key=value, the form in which translations come.
namespace Glimmerax::KeyValueLines {

struct Entry {
    std::string key;
    std::string value;

    bool operator==(const Entry&) const = default;
};

/// Undoes the quoting of a file that was exported as one spreadsheet cell. A quote that is never closed is text.
std::string CleanXlsmFileContent(std::string_view text);

/// The entries of a file in their order, repeated keys included. Nothing is trimmed, "\n" in a value is a line break,
/// and a line that starts with "#" or "//" is a comment. A line without "=" is logged and skipped.
std::vector<Entry> Parse(std::string_view text);

} // namespace Glimmerax::KeyValueLines
