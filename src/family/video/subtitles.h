#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Family::Video {

/// One cue of a WebVTT file: its text, shown from `From` to `To` seconds into the video.
struct VTTSubtitleBlock {
    double From = 0;
    double To = 0;
    /// The cue's lines, joined by line breaks.
    std::string Text;

    double Length() const { return To - From; }
    /// Shown while no cue is due.
    static const VTTSubtitleBlock& Blank();
};

/// One cue of a SubRip file, with the number that the file gives it.
struct SRTSubtitleBlock {
    std::int32_t Index = 0;
    double From = 0;
    double To = 0;
    std::string Text;

    double Length() const { return To - From; }
    static const SRTSubtitleBlock& Blank();
};

namespace SubtitleText {

/// Seconds from "[days.]hours:minutes[:seconds[.fraction]]", with white space around it; nothing for anything else.
std::optional<double> ParseTimeSpan(std::string_view text);
/// The text's lines, split at "\r\n", "\r" and "\n", empty ones kept.
std::vector<std::string_view> SplitLines(std::string_view text);

std::vector<VTTSubtitleBlock> ParseWebVtt(std::string_view text);
std::vector<SRTSubtitleBlock> ParseSubRip(std::string_view text);

} // namespace SubtitleText

/// The cues of one subtitle file, handed out for a playback whose time only goes forward: each cue is dropped once
/// its end has passed. What the parser does not understand it skips, so a damaged file loses only its damaged cues.
template <class Block>
class SubtitleParser {
public:
    /// The cues in file order, the next due at the front.
    std::vector<Block> subtitles;

    void LoadFromString(std::string_view text) { subtitles = LoadText(text); }
    /// The cues of a subtitle resource ("Video/intro" finds "Video/intro.vtt" for WebVTT). A missing or unreadable
    /// resource is logged and keeps the cues there were.
    void LoadFromResoucesPath(std::string_view path);
    /// The cues of a text, which the log is told of when it gives none or has cues that overlap.
    std::vector<Block> LoadText(std::string_view text) const;

    /// The cue to show at `time`, `Blank` between cues, and nothing once all have passed. One passed cue is dropped
    /// per call, so a jump forward shows each skipped cue once on the way.
    const Block* GetForTime(double time);
};

using VTTParser = SubtitleParser<VTTSubtitleBlock>;
using SRTParser = SubtitleParser<SRTSubtitleBlock>;

extern template class SubtitleParser<VTTSubtitleBlock>;
extern template class SubtitleParser<SRTSubtitleBlock>;

} // namespace Family::Video
