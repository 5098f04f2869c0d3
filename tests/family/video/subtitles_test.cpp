/*
 * Tests the reading of WebVTT and SubRip subtitles and the lookup of the cue for a given time. A
 * parser loads a text into its list of cues, and GetForTime then works through them as the time
 * moves forward, so the calls in the lookup tests depend on the ones before. Bad input does not
 * throw here: it leaves a log line, which LoggedLines collects, together with the cues that could
 * be read.
 */
#include "engine/log.h"
#include "family/video/subtitles.h"

#include <gmock/gmock.h>

namespace Family::Video {
namespace {

namespace Log = Glimmerax::Engine::Log;
using testing::ElementsAre;
using testing::HasSubstr;

// The list is declared before the subscription, so it exists before the first message and is
// destroyed after the subscription ends. The handler keeps a pointer to this object, which must
// therefore stay where it is.
struct LoggedLines {
    std::vector<std::string> lines;
    Glimmerax::Engine::Subscription subscription = Log::MessageReceived().Subscribe(
        [this](const Glimmerax::Engine::LogMessage& message) { lines.push_back(message.text); });
};

std::vector<std::string> Texts(const auto& blocks)
{
    std::vector<std::string> texts;
    texts.reserve(blocks.size());
    for (const auto& block : blocks)
        texts.push_back(block.Text);
    return texts;
}

TEST(SubtitleTimes, ReadHoursMinutesSecondsAndFractionsAndRefuseTheRest)
{
    // Two parts are hours and minutes, so "00:01" is 60 seconds. A leading "1." is a day: 86400 +
    // 1 = 86401. Hours stop at 23 and minutes at 59, a point needs digits after it, and a bare
    // number is refused.
    const struct {
        const char* text;
        std::optional<double> seconds;
    } cases[] = {
        {"00:01:02.5", 62.5},
        {" 01:00:00.250 ", 3600.25},
        {"00:01", 60},
        {"1.00:00:01", 86401},
        {"00:00:02.1234567", 2.1234567},
        {"62.5", std::nullopt},
        {"00:60:00", std::nullopt},
        {"24:00:00", std::nullopt},
        {"00:00:01.", std::nullopt},
        {"a0:00:01", std::nullopt},
        {"", std::nullopt},
        {"00:00:01:02", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto seconds = SubtitleText::ParseTimeSpan(c.text);
        // Stops here if only one side has a value, so that the comparison below dereferences two
        // real numbers.
        ASSERT_EQ(seconds.has_value(), c.seconds.has_value()) << c.text;
        if (seconds)
            EXPECT_DOUBLE_EQ(*seconds, *c.seconds) << c.text;
    }
}

TEST(WebVtt, ReadsCuesWithOrWithoutHoursJoinsTheirLinesAndIgnoresCueSettings)
{
    VTTParser parser;
    // Mixes the three line ends, CR LF, a lone CR and a lone LF, in one text. The note and the cue
    // name "intro" give no cue, and the last cue counts although no empty line closes it. Here
    // "00:03.000" means minutes and seconds, unlike the two-part time of ParseTimeSpan.
    parser.LoadFromString("WEBVTT\r\n\r\nNOTE made by hand\r\n\r\nintro\r\n00:00:01.000 --> 00:00:02.500\r\n"
                          "Hello\r\nthere\r\n\r\n00:03.000 --> 00:04.000 align:start position:10%\rSecond\r\r"
                          "00:05.000 --> 00:06.000\nLast line\nwithout an end");
    ASSERT_EQ(parser.subtitles.size(), 3u);
    EXPECT_EQ(parser.subtitles[0].From, 1.0);
    EXPECT_EQ(parser.subtitles[0].To, 2.5);
    EXPECT_EQ(parser.subtitles[0].Length(), 1.5);
    EXPECT_EQ(parser.subtitles[1].From, 3.0);
    EXPECT_EQ(parser.subtitles[1].To, 4.0);
    EXPECT_THAT(Texts(parser.subtitles), ElementsAre("Hello\nthere", "Second", "Last line\nwithout an end"));
}

TEST(SubRip, ReadsNumberedCuesAndKeepsALastCueWithoutAnEmptyLine)
{
    SRTParser parser;
    // The byte order mark is a literal of its own because a hex escape takes in every hex digit
    // that follows: "\xBF1" would be read as one escape. The text also has spaces around the
    // number 7 and a stray line before its timing, neither of which loses the cue.
    parser.LoadFromString("\xEF\xBB\xBF"
                          "1\n00:00:01,000 --> 00:00:02,000\nOne\nline two\n\n 7 \n"
                          "not a timing\n00:00:03,000 --> 00:00:04,500\nSeven");
    ASSERT_EQ(parser.subtitles.size(), 2u);
    EXPECT_EQ(parser.subtitles[0].Index, 1);
    EXPECT_EQ(parser.subtitles[1].Index, 7);
    EXPECT_EQ(parser.subtitles[1].To, 4.5);
    EXPECT_THAT(Texts(parser.subtitles), ElementsAre("One\nline two", "Seven"));
}

TEST(SubtitleLookup, ShowsBlankBetweenCuesAndEachPassedCueOnceOnTheWayForward)
{
    VTTParser parser;
    parser.LoadFromString("00:01.000 --> 00:02.000\nA\n\n00:03.000 --> 00:04.000\nB\n\n00:05.000 --> 00:06.000\nC\n");
    // Compared by address: between cues one shared blank block is returned, which is different
    // from the null that means no cue is left.
    EXPECT_EQ(parser.GetForTime(0.5), &VTTSubtitleBlock::Blank());
    EXPECT_EQ(parser.GetForTime(1.5)->Text, "A");
    // A jump beyond every cue drops one per call.
    EXPECT_EQ(parser.GetForTime(10)->Text, "B");
    EXPECT_EQ(parser.GetForTime(10)->Text, "C");
    // With C dropped as well the list is used up, and further calls keep giving null.
    EXPECT_EQ(parser.GetForTime(10), nullptr);
    EXPECT_EQ(parser.GetForTime(10), nullptr);
}

TEST(SubtitleLookup, ABlankIsShownBeforeTheNextCueStarts)
{
    SRTParser parser;
    parser.LoadFromString("1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n00:00:03,000 --> 00:00:04,000\nB\n");
    // The start of a cue belongs to it: A shows at exactly 1 and B at exactly 3, with the blank at
    // 2.5 between them.
    EXPECT_EQ(parser.GetForTime(1)->Text, "A");
    EXPECT_EQ(parser.GetForTime(2.5), &SRTSubtitleBlock::Blank());
    EXPECT_EQ(parser.GetForTime(3)->Text, "B");
}

TEST(BadSubtitles, GiveAClearLogLineAndWhateverCuesCanBeRead)
{
    // A timing that is cut off makes no cue. Overlapping cues are both kept: B starts at 2 while A
    // lasts until 3, and the log names the 2.
    const struct {
        std::string text;
        std::size_t cues;
        const char* logged;
    } cases[] = {
        {"", 0, "holds no cue"},
        {"WEBVTT\n\n00:00:01.000 --> 00:0", 0, "holds no cue"},
        {"00:01.000 --> 00:02.000\nCaf\xE9\n", 1, "not UTF-8"},
        {"00:01.000 --> 00:03.000\nA\n\n00:02.000 --> 00:04.000\nB\n", 2, "overlap at 2.000 s"},
    };
    for (const auto& c : cases) {
        // A new collector for each case, made before the parsing, so ElementsAre with one matcher
        // demands exactly one line from this text.
        LoggedLines logged;
        VTTParser parser;
        parser.LoadFromString(c.text);
        EXPECT_EQ(parser.subtitles.size(), c.cues) << c.text;
        EXPECT_THAT(logged.lines, ElementsAre(HasSubstr(c.logged))) << c.text;
    }
    VTTParser parser;
    parser.LoadFromString("00:01.000 --> 00:02.000\nCaf\xE9\n");
    // The lone byte E9 is not valid UTF-8 and is replaced by U+FFFD, whose three bytes are EF BF
    // BD.
    EXPECT_EQ(parser.subtitles[0].Text, "Caf\xEF\xBF\xBD");
}

TEST(BadSubtitles, AMissingResourceIsLoggedAndKeepsTheCuesThereWere)
{
    SRTParser parser;
    parser.LoadFromString("1\n00:00:01,000 --> 00:00:02,000\nKept\n");
    LoggedLines logged;
    // The path is given without an ending; the logged name shows that this parser adds ".srt". The
    // failed load must not clear the cue loaded before it.
    parser.LoadFromResoucesPath("Video/no such clip");
    EXPECT_THAT(logged.lines, ElementsAre(HasSubstr("Failed to load subtitle file: Video/no such clip.srt")));
    EXPECT_THAT(Texts(parser.subtitles), ElementsAre("Kept"));
}

} // namespace
} // namespace Family::Video
