// The subtitles of the family host's videos, WebVTT or SubRip as the first byte chooses, handed out over a playback.
#include "family/video/subtitles.h"

#include "fuzz/fuzz_support.h"

using namespace Glimmerax;
using namespace Family::Video;

namespace {

template <class Parser>
void Play(std::string_view text)
{
    Parser parser;
    parser.LoadFromString(text);
    for (const auto& cue : parser.subtitles)
        (void)cue.Length();
    // A playback from the start, a step of a tenth of a second at a time, past the last cue.
    const double end = parser.subtitles.empty() ? 1 : std::min(parser.subtitles.back().To, 600.0) + 1;
    constexpr double Step = 0.1;
    for (int step = 0; step * Step <= end; ++step) {
        if (!parser.GetForTime(step * Step))
            break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    Fuzzing::Session();
    const std::string_view text = Fuzzing::Text(data + 1, size - 1);
    switch (data[0] % 3) {
    case 0: Play<VTTParser>(text); break;
    case 1: Play<SRTParser>(text); break;
    default: (void)SubtitleText::ParseTimeSpan(text);
    }
    return 0;
}
