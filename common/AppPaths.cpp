/*
 * Finds the directory of the running executable by reading its link, and names the database file
 * inside that directory.
 */
#include "AppPaths.h"

std::filesystem::path programDirectoryFrom(const std::filesystem::path& exeLink)
{
    std::error_code ec;
    auto exe = std::filesystem::read_symlink(exeLink, ec);
    // Any failure to read the link ends in ProgramDirectoryError; no other directory is ever
    // tried.
    if (ec)
        throw ProgramDirectoryError("Folder program tidak dapat diketahui: \"" + exeLink.string() +
                                    "\" tidak terbaca (" + ec.message() +
                                    "). RollCall.MDB hanya dicari di folder program; program dihentikan.");
    return exe.parent_path();
}

std::filesystem::path programDirectory() { return programDirectoryFrom("/proc/self/exe"); }

std::filesystem::path databasePath(const std::filesystem::path& programDir) { return programDir / "RollCall.MDB"; }
