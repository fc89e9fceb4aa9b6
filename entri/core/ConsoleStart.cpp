#include "ConsoleStart.h"

#include "RegularFile.h"
#include "RollCallData.h"
#include "Text.h"
#include "db/Statement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace {

// A callsign is saved as the look-up shows it; one that is not UTF-8 would be shown with a
// replacement character and saved as another station, so such a roster is refused.
void checkCallsigns(db::Database& database)
{
    db::Statement members(database.handle(), "SELECT rowid, Callsign FROM Anggota ORDER BY rowid");
    for (std::int64_t record = 1; members.step(); ++record) {
        const db::Value callsign = members.column(1);
        const auto* bytes = std::get_if<std::string>(&callsign);
        if (!bytes || text::isUtf8(*bytes))
            continue;
        throw StartError("Basis data \"" + database.name() + "\", tabel Anggota, kolom Callsign, record ke-" +
                         std::to_string(record) + " (rowid " +
                         std::to_string(std::get<std::int64_t>(members.column(0))) + ") berisi \"" +
                         text::escapeInvalidUtf8(*bytes) +
                         "\", bukan teks UTF-8. Simpan kembali callsign itu sebagai UTF-8.");
    }
}

} // namespace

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
    data.database = db::Database::open(file);
    checkCallsigns(*data.database);
    data.openAllRecordsets();
    return lock;
}
