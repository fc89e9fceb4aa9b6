#include "AppPaths.h"

std::filesystem::path programDirectory()
{
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::filesystem::current_path();
    return exe.parent_path();
}

std::filesystem::path databasePath() { return programDirectory() / "RollCall.MDB"; }
