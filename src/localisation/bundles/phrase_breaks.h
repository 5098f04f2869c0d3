#pragma once

#include <string>

namespace Yarv::Glocalization {

/// A translation whose lines may break only between its phrases, as a Japanese one, marks those places with
/// zero-width spaces (U+200B). It then gets a word joiner (U+2060) between every other two of its characters, so that
/// no line breaks inside a phrase; a phrase too long for a line still breaks where it must. A placeholder such as
/// "{0}" stays whole, so that the text can still be formatted. Any text without the mark is given back as it is.
std::string KeepPhrasesWhole(const std::string& text);

} // namespace Yarv::Glocalization
