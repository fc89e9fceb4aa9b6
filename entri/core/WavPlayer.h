#pragma once

#include <filesystem>

// Plays a WAV file and returns when it has finished. A file that cannot be played, or no
// sound device, plays nothing and raises nothing.
class WavPlayer {
public:
    virtual ~WavPlayer() = default;
    virtual void play(const std::filesystem::path& file) = 0;
};
