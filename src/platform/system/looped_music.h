#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace Glimmerax::Platform {

/// A piece of music that loops, decoded once into memory and played from there, so that the decoder does not run for
/// as long as the music plays. One thread decodes it a part at a time while the sound device's thread plays it, and
/// playing never runs ahead of what has been decoded. Its samples are those that SDL2_mixer decodes as it plays.
class LoopedMusic {
public:
    /// The music of the file, if it is Ogg Vorbis of one stream, at the sound device's rate and with as many channels;
    /// other music is played as it is decoded.
    static std::unique_ptr<LoopedMusic> Open(const std::filesystem::path& file, int rate, int channels);
    LoopedMusic(const LoopedMusic&) = delete;
    LoopedMusic& operator=(const LoopedMusic&) = delete;
    ~LoopedMusic();

    /// Decodes the next part. Returns whether any is left.
    bool DecodeSome();
    /// Mixes the next `bytes` of the music into `stream`, 16-bit samples in the machine's order, at the volume set,
    /// from the start again after its end. What is not decoded yet is left silent, and comes next time.
    void MixInto(std::uint8_t* stream, int bytes);
    /// Out of 128, as SDL2_mixer counts it.
    void SetVolume(int volume) { m_volume = volume; }
    /// Paused, it mixes nothing and stays where it is.
    void SetPaused(bool paused) { m_paused = paused; }
    /// What its samples hold once all are decoded.
    std::size_t Bytes() const { return m_capacity; }
    /// The samples decoded so far.
    std::span<const std::uint8_t> Decoded() const;

private:
    struct File;
    LoopedMusic(std::unique_ptr<File> file, std::size_t bytes);

    std::unique_ptr<File> m_file;
    std::size_t m_capacity;
    std::unique_ptr<std::uint8_t[]> m_samples;
    /// Written by the decoding thread only; once `m_complete`, the length of the loop.
    std::atomic<std::size_t> m_decoded = 0;
    std::atomic<bool> m_complete = false;
    /// Where the next sample to play lies; the playing thread's own.
    std::size_t m_played = 0;
    std::atomic<int> m_volume;
    std::atomic<bool> m_paused = false;
};

} // namespace Glimmerax::Platform
