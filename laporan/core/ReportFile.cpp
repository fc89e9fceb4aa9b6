/*
 * Writes report files through a temporary sibling that is renamed into place, and reads them back
 * whole, with every failure raised as a ReportFileError naming the file's absolute path and an
 * Indonesian reason. ReportWriter opens the temporary file when it is built, converts lines into a
 * buffer that is written out every 16 KiB, keeps only the first failure, and in commit flushes,
 * closes, renames and releases the file. Without a successful commit, the temporary file's
 * destructor closes and removes it.
 */
#include "ReportFile.h"

#include "Text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace report {

namespace {

// Common errno values get a short Indonesian reason; any other gets the system's strerror text.
std::string reason(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return "tidak ada izin untuk menulis di sana";
    case EROFS:
        return "tempatnya hanya dapat dibaca";
    case ENOSPC:
    case EDQUOT:
        return "ruang disk tidak cukup";
    case ENOENT:
    case ENOTDIR:
        return "direktorinya tidak ada";
    case EISDIR:
        return "nama itu dipakai oleh sebuah direktori";
    case EBUSY:
    case ETXTBSY:
        return "berkas itu sedang dipakai";
    case EIO:
        return "terjadi kesalahan baca/tulis pada perangkat";
    default:
        return std::strerror(error);
    }
}

[[noreturn]] void fail(const char* what, const std::filesystem::path& file, int error)
{
    std::error_code ec;
    // When absolute fails, the path is shown as given.
    std::filesystem::path shown = std::filesystem::absolute(file, ec);
    if (ec)
        shown = file;
    throw ReportFileError(std::string(what) + " \"" + shown.string() + "\": " + reason(error) + ".");
}

// A file descriptor that is closed, and its file removed, unless released.
class TempFile {
public:
    explicit TempFile(const std::filesystem::path& target)
    {
        // O_EXCL with a name of our own, so the file gets the usual permissions (0666 less
        // the umask), as the report file itself would.
        for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
            m_path = target;
            m_path += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
            m_fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_fd < 0 && errno != EEXIST)
                break;
        }
        if (m_fd < 0)
            fail("Laporan tidak dapat ditulis ke berkas", target, errno);
    }
    ~TempFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        // keep() empties the path, so after the rename the file now holding the report is not
        // unlinked.
        if (!m_path.empty())
            ::unlink(m_path.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int fd() const { return m_fd; }
    const std::filesystem::path& path() const { return m_path; }
    // Closes the descriptor; returns the error of the close, or 0.
    int close()
    {
        int rc = ::close(m_fd);
        // Set to -1 even when the close fails, so the destructor never closes it a second time.
        m_fd = -1;
        return rc == 0 ? 0 : errno;
    }
    void keep() { m_path.clear(); }

private:
    std::filesystem::path m_path;
    int m_fd = -1;
};

} // namespace

void appendLine(std::string& bytes, std::u32string_view line)
{
    const std::size_t start = bytes.size();
    // Sized once, since every character becomes exactly one byte.
    bytes.resize(start + line.size());
    char* p = bytes.data() + start;
    for (char32_t c : line) {
        const char b = text::toCp1252(c);
        // A line break or escape from the roster would split a line or reach the printer as
        // a control sequence; the file's only control bytes are its own CR LF.
        *p++ = static_cast<unsigned char>(b) < 0x20 || b == 0x7F ? ' ' : b;
    }
    bytes.append("\r\n", 2);
}

struct ReportWriter::Temp : TempFile {
    using TempFile::TempFile;
};

namespace {
// The reserve adds 256 bytes above this mark, so a line appended just before a flush usually fits
// without a reallocation.
constexpr std::size_t kFlushAt = 16 * 1024;
} // namespace

ReportWriter::ReportWriter(std::filesystem::path file) : m_file(std::move(file))
{
    try {
        m_temp = std::make_unique<Temp>(m_file);
    } catch (const ReportFileError& e) {
        // Not thrown here: m_temp stays null, line() then drops every line, and commit() throws
        // this message.
        m_error = e.what();
        return;
    }
    m_buffer.reserve(kFlushAt + 256);
}

ReportWriter::~ReportWriter() = default;

void ReportWriter::line(std::u32string_view line)
{
    if (!m_temp)
        return;
    appendLine(m_buffer, line);
    if (m_buffer.size() >= kFlushAt)
        flush();
}

void ReportWriter::flush()
{
    try {
        write(m_buffer);
    } catch (const ReportFileError& e) {
        m_error = e.what();
        // Resetting m_temp closes and removes the temporary file; later lines return at once.
        m_temp.reset();
    }
    m_buffer.clear();
}

void ReportWriter::write(std::string_view bytes)
{
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(m_temp->fd(), p, left);
        // An interrupted write is retried, and a partial write goes on from where it stopped.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail("Laporan tidak dapat ditulis ke berkas", m_file, errno);
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

void ReportWriter::commit()
{
    // flush may itself reset m_temp, hence the second check.
    if (m_temp)
        flush();
    if (!m_temp)
        throw ReportFileError(m_error);
    if (int error = m_temp->close())
        fail("Laporan tidak dapat ditulis ke berkas", m_file, error);
    // rename within one directory replaces the report in one step; a reader holding the earlier
    // file keeps reading it.
    if (::rename(m_temp->path().c_str(), m_file.c_str()) != 0)
        fail("Laporan tidak dapat ditulis ke berkas", m_file, errno);
    m_temp->keep();
    m_temp.reset();
}

std::string readFile(const std::filesystem::path& file)
{
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        fail("Laporan tidak dapat dibaca kembali dari berkas", file, errno);
    std::string bytes;
    // Sized once, so the file is held once and not again while the string grows.
    struct stat info {};
    // A failed fstat or an empty file just skips the reserve.
    if (::fstat(fd, &info) == 0 && info.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // errno is saved before close, which may change it.
            int error = errno;
            ::close(fd);
            fail("Laporan tidak dapat dibaca kembali dari berkas", file, error);
        }
        if (n == 0)
            break;
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

} // namespace report
