#include "PrintJob.h"

#include "Text.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

std::u32string printFileText(std::string_view fileBytes)
{
    std::u32string out = text::fromCp1252(fileBytes);
    for (std::size_t i = 0; i < fileBytes.size(); ++i) {
        switch (static_cast<unsigned char>(fileBytes[i])) {
        case 0xC4: out[i] = U'\u2500'; break;
        case 0xFE: out[i] = U'\u25A0'; break;
        case 0xAE: out[i] = U'\u00AB'; break;
        case 0xAF: out[i] = U'\u00BB'; break;
        default: break;
        }
    }
    return out;
}

std::vector<std::string> printCommand(const std::filesystem::path& reportFile)
{
    return {"lp", "-o", "raw", reportFile.string()};
}

std::optional<std::string> startPrintJob(const std::vector<std::string>& command)
{
    std::vector<char*> argv;
    for (const std::string& a : command)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        const std::string reason = std::strerror(rc);
        if (rc == ENOENT)
            return "Laporan tidak dapat dicetak: program \"" + command[0] +
                   "\" tidak ditemukan. Pasanglah paket cups-client agar laporan dapat dicetak.";
        return "Laporan tidak dapat dicetak: program \"" + command[0] + "\" tidak dapat dijalankan (" + reason + ").";
    }
    // The job runs on by itself; only its exit status is collected.
    try {
        std::thread([pid] {
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the job still prints, and its exit is left to the system.
    }
    return std::nullopt;
}
