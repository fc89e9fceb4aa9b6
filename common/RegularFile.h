#pragma once

#include <filesystem>

// A descriptor open for reading on the file at path (close-on-exec), or -1 when the path is
// not a regular file (a folder, a named pipe, a device) or cannot be opened. It never waits:
// opening a named pipe for reading would hold the caller until something wrote into it, and
// what is not a regular file is looked at before it is opened at all.
int openRegularFile(const std::filesystem::path& path);
