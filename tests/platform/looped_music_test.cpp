/*
 * Checks music that is decoded piece by piece into memory and mixed from there in a loop.
 * DecodeSome adds to what Decoded shows and returns false once nothing is left, while MixInto
 * plays on from a position that the music keeps between calls. The expected bytes therefore depend
 * on all the mixing done before on the same object.
 */
#include "platform/system/looped_music.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gmock/gmock.h>

#include <cstring>
#include <vector>

namespace Glimmerax::Platform {
namespace {

const std::filesystem::path Sounds = std::filesystem::path{GLIMMERAX_SOURCE_DIR} / "assets" / "Sons";
constexpr int Rate = 44100;
constexpr int Channels = 2;

std::unique_ptr<LoopedMusic> DecodedWhole(const std::filesystem::path& file)
{
    auto music = LoopedMusic::Open(file, Rate, Channels);
    // A file that Open refuses comes back as null instead of being decoded.
    while (music && music->DecodeSome()) {
    }
    return music;
}

/// What the music mixes into silence, `bytes` at a time.
std::vector<std::uint8_t> Mixed(LoopedMusic& music, int bytes)
{
    // The bytes start at zero, which is silence in signed 16-bit samples, so what is mixed in
    // stands there unchanged.
    std::vector<std::uint8_t> stream(static_cast<std::size_t>(bytes));
    music.MixInto(stream.data(), bytes);
    return stream;
}

std::vector<std::uint8_t> Silence(std::size_t bytes)
{
    return std::vector<std::uint8_t>(bytes);
}

TEST(LoopedMusic, HoldsTheSamplesThatTheMixerDecodes)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0);
    // Opened with the rate and channels that the music is given, so that both decode to the same
    // format and can be compared byte by byte.
    ASSERT_EQ(Mix_OpenAudio(Rate, AUDIO_S16SYS, Channels, 1024), 0);
    const auto file = Sounds / "SndLoop_Game_WhilePlaying.ogg";
    // The mixer loads a piece of music into memory by playing it through the decoder that plays it as music.
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    ASSERT_NE(chunk, nullptr);
    const auto music = DecodedWhole(file);
    ASSERT_NE(music, nullptr);

    EXPECT_EQ(music->Decoded().size(), music->Bytes());
    // The sizes must agree before the comparison below, which reads alen bytes from both.
    ASSERT_EQ(music->Decoded().size(), chunk->alen);
    EXPECT_EQ(std::memcmp(music->Decoded().data(), chunk->abuf, chunk->alen), 0);
    Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_Quit();
}

TEST(LoopedMusic, LoopsWithoutAGapAndNeverRunsAheadOfTheDecoding)
{
    const auto file = Sounds / "click_sound.ogg";
    const auto whole = DecodedWhole(file);
    ASSERT_NE(whole, nullptr);
    const std::span<const std::uint8_t> samples = whole->Decoded();
    const auto length = static_cast<int>(samples.size());
    // In bytes: 4096 are 1024 frames of two 16-bit channels, so a part never splits a sample.
    constexpr int Part = 4096;

    // Played past its end, it goes on from its start.
    std::vector<std::uint8_t> twice(samples.begin(), samples.end());
    twice.insert(twice.end(), samples.begin(), samples.begin() + Part);
    EXPECT_EQ(Mixed(*whole, length + Part), twice);

    // While only a part is decoded, that part plays, then silence; the rest comes once it is decoded.
    auto music = LoopedMusic::Open(file, Rate, Channels);
    ASSERT_TRUE(music->DecodeSome());
    const std::size_t first = music->Decoded().size();
    std::vector<std::uint8_t> partly(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(first));
    // The added bytes are zero: the silence expected after the decoded part.
    partly.resize(first + Part);
    EXPECT_EQ(Mixed(*music, static_cast<int>(first) + Part), partly);
    while (music->DecodeSome()) {
    }
    // The silence did not move the position. It still stands at the end of the first part, so
    // nothing of the music is skipped.
    EXPECT_EQ(Mixed(*music, Part), std::vector(samples.begin() + static_cast<std::ptrdiff_t>(first),
                                               samples.begin() + static_cast<std::ptrdiff_t>(first) + Part));

    // Paused, it stays where it is.
    music->SetPaused(true);
    EXPECT_EQ(Mixed(*music, Part), Silence(Part));
    music->SetPaused(false);
    // One part was played since the decoding ended and none during the pause, so this one starts
    // at first + Part.
    EXPECT_EQ(Mixed(*music, Part), std::vector(samples.begin() + static_cast<std::ptrdiff_t>(first) + Part,
                                               samples.begin() + static_cast<std::ptrdiff_t>(first) + 2 * Part));
}

TEST(LoopedMusic, LeavesOtherMusicToBeDecodedAsItPlays)
{
    // The same file opens at 44100 Hz in stereo above, so here the other rate, and below the
    // single channel, is what makes Open return null.
    EXPECT_EQ(LoopedMusic::Open(Sounds / "SndLoop_Game_WhilePlaying.ogg", 48000, Channels), nullptr);
    EXPECT_EQ(LoopedMusic::Open(Sounds / "SndLoop_Game_WhilePlaying.ogg", Rate, 1), nullptr);
    EXPECT_EQ(LoopedMusic::Open(Sounds / "missing.ogg", Rate, Channels), nullptr);
    EXPECT_EQ(LoopedMusic::Open(std::filesystem::path{GLIMMERAX_SOURCE_DIR} / "README.md", Rate, Channels), nullptr);
}

} // namespace
} // namespace Glimmerax::Platform
