/*
 * Turns WebVTT or SubRip text into timed cues and hands them out as a playback time moves on.
 * Loading a resource finds and reads its file, then takes the same way as loading a string: the
 * byte order mark is cut off, broken UTF-8 is replaced, and a line-by-line state machine builds
 * the cues. `Format` ties each block type to its extension and its parser, so that one
 * `SubtitleParser` template serves both formats. Playback then consumes the list from the front,
 * so a parser that has been played through must be loaded again before it can be replayed.
 */
#include "family/video/subtitles.h"

#include "engine/errors.h"
#include "engine/io/files.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/text.h"
#include "foundation/text/plain_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace Family::Video {

namespace Engine = Glimmerax::Engine;

namespace {

constexpr std::string_view CueArrow = "-->";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";
/// The longest "minutes:seconds.fraction" of a WebVTT timing, which lacks the hours.
constexpr std::size_t LongestTimingWithoutHours = 11;

/// Digits only, at least one.
std::optional<std::int64_t> ParseDigits(std::string_view text)
{
    std::int64_t value = 0;
    // Nine digits at most keep the value far from overflow; a longer number is refused, not cut.
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // `from_chars` stops without an error at the first character it cannot use, so "12a" is caught
    // only by comparing the end.
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

/// The pieces of a timing line on both sides of the arrow, without empty ones.
std::vector<std::string> ArrowPieces(std::string_view line)
{
    std::vector<std::string> pieces;
    while (true) {
        const auto arrow = line.find(CueArrow);
        const auto piece = line.substr(0, arrow);
        // A side with nothing in it adds no piece and a second arrow adds a third one, so callers
        // recognise a proper timing by exactly two pieces.
        if (!piece.empty())
            pieces.emplace_back(piece);
        if (arrow == std::string_view::npos)
            return pieces;
        line.remove_prefix(arrow + CueArrow.size());
    }
}

/// Invalid bytes become U+FFFD, so that the timings still count and the text can be drawn.
std::string ValidUtf8(std::string_view text, bool& repaired)
{
    std::string valid;
    valid.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the length of the sequence; 0 marks a byte that
        // cannot start one, such as a stray continuation byte.
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
        // The bounds test must come before the loop that reads the following bytes. The lead bytes
        // 0xC0 and 0xC1 could only encode ASCII in two bytes, which UTF-8 forbids.
        bool ok = length > 0 && i + length <= text.size() && (length != 2 || lead >= 0xC2);
        for (std::size_t k = 1; ok && k < length; ++k)
            ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (ok) {
            valid.append(text.substr(i, length));
            i += length;
        } else {
            valid.append(ReplacementCharacter);
            repaired = true;
            // Only the bad byte is passed over, so a good character right behind it survives: 0xE9
            // followed by "a" becomes U+FFFD and "a".
            ++i;
        }
    }
    return valid;
}

struct Timing {
    double from = 0;
    double to = 0;
};

/// The start and end of a WebVTT timing line. What follows the end time (position, alignment and other cue settings)
/// is left aside: it cannot change when the cue shows.
std::optional<Timing> ParseWebVttTiming(std::string_view line)
{
    const auto pieces = ArrowPieces(line);
    if (pieces.size() != 2)
        return std::nullopt;
    std::string times[2];
    for (int i = 0; i < 2; ++i) {
        auto piece = Engine::Trim(pieces[i]);
        // Either search may find nothing; the smaller result is then the other one, or `npos`,
        // which keeps the whole piece.
        if (i == 1)
            piece = piece.substr(0, std::min(piece.find(' '), piece.find('\t')));
        times[i] = Engine::ReplaceAll(piece, " ", "");
        // `ParseTimeSpan` takes two parts for hours and minutes, so a short time needs its hours
        // put in front: "00:05.000" has 9 characters and becomes "00:00:05.000", which is 5
        // seconds.
        if (times[i].size() <= LongestTimingWithoutHours)
            times[i] = "00:" + times[i];
    }
    const auto from = SubtitleText::ParseTimeSpan(times[0]);
    const auto to = SubtitleText::ParseTimeSpan(times[1]);
    if (!from || !to)
        return std::nullopt;
    return Timing{*from, *to};
}

// Commas become points first, so "00:00:01,500" reads as 1.5 seconds. Unlike in WebVTT, nothing
// but white space may follow the end time; otherwise the line is no timing.
std::optional<Timing> ParseSubRipTiming(std::string_view line)
{
    const auto pieces = ArrowPieces(Engine::ReplaceAll(line, ",", "."));
    if (pieces.size() != 2)
        return std::nullopt;
    const auto from = SubtitleText::ParseTimeSpan(pieces[0]);
    const auto to = SubtitleText::ParseTimeSpan(pieces[1]);
    if (!from || !to)
        return std::nullopt;
    return Timing{*from, *to};
}

/// Gathers the text lines of one cue: it ends at an empty line or at the text's last line.
class CueText {
public:
    /// True when the cue is complete.
    bool Add(std::string_view line, bool last)
    {
        if (!line.empty()) {
            if (!m_text.empty())
                m_text += '\n';
            m_text.append(line);
        }
        // An empty line right after the timing also completes the cue, which then has an empty
        // text.
        return line.empty() || last;
    }
    // Leaves the text empty, so the same object can gather the next cue.
    std::string Take() { return std::exchange(m_text, {}); }

private:
    std::string m_text;
};

} // namespace

