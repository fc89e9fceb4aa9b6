#pragma once

#include "WavPlayer.h"

#include <string>

// Decodes a WAV file with libsndfile and plays it through an ALSA device, returning when it
// has finished: not before the sound's length has passed, also on a device that takes the
// samples faster than it plays them. The file is found without regard to the letter case of
// its folders and extension. A file that is missing or cannot be decoded, or a device that
// cannot be opened, plays nothing and raises nothing.
class AlsaWavPlayer : public WavPlayer {
public:
    explicit AlsaWavPlayer(std::string device = "default");
    void play(const std::filesystem::path& file) override;

private:
    std::string m_device;
};
