#include "platform/system/looped_music.h"

#include "engine/log.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

namespace Glimmerax::Platform {

namespace {

constexpr int BytesPerSample = 2;
/// At most what one call of the decoder gives; it gives one packet of the stream at a time, at most a few kilobytes.
constexpr int LargestPart = 64 * 1024;

} // namespace

struct LoopedMusic::File {
    OggVorbis_File vorbis{};

    File() = default;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File() { ov_clear(&vorbis); }
};

std::unique_ptr<LoopedMusic> LoopedMusic::Open(const std::filesystem::path& path, int rate, int channels)
{
    auto file = std::make_unique<File>();
    // A file that fails to open is left cleared, and clearing it again does nothing.
    if (ov_fopen(path.c_str(), &file->vorbis) != 0)
        return nullptr;
    const vorbis_info* info = ov_info(&file->vorbis, -1);
    // A chained stream may change its rate or channels on the way, which only decoding as it plays follows.
    const ogg_int64_t samples = ov_pcm_total(&file->vorbis, -1);
    if (ov_streams(&file->vorbis) != 1 || !info || info->rate != rate || info->channels != channels || samples <= 0)
        return nullptr;
    const auto bytes = static_cast<std::size_t>(samples) * static_cast<std::size_t>(channels) * BytesPerSample;
    return std::unique_ptr<LoopedMusic>{new LoopedMusic{std::move(file), bytes}};
}

LoopedMusic::LoopedMusic(std::unique_ptr<File> file, std::size_t bytes)
    : m_file(std::move(file)),
      m_capacity(bytes),
      // Left as they come: the pages that hold the samples are only taken as they are decoded.
      m_samples(std::make_unique_for_overwrite<std::uint8_t[]>(bytes)),
      m_volume(SDL_MIX_MAXVOLUME)
{}

LoopedMusic::~LoopedMusic() = default;

bool LoopedMusic::DecodeSome()
{
    if (m_complete.load(std::memory_order_relaxed))
        return false;
    const std::size_t decoded = m_decoded.load(std::memory_order_relaxed);
    const int room = static_cast<int>(std::min<std::size_t>(m_capacity - decoded, LargestPart));
    int section = 0;
    // As SDL2_mixer asks for them: 16-bit signed samples in the machine's order.
    const long amount = room == 0 ? 0
                                  : ov_read(&m_file->vorbis, reinterpret_cast<char*>(m_samples.get() + decoded), room,
                                            SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0, BytesPerSample, 1, &section);
    if (amount < 0)
        Engine::Log::Warning("The music cannot be decoded further; it loops over what was decoded");
    if (amount > 0)
        m_decoded.store(decoded + static_cast<std::size_t>(amount), std::memory_order_release);
    if (amount <= 0 || decoded + static_cast<std::size_t>(amount) == m_capacity) {
        m_complete.store(true, std::memory_order_release);
        return false;
    }
    return true;
}

void LoopedMusic::MixInto(std::uint8_t* stream, int bytes)
{
    if (m_paused)
        return;
    const int volume = m_volume;
    while (bytes > 0) {
        // Complete first: the length of the loop is then all that was decoded.
        const bool complete = m_complete.load(std::memory_order_acquire);
        const std::size_t decoded = m_decoded.load(std::memory_order_acquire);
        if (complete && m_played >= decoded)
            m_played = 0;
        const auto ready = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(bytes), decoded - m_played));
        if (ready == 0)
            return;
        // As SDL2_mixer mixes its own music into the silence it starts from, at the music's volume.
        SDL_MixAudioFormat(stream, m_samples.get() + m_played, AUDIO_S16SYS, static_cast<Uint32>(ready), volume);
        m_played += static_cast<std::size_t>(ready);
        stream += ready;
        bytes -= ready;
    }
}

std::span<const std::uint8_t> LoopedMusic::Decoded() const
{
    return {m_samples.get(), m_decoded.load(std::memory_order_acquire)};
}

} // namespace Glimmerax::Platform
