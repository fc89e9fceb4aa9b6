#pragma once

#include <filesystem>

// The directory of the running executable (from /proc/self/exe), where "RollCall.MDB",
// "Beep.WAV" and the "AUDIO" folder live; not the directory the program was started in.
std::filesystem::path programDirectory();
std::filesystem::path databasePath();
