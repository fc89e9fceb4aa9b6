#include "AlsaWavPlayer.h"

void AlsaWavPlayer::play(const std::filesystem::path&) {}
