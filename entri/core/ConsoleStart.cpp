#include "ConsoleStart.h"

#include "Console.h"
#include "RegularFile.h"
#include "RollCallData.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

ConsoleLock::ConsoleLock(const std::filesystem::path& file)
{
    // Never waits on a named pipe, which would hold the console with nothing on screen;
    // what is not a regular file is left to the database layer to refuse.
    // flock, not fcntl: closing another descriptor of the file would drop the engine's own
    // fcntl locks, and flock locks are apart from them.
    m_fd = openRegularFile(file);
    if (m_fd < 0)
        return;
    int rc;
    do
        rc = ::flock(m_fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0 && errno == EWOULDBLOCK) {
        ::close(m_fd);
        m_fd = -1;
        throw StartError("Roll Call dengan berkas basis data \"" + file.string() +
                         "\" sudah dibuka di konsol lain. Satu berkas hanya dapat dipakai oleh satu konsol; "
                         "lanjutkan Roll Call di konsol itu.");
    }
}

ConsoleLock::~ConsoleLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

ConsoleLock openConsoleData(RollCallData& data, const std::filesystem::path& file)
{
    ConsoleLock lock(file);
    data.open(file, db::Database::Access::ReadWriteNoWal);
    return lock;
}

ConsoleLock startConsole(RollCallData& data, const std::filesystem::path& file, Console& console)
{
    ConsoleLock lock = openConsoleData(data, file);
    console.startUp();
    // Switching to WAL is the first write; a start refused before it leaves the file byte for
    // byte as it was, with nothing beside it.
    data.database->switchToWal();
    return lock;
}
