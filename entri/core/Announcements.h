#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The path as given where it exists; otherwise each missing part is replaced by the entry of
// its folder whose name differs only in letter case (one that differs only in the case of
// its extension first). Parts that cannot be found stay as given.
std::filesystem::path resolveIgnoringCase(const std::filesystem::path& path);

// The announcement names under the program's "AUDIO" folder: the first four *.WAV files in
// name order, each up to its first dot; letter case of folder and extension is ignored.
std::vector<std::string> announcementNames(const std::filesystem::path& programDir);
// The announcement file for a caption: programDir/Audio/<caption>.WAV, found without regard
// to the letter case of folder and extension, in the same folder that the listing reads.
std::filesystem::path announcementPath(const std::filesystem::path& programDir, const std::string& caption);
