#pragma once

#include <cstdint>
#include <stdexcept>

// Writes a byte to an I/O port. Throws PortError, with a message that names the port and the
// reason, when the port cannot be reached; a later call tries again.
class PortWriter {
public:
    virtual ~PortWriter() = default;
    virtual void write(std::int16_t port, std::int16_t value) = 0;
};

struct PortError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
