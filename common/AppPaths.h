#pragma once

#include <filesystem>
#include <stdexcept>

// The program's own directory cannot be told; the message says so for the operator.
struct ProgramDirectoryError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The directory of the running executable (from /proc/self/exe), where "RollCall.MDB",
// "Beep.WAV" and the "AUDIO" folder live; not the directory the program was started in.
// Throws ProgramDirectoryError when the link cannot be read: the files are never looked for
// anywhere else.
std::filesystem::path programDirectory();
// "RollCall.MDB" in that directory.
std::filesystem::path databasePath(const std::filesystem::path& programDir);

// As programDirectory, from the link given (tests).
std::filesystem::path programDirectoryFrom(const std::filesystem::path& exeLink);
