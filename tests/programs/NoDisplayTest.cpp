/*
 * Runs each of the two built programs, copied into a fresh temporary folder beside a newly created
 * RollCall.MDB, with no display variables set. It checks that each exits normally with status 1,
 * writes exactly one stderr line mentioning the graphical display, and leaves the database bytes
 * unchanged with no -wal file.
 */
#include "db/Database.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string readBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

// Without a display Qt would abort; each program says what it needs in one line and ends
// with status 1 before it opens its file.
TEST(Programs, WithoutADisplayEndWithOneLineAndLeaveTheFile)
{
    for (const char* program : {ENTRI_BIN, LAPORAN_BIN}) {
        std::string pattern = (fs::temp_directory_path() / "programs-XXXXXX").string();
        const fs::path dir = ::mkdtemp(pattern.data());
        const fs::path copy = dir / fs::path(program).filename();
        fs::copy_file(program, copy);
        { db::Database::create(dir / "RollCall.MDB")->exec("PRAGMA journal_mode = DELETE"); }
        // The snapshot is taken after the block has closed the database in DELETE journal mode, so
        // any later -wal file comes from the program.
        const std::string before = readBytes(dir / "RollCall.MDB");

        // Unsetting these variables leaves Qt no display; stderr goes to a file so it can be
        // checked, and stdout is thrown away.
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" + copy.string() +
                                    "' 2>'" + (dir / "stderr").string() + "' >/dev/null";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << program << " was ended by a signal";
        EXPECT_EQ(WEXITSTATUS(status), 1) << program;
        const std::string err = readBytes(dir / "stderr");
        EXPECT_NE(err.find("tampilan grafis"), std::string::npos) << err;
        // A count of exactly one newline means the message is a single line.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(readBytes(dir / "RollCall.MDB"), before) << program;
        EXPECT_FALSE(fs::exists(dir / "RollCall.MDB-wal")) << program;
        fs::remove_all(dir);
    }
}