// One shared object whose address matters: `GetForTime` returns it between cues, and
// `SubtitleDisplayer` recognises a pause by comparing pointers.
const VTTSubtitleBlock& VTTSubtitleBlock::Blank()
{
    static const VTTSubtitleBlock blank;
    return blank;
}

const SRTSubtitleBlock& SRTSubtitleBlock::Blank()
{
    static const SRTSubtitleBlock blank;
    return blank;
}

namespace SubtitleText {

std::optional<double> ParseTimeSpan(std::string_view text)
{
    text = Engine::Trim(text);
    double days = 0;
    const auto firstColon = text.find(':');
    // Only a point before the first colon separates days; a later one starts the fraction.
    // "1.02:03:04.5" gives 86400 + 7200 + 180 + 4.5 = 93784.5 seconds.
    const auto dayDot = text.substr(0, firstColon).find('.');
    if (firstColon == std::string_view::npos)
        return std::nullopt;
    if (dayDot != std::string_view::npos) {
        const auto dayCount = ParseDigits(text.substr(0, dayDot));
        if (!dayCount)
            return std::nullopt;
        days = static_cast<double>(*dayCount);
        text.remove_prefix(dayDot + 1);
    }
    const auto parts = Engine::Split(text, ':');
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    const auto hours = ParseDigits(parts[0]);
    const auto minutes = ParseDigits(parts[1]);
    if (!hours || !minutes || *hours > 23 || *minutes > 59)
        return std::nullopt;
    double seconds = 0;
    if (parts.size() == 3) {
        const std::string_view secondsText = parts[2];
        const auto point = secondsText.find('.');
        const auto whole = ParseDigits(secondsText.substr(0, point));
        if (!whole || *whole > 59)
            return std::nullopt;
        seconds = static_cast<double>(*whole);
        if (point != std::string_view::npos) {
            const auto fraction = secondsText.substr(point + 1);
            if (fraction.empty() || fraction.size() > 7 || !ParseDigits(fraction))
                return std::nullopt;
            // The number of digits sets the scale, so ".5" and ".500" both add half a second, and
            // ".05" adds a twentieth.
            seconds +=
                static_cast<double>(*ParseDigits(fraction)) / std::pow(10.0, static_cast<double>(fraction.size()));
        }
    }
    constexpr double SecondsInADay = 86400;
    return days * SecondsInADay + static_cast<double>(*hours) * 3600 + static_cast<double>(*minutes) * 60 + seconds;
}

// The lines are views into `text`, which must outlive them. Text that ends with a line break
// yields a last empty line, and empty text yields one empty line.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        // Skips the second half of "\r\n", which would otherwise count as an empty line and end a
        // cue too early.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// Until a timing is found, lines are passed over, which takes care of the header, cue names and
// notes. A cue whose timing is the very last line has no text line to complete it and is not
// added.
std::vector<VTTSubtitleBlock> ParseWebVtt(std::string_view text)
{
    enum class eReadState { Time, Text };
    std::vector<VTTSubtitleBlock> blocks;
    const auto lines = SplitLines(text);
    auto state = eReadState::Time;
    Timing timing;
    CueText cue;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (state == eReadState::Time) {
            if (const auto parsed = ParseWebVttTiming(lines[i])) {
                timing = *parsed;
                state = eReadState::Text;
            }
        } else if (cue.Add(lines[i], i + 1 == lines.size())) {
            blocks.push_back({timing.from, timing.to, cue.Take()});
            state = eReadState::Time;
        }
    }
    return blocks;
}

