#pragma once

#include "TxControl.h"

// Decodes a WAV file and plays it through ALSA's default device, returning when it has
// finished. Anything that goes wrong plays nothing and raises nothing.
class AlsaWavPlayer : public WavPlayer {
public:
    void play(const std::filesystem::path& file) override;
};
