#include "AlsaWavPlayer.h"

#include "Announcements.h"
#include "RegularFile.h"

#include <alsa/asoundlib.h>
#include <sndfile.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

struct SndfileCloser {
    void operator()(SNDFILE* f) const noexcept { sf_close(f); }
};
// Outlives the sound read from it, which is closed first.
struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};
struct PcmCloser {
    void operator()(snd_pcm_t* p) const noexcept { snd_pcm_close(p); }
};

// ALSA writes its own complaints to stderr; a sound that cannot be played is no error here.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

} // namespace

AlsaWavPlayer::AlsaWavPlayer(std::string device) : m_device(std::move(device))
{
    snd_lib_error_set_handler(quietAlsa);
}

void AlsaWavPlayer::play(const std::filesystem::path& file)
{
    using Clock = std::chrono::steady_clock;

    // Only a regular file is read: a named pipe would hold the console, with the transmitter
    // keyed, until something wrote into it.
    const Descriptor fd{openRegularFile(resolveIgnoringCase(file))};
    if (fd.fd < 0)
        return;
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndfileCloser> sound(sf_open_fd(fd.fd, SFM_READ, &info, SF_FALSE));
    if (!sound || info.channels <= 0 || info.samplerate <= 0 || info.frames <= 0)
        return;
    // Floating-point samples beyond full scale are clipped, not wrapped round into noise.
    sf_command(sound.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);

    // Opened without blocking, so that a device held by another program fails at once instead
    // of holding the console until it is free; the writes below then block as playing needs.
    snd_pcm_t* raw = nullptr;
    if (snd_pcm_open(&raw, m_device.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
        return;
    std::unique_ptr<snd_pcm_t, PcmCloser> pcm(raw);
    if (snd_pcm_nonblock(pcm.get(), 0) < 0)
        return;
    if (snd_pcm_set_params(pcm.get(), SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED,
                           static_cast<unsigned>(info.channels), static_cast<unsigned>(info.samplerate),
                           1, 200000) < 0)
        return;

    const Clock::time_point start = Clock::now();
    sf_count_t played = 0;
    const sf_count_t chunk = 4096;
    std::vector<short> buffer(static_cast<std::size_t>(chunk * info.channels));
    for (;;) {
        const sf_count_t frames = sf_readf_short(sound.get(), buffer.data(), chunk);
        if (frames <= 0)
            break;
        const short* at = buffer.data();
        sf_count_t left = frames;
        while (left > 0) {
            snd_pcm_sframes_t n = snd_pcm_writei(pcm.get(), at, static_cast<snd_pcm_uframes_t>(left));
            if (n < 0)
                n = snd_pcm_recover(pcm.get(), static_cast<int>(n), 1) < 0 ? n : 0;
            if (n < 0)
                return;
            at += n * info.channels;
            left -= n;
            played += n;
        }
    }
    snd_pcm_drain(pcm.get());

    // A device without a clock of its own (a null or file sink) takes the whole sound at
    // once; the caller still relies on the call lasting as long as the sound.
    const auto length = std::chrono::duration<double>(static_cast<double>(played) / info.samplerate);
    const auto end = start + std::chrono::duration_cast<Clock::duration>(length);
    std::this_thread::sleep_until(end);
}
