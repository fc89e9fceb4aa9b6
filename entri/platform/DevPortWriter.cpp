#include "DevPortWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <utility>

DevPortWriter::DevPortWriter(std::filesystem::path device) : m_device(std::move(device)) {}

DevPortWriter::~DevPortWriter()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

DevPortWriter::DevPortWriter(DevPortWriter&& other) noexcept
    : m_device(std::move(other.m_device)), m_fd(std::exchange(other.m_fd, -1))
{
}

DevPortWriter& DevPortWriter::operator=(DevPortWriter&& other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_device = std::move(other.m_device);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

void DevPortWriter::write(std::int16_t port, std::int16_t value)
{
    // The port number is a 16-bit value; the address is its unsigned reading.
    const std::uint16_t address = static_cast<std::uint16_t>(port);
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%X", static_cast<unsigned>(address));
    const std::string where = "Port PTT " + std::to_string(port) + " (" + hex + ") lewat " + m_device.string();

    // Never created: a missing device is reported, not replaced by a plain file.
    if (m_fd < 0) {
        m_fd = ::open(m_device.c_str(), O_WRONLY | O_CLOEXEC);
        if (m_fd < 0)
            throw PortError(where + " tidak dapat dibuka: " + std::strerror(errno) + ".");
    }
    const unsigned char byte = static_cast<unsigned char>(value);
    const ssize_t written = ::pwrite(m_fd, &byte, 1, static_cast<off_t>(address));
    if (written != 1) {
        const std::string reason = written < 0 ? std::strerror(errno) : "tidak ada yang tertulis";
        // Opened anew at the next try, in case the device was replaced meanwhile.
        ::close(m_fd);
        m_fd = -1;
        throw PortError(where + " tidak dapat ditulis: " + reason + ".");
    }
}
