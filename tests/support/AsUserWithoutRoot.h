#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

// Runs check in a child process without root, where file permissions hold (root writes into
// read-only files and folders; CI runs as root); returns its exit status, 0 when check held.
// The folder is handed to that user first. Without root, check runs here.
inline int asUserWithoutRoot(const std::filesystem::path& dir, const std::function<bool()>& check)
{
    if (::geteuid() != 0)
        return check() ? 0 : 1;
    if (::chown(dir.c_str(), 65534, 65534) != 0)
        return 4;
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}
