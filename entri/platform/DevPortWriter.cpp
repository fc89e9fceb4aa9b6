#include "DevPortWriter.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

DevPortWriter::DevPortWriter(std::filesystem::path device) : m_device(std::move(device)) {}

DevPortWriter::~DevPortWriter()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void DevPortWriter::write(std::int16_t port, std::int16_t value)
{
    const std::string where = "port " + std::to_string(port) + " (" + m_device.string() + ")";
    if (m_fd < 0) {
        m_fd = ::open(m_device.c_str(), O_WRONLY | O_CLOEXEC);
        if (m_fd < 0)
            throw PortError("Pemancar tidak dapat dikunci: " + where + " tidak dapat dibuka: " + std::strerror(errno));
    }
    // The port number is a 16-bit value; the address is its unsigned reading.
    const unsigned char byte = static_cast<unsigned char>(value);
    const off_t address = static_cast<off_t>(static_cast<std::uint16_t>(port));
    if (::pwrite(m_fd, &byte, 1, address) != 1)
        throw PortError("Pemancar tidak dapat dikunci: menulis ke " + where + " gagal: " + std::strerror(errno));
}
