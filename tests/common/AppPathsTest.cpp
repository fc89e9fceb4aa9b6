/*
 * Checks that programDirectoryFrom finds the program's folder by following the executable's link,
 * not from the current directory. A link it cannot read must raise ProgramDirectoryError, naming
 * the path and the system's reason.
 */
#include "AppPaths.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace fs = std::filesystem;

TEST(AppPaths, ProgramDirectoryIsTheExecutablesNotTheCurrentOne)
{
    TempDir dir;
    fs::create_directory(dir.path() / "bin");
    // The link points at bin/entri, which is never created; the expected answer is the target's
    // folder, not the folder holding the link.
    fs::create_symlink(dir.path() / "bin" / "entri", dir.path() / "exe");
    EXPECT_EQ(programDirectoryFrom(dir.path() / "exe"), dir.path() / "bin");
}

// Falling back to the current directory would open, or create beside, another file.
TEST(AppPaths, AnUnreadableLinkIsRefusedWithItsNameAndReason)
{
    TempDir dir;
    const fs::path missing = dir.path() / "exe";
    try {
        programDirectoryFrom(missing);
        FAIL() << "a directory was made up";
    } catch (const ProgramDirectoryError& e) {
        const std::string msg = e.what();
        EXPECT_NE(msg.find("Folder program tidak dapat diketahui"), std::string::npos) << msg;
        EXPECT_NE(msg.find(missing.string()), std::string::npos) << msg;
        EXPECT_NE(msg.find("No such file or directory"), std::string::npos) << msg;
    }
}