std::vector<SRTSubtitleBlock> ParseSubRip(std::string_view text)
{
    enum class eReadState { Index, Time, Text };
    std::vector<SRTSubtitleBlock> blocks;
    const auto lines = SplitLines(text);
    auto state = eReadState::Index;
    std::int32_t index = 0;
    Timing timing;
    CueText cue;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Numbers count as an index only in this state, so a subtitle that consists of "42" stays
        // text.
        if (state == eReadState::Index) {
            if (const auto parsed = Glimmerax::PlainText::ParseInteger(lines[i])) {
                index = *parsed;
                state = eReadState::Time;
            }
        } else if (state == eReadState::Time) {
            if (const auto parsed = ParseSubRipTiming(lines[i])) {
                timing = *parsed;
                state = eReadState::Text;
            }
        } else if (cue.Add(lines[i], i + 1 == lines.size())) {
            blocks.push_back({index, timing.from, timing.to, cue.Take()});
            state = eReadState::Index;
        }
    }
    return blocks;
}

} // namespace SubtitleText

namespace {

// Declared without a body, so a parser for a block type without its own specialisation does not
// compile.
template <class Block>
struct Format;

template <>
struct Format<VTTSubtitleBlock> {
    static constexpr std::string_view Extension = ".vtt";
    static auto Parse(std::string_view text) { return SubtitleText::ParseWebVtt(text); }
};

template <>
struct Format<SRTSubtitleBlock> {
    static constexpr std::string_view Extension = ".srt";
    static auto Parse(std::string_view text) { return SubtitleText::ParseSubRip(text); }
};

} // namespace

template <class Block>
std::vector<Block> SubtitleParser<Block>::LoadText(std::string_view text) const
{
    // Left in place, the mark would stick to the first line, which in SubRip normally holds the
    // first cue's number.
    if (text.starts_with(ByteOrderMark))
        text.remove_prefix(ByteOrderMark.size());
    bool repaired = false;
    const auto valid = ValidUtf8(text, repaired);
    if (repaired)
        Engine::Log::Warning("Subtitle text is not UTF-8: its unreadable bytes are shown as \xEF\xBF\xBD");
    auto blocks = Format<Block>::Parse(valid);
    if (blocks.empty())
        Engine::Log::Warning(fmt::format("Subtitle text of {} bytes holds no cue", text.size()));
    for (std::size_t i = 1; i < blocks.size(); ++i) {
        // Cues stay in file order and only neighbours are compared. With cues from 1 to 5 and from
        // 4 to 7, the second appears at 5, not at 4. One warning is enough, so the search stops at
        // the first overlap.
        if (blocks[i].From < blocks[i - 1].To) {
            Engine::Log::Warning(fmt::format(
                "Subtitle cues overlap at {:.3f} s: each shows only once the one before it has ended", blocks[i].From));
            break;
        }
    }
    return blocks;
}

template <class Block>
void SubtitleParser<Block>::LoadFromResoucesPath(std::string_view path)
{
    try {
        const auto file = Engine::Resources::FileOf(path, Format<Block>::Extension);
        if (!file)
            throw Engine::FileNotFoundException{"outside the assets"};
        // The assignment happens only after the read has succeeded, which is why a failure keeps
        // the old cues.
        LoadFromString(Engine::Files().Read(*file));
    } catch (const std::exception& error) {
        Engine::Log::Error(
            fmt::format("Failed to load subtitle file: {}{} ({})", path, Format<Block>::Extension, error.what()));
    }
}

// A cue shows from `From` up to, but not including, `To`. The pointer may lead into `subtitles`,
// so use it before the next call or load, which can move or remove the cue.
template <class Block>
const Block* SubtitleParser<Block>::GetForTime(double time)
{
    if (subtitles.empty())
        return nullptr;
    if (time >= subtitles.front().To) {
        subtitles.erase(subtitles.begin());
        if (subtitles.empty())
            return nullptr;
    }
    if (time < subtitles.front().From)
        return &Block::Blank();
    return &subtitles.front();
}

// The members are defined in this source, so each block type in use must be instantiated here,
// matching the `extern template` lines of the header.
template class SubtitleParser<VTTSubtitleBlock>;
template class SubtitleParser<SRTSubtitleBlock>;

} // namespace Family::Video
